/*
 * Builds the form that sets the kit under check and moves its values between the boxes, the saved
 * PullSettings and the check. The kind combo decides, through ShowKind, which set-point rows show.
 * Fill writes settings into the boxes with the combo's signals blocked, Gather reads them back,
 * and Controller and Nozzles build the check's inputs or say why they can't. Set points are saved
 * in psi and shown in the unit in m_units, so SetUnits converts each box in place from the unit
 * held before. m_followsPick and m_pick keep the installed nozzles on the plan's pick until the
 * user types in that box.
 */
#include "ui/planner/pull/pull_controller_panel.h"

#include "ui/planner/shared/calm_combo_box.h"
#include "ui/planner/shared/number_field.h"
#include "ui/planner/shared/plain_height_form.h"
#include "ui/planner/pull/pull_text.h"
#include "ui/planner/shared/ratings_field.h"
#include "ui/planner/shared/text_label.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each set point is a required number box with an object name, so that it can be found by that
// name.
NumberField *SetPoint(const QString &name, const char *objectName)
{
    auto *field = new NumberField(name, NumberField::Need::Required);
    field->setObjectName(QLatin1String(objectName));
    return field;
}

} // namespace

// The widgets are made without a parent and are placed on this panel when the form, laid on this
// panel, takes them in. m_units is declared before them and keeps its default until the SetUnits
// call at the end.
PullControllerPanel::PullControllerPanel(QWidget *parent)
    : QWidget(parent)
    , m_form(new PlainHeightForm(this))
    , m_kind(new CalmComboBox)
    , m_switchOn(SetPoint(QStringLiteral("Switch on at"), "switchOn"))
    , m_stage1(SetPoint(QStringLiteral("Stage 1 at"), "stage1"))
    , m_stage2(SetPoint(QStringLiteral("Stage 2 at"), "stage2"))
    , m_start(SetPoint(QStringLiteral("Start"), "progressiveStart"))
    , m_full(SetPoint(QStringLiteral("Full flow at"), "progressiveFull"))
    , m_installed(new RatingsField(QStringLiteral("Installed nozzles")))
    , m_stage2Nozzles(new RatingsField(QStringLiteral("Stage 2 nozzles")))
    , m_suggest(new QPushButton(QStringLiteral("Suggest")))
    , m_note(TextLabel(nullptr))
{
    m_kind->setObjectName(QStringLiteral("controller"));
    m_kind->setAccessibleName(QStringLiteral("Controller"));
    // Each entry carries its ControllerKind as int data. Chosen and Fill go by that data, not by
    // the index, so the order here only sets the order the list shows.
    m_kind->addItem(QStringLiteral("Boost switch"), static_cast<int>(ControllerKind::Switch));
    m_kind->addItem(QStringLiteral("Two-stage"), static_cast<int>(ControllerKind::TwoStage));
    m_kind->addItem(QStringLiteral("Progressive"), static_cast<int>(ControllerKind::Progressive));
    m_installed->setObjectName(QStringLiteral("installedNozzles"));
    // An empty box means the plan's pick is followed, so the placeholder says so.
    m_installed->Box()->setPlaceholderText(QStringLiteral("the plan's pick"));
    m_installed->setToolTip(QStringLiteral("The nozzles the controller sprays through; empty for the plan's pick"));
    m_stage2Nozzles->setObjectName(QStringLiteral("stage2Nozzles"));
    m_suggest->setObjectName(QStringLiteral("suggest"));
    // Without this, Enter in a box of the form could press Suggest.
    m_suggest->setAutoDefault(false);
    m_suggest->setToolTip(QStringLiteral("Fill in the start and full points that fit this pull's need best"));
    m_note->setObjectName(QStringLiteral("suggestion"));

    m_form->setContentsMargins(0, 0, 0, 0);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_form->addRow(QStringLiteral("Con&troller:"), m_kind);
    AddNumberRow(*m_form, QStringLiteral("S&witch on at:"), m_switchOn);
    AddNumberRow(*m_form, QStringLiteral("Stage &1 at:"), m_stage1);
    AddNumberRow(*m_form, QStringLiteral("Stage &2 at:"), m_stage2);
    AddNumberRow(*m_form, QStringLiteral("&Start:"), m_start);
    // The full-flow box and Suggest share one row through a wrapper widget. The wrapper is that
    // row's field, so ShowKind hides it through m_full->parentWidget(), and the label's buddy is
    // set by hand to the box inside it.
    auto *full = new QWidget;
    auto *fullRow = new QHBoxLayout(full);
    fullRow->setContentsMargins(0, 0, 0, 0);
    fullRow->addWidget(m_full, 1);
    fullRow->addWidget(m_suggest, 0, Qt::AlignTop);
    m_form->addRow(QStringLiteral("Full flow &at:"), full);
    if (auto *label = qobject_cast<QLabel *>(m_form->labelForField(full)))
        label->setBuddy(m_full->Box());
    // The suggestion note spans the whole width, under the full-flow row.
    m_form->addRow(m_note);
    m_form->addRow(QStringLiteral("Installe&d nozzles:"), m_installed);
    m_form->addRow(QStringLiteral("Stage 2 no&zzles:"), m_stage2Nozzles);
    // A RatingsField is not the line edit itself, so each label's mnemonic is pointed at the box
    // inside it.
    for (RatingsField *field : {m_installed, m_stage2Nozzles})
        if (auto *label = qobject_cast<QLabel *>(m_form->labelForField(field)))
            label->setBuddy(field->Box());
    if (auto *label = qobject_cast<QLabel *>(m_form->labelForField(m_kind)))
        label->setBuddy(m_kind);

    // Every set-point edit is passed on as the panel's own Edited.
    for (NumberField *field : {m_switchOn, m_stage1, m_stage2, m_start, m_full})
        connect(field, &NumberField::Edited, this, &PullControllerPanel::Edited);
    // Only the user's typing in start or full clears the suggestion note, because textEdited,
    // unlike textChanged, is not emitted when the text is set from code.
    for (NumberField *field : {m_start, m_full})
        connect(field->Box(), &QLineEdit::textEdited, m_note, &QLabel::clear);
    // Emptying the box makes the installed nozzles follow the pick again. Typing anything stops
    // them following.
    connect(m_installed, &RatingsField::Edited, this, [this] {
        m_followsPick = m_installed->Box()->text().trimmed().isEmpty();
        emit Edited();
    });
    connect(m_stage2Nozzles, &RatingsField::Edited, this, &PullControllerPanel::Edited);
    // The note belongs to the progressive kind, so any change of kind clears it before the rows
    // are shown again. Fill blocks this signal.
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] {
        m_note->clear();
        ShowKind();
        emit Edited();
    });
    connect(m_suggest, &QPushButton::clicked, this, &PullControllerPanel::SuggestRequested);
    // This converts from the default unit to the same unit. It leaves the values alone but sets
    // each box's unit name and decimals.
    SetUnits(m_units);
    // Shows the rows of the first entry, the boost switch, which the combo selects when the first
    // item is added.
    ShowKind();
}

