/*
 * Builds the planner's Evaporation tab: four required boxes for the conditions, a bold sentence
 * label, a grid of figures and the plot. Update reads the shared figures and, when something is
 * missing, shows a reason in place of the figures; otherwise it runs the check, fills the
 * sentences, the limit and three rows (the flow needed and the one- and two-nozzle picks), records
 * the limit in the shared figures and warns when a pick passes it. Temperature boxes hold values
 * in the display unit and are converted to Celsius whenever read, so SetUnits rewrites them when
 * the unit changes. TextLines writes the same content as plain lines.
 */
#include "ui/planner/evaporation/evaporation_section.h"

#include "ui/planner/evaporation/evaporation_plot.h"
#include "ui/planner/evaporation/evaporation_text.h"
#include "ui/planner/shared/text_label.h"
#include "ui/planner/shared/line_plot.h"
#include "ui/planner/shared/number_field.h"
#include "ui/planner/plan/plan_text.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace {

// Indexes into m_rows and the name prefixes; the order is the order of the grid's flow rows.
enum Row { Needed, OneNozzle, TwoNozzles };

// Cells are selectable plain text, so a figure is never read as markup; column 0 holds row names
// and aligns left, the figure columns align right.
QLabel *GridLabel(QGridLayout &grid, int row, int column, const QString &objectName, bool bold = false)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    grid.addWidget(label, row, column, column == 0 ? Qt::AlignLeft : Qt::AlignRight);
    return label;
}

} // namespace