ControllerKind PullControllerPanel::Chosen() const
{
    return static_cast<ControllerKind>(m_kind->currentData().toInt());
}

void PullControllerPanel::ShowKind()
{
    const ControllerKind kind = Chosen();
    // Only the rows of the chosen kind stay visible. The stage-2 nozzles row belongs to the
    // two-stage kit alone.
    m_form->setRowVisible(m_switchOn, kind == ControllerKind::Switch);
    for (QWidget *field : {static_cast<QWidget *>(m_stage1), static_cast<QWidget *>(m_stage2),
                           static_cast<QWidget *>(m_stage2Nozzles)})
        m_form->setRowVisible(field, kind == ControllerKind::TwoStage);
    m_form->setRowVisible(m_start, kind == ControllerKind::Progressive);
    m_form->setRowVisible(m_full->parentWidget(), kind == ControllerKind::Progressive);
    // The note shows only for the progressive kind, and only while it has text.
    m_note->setVisible(kind == ControllerKind::Progressive && !m_note->text().isEmpty());
}

void PullControllerPanel::Fill(const PullSettings &settings)
{
    // Blocking the combo keeps currentIndexChanged from clearing the note and emitting Edited
    // while settings are loaded. ShowKind runs once at the end instead.
    const QSignalBlocker quiet(m_kind);
    m_kind->setCurrentIndex(m_kind->findData(static_cast<int>(settings.Controller)));
    const std::pair<NumberField *, double> points[] = {{m_switchOn, settings.SwitchPsi},
                                                       {m_stage1, settings.Stage1Psi},
                                                       {m_stage2, settings.Stage2Psi},
                                                       {m_start, settings.StartPsi},
                                                       {m_full, settings.FullPsi}};
    // Kept at full precision, shown as the other boxes show numbers.
    for (const auto &[field, psi] : points)
        field->SetReadable(PressureFromPsi(psi, m_units.Pressure), PressureBoxDecimals(m_units.Pressure));
    // Settings with no installed ratings follow the pick, and the box shows the pick held at the
    // time.
    m_followsPick = !settings.InstalledGph;
    m_installed->SetRatings(settings.InstalledGph.value_or(m_pick));
    m_stage2Nozzles->SetRatings(settings.Stage2Gph);
    ShowKind();
}