EvaporationSection::EvaporationSection(QWidget *parent)
    : PlannerPage(QStringLiteral("evaporation"), QStringLiteral("E&vaporation"), parent)
    , m_chargeIn(new NumberField(QStringLiteral("Charge temperature"), NumberField::Need::Required))
    , m_ambient(new NumberField(QStringLiteral("Ambient temperature"), NumberField::Need::Required))
    , m_humidity(new NumberField(QStringLiteral("Ambient humidity"), NumberField::Need::Required, ZeroToHundred))
    , m_methanol(new NumberField(QStringLiteral("Methanol share"), NumberField::Need::Required, ZeroToHundred))
    , m_sentences(TextLabel(nullptr))
    , m_figures(new QWidget)
    , m_limit(new QLabel)
{
    m_chargeIn->setObjectName(QStringLiteral("chargeIn"));
    m_ambient->setObjectName(QStringLiteral("ambient"));
    m_humidity->setObjectName(QStringLiteral("humidity"));
    m_methanol->setObjectName(QStringLiteral("methanol"));
    // Humidity and methanol stay in percent; the temperature boxes get their unit name from the
    // SetUnits call at the end of the constructor.
    m_humidity->SetUnit(QStringLiteral("%"));
    m_methanol->SetUnit(QStringLiteral("%"));
    auto *conditions = new QFormLayout;
    conditions->setContentsMargins(0, 0, 0, 0);
    AddNumberRow(*conditions, QStringLiteral("C&harge temperature:"), m_chargeIn);
    AddNumberRow(*conditions, QStringLiteral("&Ambient temperature:"), m_ambient);
    AddNumberRow(*conditions, QStringLiteral("Ambient humidit&y:"), m_humidity);
    AddNumberRow(*conditions, QStringLiteral("Methanol &share (by volume):"), m_methanol);
    InputsColumn()->addLayout(conditions);
    // The stretch keeps the condition rows at the top of the column.
    InputsColumn()->addStretch();

    m_sentences->setObjectName(QStringLiteral("evaporationSentences"));
    QFont bold = m_sentences->font();
    bold.setBold(true);
    m_sentences->setFont(bold);
    m_limit->setObjectName(QStringLiteral("limit"));
    m_limit->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Grid layout: row 0 holds the limit, row 1 the headings, rows 2 to 4 the flows; column 0
    // names, columns 1 to 4 figures, column 5 spare room.
    auto *grid = new QGridLayout(m_figures);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    auto *limitName = new QLabel(LimitName + QLatin1Char(':'));
    grid->addWidget(limitName, 0, 0);
    // The limit text spans the four figure columns and stays left, so a long text is not squeezed
    // into the flow column.
    grid->addWidget(m_limit, 0, 1, 1, 4, Qt::AlignLeft);
    const QStringList headings{QStringLiteral("Flow"), ChargeOutName, EvaporatedName, WaterEvaporatedName};
    // Headings on two lines, as the Plan grid's: the grid stays narrow and
    // the plot beside it gets the room.
    for (qsizetype i = 0; i < headings.size(); ++i) {
        QString heading = headings[i];
        // Only the last space becomes a line break: "Charge after injection" becomes "Charge
        // after" over "injection", while "Flow" has no space and stays on one line.
        if (const qsizetype space = heading.lastIndexOf(QLatin1Char(' ')); space > 0)
            heading[space] = QLatin1Char('\n');
        QLabel *label = GridLabel(*grid, 1, static_cast<int>(i) + 1, QString(), true);
        label->setText(heading);
        label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    }
    // The prefixes name each row's labels; the needed row's figure labels keep the plain names
    // chargeOut, evaporated and waterEvaporated, the pick rows get prefixed ones such as
    // oneAtOrAboveCheckFlow.
    const std::array<const char *, 3> prefixes{"needed", "oneAtOrAboveCheck", "twoAtOrAboveCheck"};
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // Rows 0 and 1 hold the limit and the headings, so the flow rows start at 2.
        const int row = static_cast<int>(i) + 2;
        const QString prefix = QLatin1String(prefixes[i]);
        const bool needed = i == Needed;
        m_rows[i] = {GridLabel(*grid, row, 0, prefix + QStringLiteral("Name")),
                     GridLabel(*grid, row, 1, prefix + QStringLiteral("Flow")),
                     GridLabel(*grid, row, 2, needed ? QStringLiteral("chargeOut") : prefix + QStringLiteral("ChargeOut")),
                     GridLabel(*grid, row, 3, needed ? QStringLiteral("evaporated") : prefix + QStringLiteral("Evaporated")),
                     GridLabel(*grid, row, 4,
                               needed ? QStringLiteral("waterEvaporated") : prefix + QStringLiteral("WaterEvaporated"))};
    }
    // The empty column 5 takes the spare width, keeping the figures packed on the left.
    grid->setColumnStretch(5, 1);
    AnswersColumn()->addWidget(m_sentences);
    AnswersColumn()->addWidget(m_figures);
    Plot()->setAccessibleName(QStringLiteral("Share evaporated against flow"));
    AddExplanation();

    // The boxes hold temperatures in the unit shown; the check judges them in
    // Celsius, the ambient with the humidity beside it.
    m_chargeIn->AddRule(
        [this](double value) { return ChargeTemperatureRule(TemperatureToCelsius(value, m_units.Temperature)); });
    // A blank humidity reaches the ambient rule as NaN rather than stopping the rule from running.
    m_ambient->AddRule([this](double value) {
        return AmbientTemperatureRule(TemperatureToCelsius(value, m_units.Temperature),
                                      m_humidity->Value().value_or(std::nan("")));
    });
    // The ambient rule reads the humidity, so editing the humidity has to re-run the ambient box's
    // check.
    connect(m_humidity, &NumberField::Edited, m_ambient, &NumberField::Recheck);
    for (NumberField *field : {m_chargeIn, m_ambient, m_humidity, m_methanol})
        connect(field, &NumberField::Edited, this, &PlannerPage::Edited);
    // With the old and new unit the same, the conversion leaves the boxes' values as they are; the
    // call sets the temperature unit names and the explanation text.
    SetUnits(m_units);
}

// Settings hold Celsius; they are converted into the unit the boxes currently show.
void EvaporationSection::Fill(const PlannerSettings &settings)
{
    m_chargeIn->SetValue(TemperatureFromCelsius(settings.ChargeInC, m_units.Temperature));
    m_ambient->SetValue(TemperatureFromCelsius(settings.AmbientC, m_units.Temperature));
    m_humidity->SetValue(settings.HumidityPercent);
    m_methanol->SetValue(settings.MethanolPercent);
}

// When any box is marked nothing is written, so the settings keep all four previous values rather
// than a partial set.
void EvaporationSection::Gather(PlannerSettings &settings) const
{
    if (const auto conditions = Conditions()) {
        settings.ChargeInC = conditions->ChargeInC;
        settings.AmbientC = conditions->AmbientC;
        settings.HumidityPercent = conditions->HumidityPercent;
        settings.MethanolPercent = conditions->MethanolPercent;
    }
}