void PullControllerPanel::Gather(PullSettings &settings) const
{
    settings.Controller = Chosen();
    const std::pair<NumberField *, double PullSettings::*> points[] = {{m_switchOn, &PullSettings::SwitchPsi},
                                                                       {m_stage1, &PullSettings::Stage1Psi},
                                                                       {m_stage2, &PullSettings::Stage2Psi},
                                                                       {m_start, &PullSettings::StartPsi},
                                                                       {m_full, &PullSettings::FullPsi}};
    // A box still being corrected keeps the last value it held.
    for (const auto &[field, member] : points)
        if (const auto value = field->Value())
            settings.*member = PressureToPsi(*value, m_units.Pressure);
    // While the pick is followed, no ratings are saved, so a later pick still applies after the
    // next Fill. A typed list that is unreadable or empty leaves the saved ratings as they were.
    if (m_followsPick)
        settings.InstalledGph.reset();
    else if (const auto installed = m_installed->RatingsGph(); installed && !installed->empty())
        settings.InstalledGph = *installed;
    // Stage-2 ratings are saved whenever they read, even as an empty list.
    if (const auto stage2 = m_stage2Nozzles->RatingsGph())
        settings.Stage2Gph = *stage2;
}

void PullControllerPanel::SetUnits(const DisplayUnits &units)
{
    // The old unit is read before m_units is overwritten, because the conversion goes from it. For
    // example, 1 in bar becomes about 14.5 psi, which shows as about 14.5 when psi is the new
    // unit.
    const PressureUnit before = m_units.Pressure;
    m_units = units;
    for (NumberField *field : {m_switchOn, m_stage1, m_stage2, m_start, m_full})
        field->ConvertTo(PressureUnitName(units.Pressure),
                         [&](double value) { return PressureFromPsi(PressureToPsi(value, before), units.Pressure); },
                         PressureBoxDecimals(units.Pressure));
    m_installed->SetUnits(units);
    m_stage2Nozzles->SetUnits(units);
}

// The pick is always stored. The box is rewritten only while it follows the pick, not while it has
// focus (so typing isn't overwritten), and only when what it reads differs from the pick. An
// unreadable box counts as different.
void PullControllerPanel::FollowPick(const std::vector<double> &ratingsGph)
{
    m_pick = ratingsGph;
    if (m_followsPick && !m_installed->Box()->hasFocus() && m_installed->RatingsGph() != m_pick)
        m_installed->SetRatings(m_pick);
}