std::optional<EvaporationConditions> EvaporationSection::Conditions() const
{
    const auto chargeIn = m_chargeIn->Value();
    const auto ambient = m_ambient->Value();
    const auto humidity = m_humidity->Value();
    const auto methanol = m_methanol->Value();
    if (!chargeIn || !ambient || !humidity || !methanol)
        return std::nullopt;
    return EvaporationConditions{TemperatureToCelsius(*chargeIn, m_units.Temperature),
                                 TemperatureToCelsius(*ambient, m_units.Temperature), *humidity, *methanol};
}

void EvaporationSection::SetUnits(const DisplayUnits &units)
{
    // The old unit is read before m_units is overwritten, because the conversion goes from it
    // through Celsius: 25 in °C becomes 77 in °F.
    const TemperatureUnit before = m_units.Temperature;
    m_units = units;
    for (NumberField *field : {m_chargeIn, m_ambient})
        field->ConvertTo(TemperatureUnitName(units.Temperature),
                         [&](double value) {
                             return TemperatureFromCelsius(TemperatureToCelsius(value, before), units.Temperature);
                         },
                         TemperatureBoxDecimals);
    // The explanation's numbers follow the units' locale, so it is rewritten with them.
    Explanation()->setText(EvaporationModelLines(units).join(QLatin1Char('\n')));
}

void EvaporationSection::Update(SharedFigures &figures)
{
    // Cleared first so a warning from an earlier update does not outlast it; it is set again below
    // only when a pick is over the limit.
    SetWarning({});
    const auto conditions = Conditions();
    // Missing conditions, flow needed or boost are reported before a missing CFM, each with its
    // own reason; all return without touching the shared evaporation figures.
    if (!conditions || !figures.FlowNeededGph || !figures.BoostPsi)
        return ShowNoCheck(QStringLiteral("Fill in the marked boxes to see the check."));
    if (!figures.Cfm)
        return ShowNoCheck(QStringLiteral("The check needs the main window's CFM: press Calculate there."));

    const EvaporationInputs inputs{*figures.FlowNeededGph,        *figures.Cfm,
                                   *figures.BoostPsi,             conditions->ChargeInC,
                                   conditions->AmbientC,          conditions->HumidityPercent,
                                   conditions->MethanolPercent};
    // This call leaves the limit search on, unlike the per-row and plot checks, so the
    // full-evaporation limit comes from here.
    const EvaporationResult result = CheckEvaporation(inputs);
    if (!result.Check)
        return ShowNoCheck(Sentence(result.Error));

    const Evaporation &check = *result.Check;
    // Other tabs read the limit and whether the incoming air is too wet from the shared figures.
    figures.Evaporation = {check.FullEvaporationLimitGph, check.Limit == FullEvaporationLimit::IncomingAirTooWet};
    m_sentences->setText(EvaporationSentences(check, inputs, m_units));
    m_limit->setText(LimitText(check, m_units));
    ShowRow(m_rows[Needed], QStringLiteral("Flow needed"), inputs.FlowGph, inputs);

    // An empty optional for the references to bind to when there is no plan, so the loop and the
    // warning can treat both cases alike.
    const std::optional<NozzlePick> noPick;
    const std::optional<NozzlePick> &one = figures.Plan ? figures.Plan->OneNozzle.AtOrAbove : noPick;
    const std::optional<NozzlePick> &two = figures.Plan ? figures.Plan->TwoNozzles.AtOrAbove : noPick;
    // A pick counts as over only when there is both a pick and a found limit; no limit found gives
    // no warning.
    const auto over = [&](const std::optional<NozzlePick> &pick) {
        return pick && check.FullEvaporationLimitGph && pick->FlowGph > *check.FullEvaporationLimitGph;
    };
    // Each row is paired with a pointer to its pick; without a pick the name stays empty and
    // ShowRow hides the row.
    for (const auto &[row, pick, count] : {std::tuple{OneNozzle, &one, QStringLiteral("One nozzle")},
                                          std::tuple{TwoNozzles, &two, QStringLiteral("Two nozzles")}}) {
        const QString name = *pick ? figures.NozzleNames((*pick)->RatingsGph, m_units) : QString();
        ShowRow(m_rows[row], count + QStringLiteral(", ") + name,
                *pick ? std::optional((*pick)->FlowGph) : std::nullopt, inputs);
    }
    if (over(one) || over(two)) {
        // The warning text is built from the DisplayUnits handed to the lambda, so the flows and
        // names follow the notation it is asked in, not m_units.
        SetWarning(InOneNotation(m_units, [&](const DisplayUnits &line) {
            QStringList picks;
            for (const std::optional<NozzlePick> *pick : {&one, &two})
                if (over(*pick))
                    picks << QStringLiteral("the %1 pick flows %2")
                                 .arg(figures.NozzleNames((*pick)->RatingsGph, line), FlowText((*pick)->FlowGph, line));
            // Identical entries for the two picks are listed once.
            picks.removeDuplicates();
            return QStringLiteral("⚠ Over the full-evaporation limit: %1, more than the %2 of this mix that "
                                  "evaporates fully.")
                .arg(picks.join(QStringLiteral(" and ")), FlowText(*check.FullEvaporationLimitGph, line));
        }));
    }
    // ShowNoCheck hides the grid, so a successful check shows it again.
    m_figures->show();
    Plot()->SetData(EvaporatedShareAgainstFlowPlot(inputs, check.FullEvaporationLimitGph, m_units));
}