// Each box is turned into psi. A kind gives a controller only when every box it uses reads as a
// number.
std::optional<PullController> PullControllerPanel::Controller() const
{
    const auto psi = [this](const NumberField *field) -> std::optional<double> {
        if (const auto value = field->Value())
            return PressureToPsi(*value, m_units.Pressure);
        return std::nullopt;
    };
    switch (Chosen()) {
    case ControllerKind::Switch:
        if (const auto on = psi(m_switchOn))
            return SwitchController{*on};
        return std::nullopt;
    case ControllerKind::TwoStage:
        if (const auto first = psi(m_stage1), second = psi(m_stage2); first && second)
            return TwoStageController{*first, *second};
        return std::nullopt;
    case ControllerKind::Progressive:
        if (const auto start = psi(m_start), full = psi(m_full); start && full)
            return ProgressiveController{*start, *full};
        return std::nullopt;
    }
    // Reached only with a kind outside the three listed.
    return std::nullopt;
}

std::optional<PullNozzles> PullControllerPanel::Nozzles(QString &problem) const
{
    PullNozzles nozzles;
    // While the box shows text, that text is read even when the pick is followed. m_pick is used
    // only when the box is empty, as it is when the pick itself is empty.
    const bool followsPick = m_followsPick && m_installed->Box()->text().trimmed().isEmpty();
    const auto installed = followsPick ? std::optional(m_pick) : m_installed->RatingsGph();
    if (!installed) {
        problem = QStringLiteral("Correct the installed nozzles' ratings to see the check.");
        return std::nullopt;
    }
    if (installed->empty()) {
        // Without this the user would look for a pick the Plan tab cannot make.
        problem = followsPick ? QStringLiteral("The plan has no nozzle to start from (see the Plan tab): type the "
                                               "installed nozzles' ratings to see the check.")
                              : QStringLiteral("Type the installed nozzles' ratings to see the check.");
        return std::nullopt;
    }
    nozzles.InstalledGph = *installed;
    // A second group of nozzles is needed only by the two-stage kit.
    if (Chosen() == ControllerKind::TwoStage) {
        const auto stage2 = m_stage2Nozzles->RatingsGph();
        if (!stage2 || stage2->empty()) {
            // An empty list and an unreadable one get different requests.
            problem = stage2 ? QStringLiteral("Type the ratings of the second stage's nozzles to see the check.")
                             : QStringLiteral("Correct the second stage's ratings to see the check.");
            return std::nullopt;
        }
        nozzles.Stage2Gph = *stage2;
    }
    return nozzles;
}

// The points are rounded to the decimals a suggestion is shown with. The note is set either way,
// so a suggestion without points still explains itself.
void PullControllerPanel::ShowSuggestion(const ProgressiveSuggestion &suggestion)
{
    if (suggestion.Points) {
        m_start->SetRounded(PressureFromPsi(suggestion.Points->StartPsi, m_units.Pressure),
                            SuggestedStartDecimals(m_units.Pressure));
        m_full->SetRounded(PressureFromPsi(suggestion.Points->FullPsi, m_units.Pressure),
                           SuggestedFullDecimals(m_units.Pressure));
    }
    // Goes through ShowNoSuggestion so that ShowKind runs again and the note's visibility follows
    // its new text.
    ShowNoSuggestion(SuggestionText(suggestion, m_units));
}

void PullControllerPanel::ShowNoSuggestion(const QString &reason)
{
    m_note->setText(reason);
    ShowKind();
}

// Uses each box's text as typed, plus its unit, or "none" for an empty box. The two-stage line
// adds the stage-2 nozzles' text and unit as they stand, even when empty.
QString PullControllerPanel::Description() const
{
    const auto point = [](const NumberField *field) {
        return field->IsEmpty() ? QStringLiteral("none") : field->Box()->text().trimmed() + QLatin1Char(' ') + field->Unit();
    };
    switch (Chosen()) {
    case ControllerKind::Switch:
        return QStringLiteral("a boost switch at %1").arg(point(m_switchOn));
    case ControllerKind::TwoStage:
        return QStringLiteral("two stages, the first at %1, the second at %2 with %3 %4")
            .arg(point(m_stage1), point(m_stage2), m_stage2Nozzles->Box()->text().trimmed(), m_stage2Nozzles->Unit());
    case ControllerKind::Progressive:
        return QStringLiteral("a progressive valve from %1 to %2").arg(point(m_start), point(m_full));
    }
    // Reached only with a kind outside the three listed.
    return {};
}