void EvaporationSection::ShowRow(FlowRow &row, const QString &name, std::optional<double> flowGph,
                                 const EvaporationInputs &inputs)
{
    // A row without a flow is hidden whole; TextLines relies on the hidden name label to skip it.
    const bool shown = flowGph.has_value();
    for (QLabel *label : {row.name, row.flow, row.chargeOut, row.evaporated, row.waterEvaporated})
        label->setVisible(shown);
    if (!shown)
        return;
    row.name->setText(name);
    row.flow->setText(FlowText(*flowGph, m_units));
    EvaporationInputs at = inputs;
    at.FlowGph = *flowGph;
    // Rows skip the limit search; a flow the check refuses shows dashes with the reason as their
    // tool tip.
    const EvaporationResult result = CheckEvaporation(at, EvaporationLimit::Skip);
    if (!result.Check) {
        for (QLabel *label : {row.chargeOut, row.evaporated, row.waterEvaporated}) {
            label->setText(QStringLiteral("—"));
            label->setToolTip(Sentence(result.Error));
        }
        return;
    }
    const EvaporationCells cells = DescribeEvaporation(*result.Check, m_units);
    row.chargeOut->setText(cells.ChargeOut);
    row.evaporated->setText(cells.Evaporated);
    row.waterEvaporated->setText(cells.WaterEvaporated);
    // Tool tips from an earlier refused check are cleared so they do not linger beside real
    // figures.
    for (QLabel *label : {row.chargeOut, row.evaporated, row.waterEvaporated})
        label->setToolTip({});
}

// The grid's hidden state is what TextLines reads to leave the figures out.
void EvaporationSection::ShowNoCheck(const QString &reason)
{
    m_sentences->setText(reason);
    m_figures->hide();
    Plot()->SetEmpty(reason);
}

// Lines follow the tab's order: each box as name, text and unit, the sentences, the limit and
// visible rows only while the grid is shown, then the model lines.
QStringList EvaporationSection::TextLines(TextFor /*use*/) const
{
    QStringList lines;
    for (NumberField *field : {m_chargeIn, m_ambient, m_humidity, m_methanol})
        lines << field->Box()->accessibleName() + QStringLiteral(": ") + field->Box()->text() + QLatin1Char(' ')
                + field->Unit();
    lines << m_sentences->text();
    if (!m_figures->isHidden()) {
        lines << LimitName + QStringLiteral(": ") + m_limit->text();
        for (const FlowRow &row : m_rows) {
            if (row.name->isHidden())
                continue;
            // A row reads like "Flow needed, 3.72 gph: charge after injection 36.9 °C, mass
            // evaporated 40.0 %, water evaporated 12.0 %".
            lines << QStringLiteral("%1, %2: %3 %4, %5 %6, %7 %8")
                         .arg(row.name->text(), row.flow->text(), ChargeOutName.toLower(), row.chargeOut->text(),
                              EvaporatedName.toLower(), row.evaporated->text(), WaterEvaporatedName.toLower(),
                              row.waterEvaporated->text());
        }
    }
    lines << EvaporationModelLines(m_units);
    return lines;
}
