/*
 * Edits the list of nozzle ratings, kept in gph at 100 psi in m_ratings, sorted and without near
 * duplicates. The add form describes a size either as a rating in the display flow unit, or as
 * mL/min at a test pressure converted by RatingFromMlPerMin. NewRatingGph is the one place that
 * turns the form into a rating, and both Add and the Add button's enabled state use it. Every
 * change of the list goes through SetRatingsGph, which cleans the vector and rebuilds the list.
 * User actions then emit Changed; a call of SetRatingsGph from outside does not.
 */
#include "nozzle_list_editor.h"

#include "../access_keys.h"

#include "number_field.h"
#include "plan/nozzle_plan.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// The two unit items, by index: 0 is a rating in the flow unit at the rating pressure, and 1 is
// mL/min at a test pressure.
enum SizeUnit { RatingAt100Psi, MlPerMinAt };

// Sizes closer than this are the same nozzle written twice.
bool SameSize(double a, double b)
{
    // A relative tolerance: 1.0 and 1.0000000005 count as one size. Zero never reaches here,
    // because SetRatingsGph removes it first.
    return std::abs(a - b) <= 1e-9 * std::max(a, b);
}

} // namespace

// Both form boxes are optional and must be above zero when filled. The test pressure becomes
// required only while the mL/min unit is chosen.
NozzleListEditor::NozzleListEditor(QWidget *parent)
    : QWidget(parent)
    , m_list(new QListWidget(this))
    , m_newSize(new NumberField(QStringLiteral("New size"), NumberField::Need::Optional, AboveZero, this))
    , m_newSizeUnit(new QComboBox(this))
    , m_testPressure(new NumberField(QStringLiteral("Test pressure"), NumberField::Need::Optional, AboveZero, this))
    , m_add(new QPushButton(QStringLiteral("&Add"), this))
    , m_remove(new QPushButton(QStringLiteral("&Remove"), this))
    , m_reset(new QPushButton(QStringLiteral("Reset to &defaults"), this))
{
    m_list->setAccessibleName(QStringLiteral("Nozzle sizes"));
    // Several rows can be selected and removed together.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // About six lines of text tall.
    m_list->setMinimumHeight(m_list->fontMetrics().height() * 6);
    m_newSizeUnit->setAccessibleName(QStringLiteral("Unit of the new size"));
    // The first item's text starts empty; SetUnits fills it with the flow unit and the rating
    // pressure.
    m_newSizeUnit->addItems({QString(), QStringLiteral("mL/min (cc/min) at")});
    m_newSize->setObjectName(QStringLiteral("newSize"));
    m_newSizeUnit->setObjectName(QStringLiteral("newSizeUnit"));
    m_testPressure->setObjectName(QStringLiteral("testPressure"));
    auto *accessKeys = new AccessKeys(*this);
    for (QPushButton *button : {m_add, m_remove, m_reset}) {
        button->setAutoDefault(false);
        accessKeys->AddButton(*button);
    }

    auto *sizeLabel = new QLabel(QStringLiteral("Ne&w size:"), this);
    // The caption's access key moves focus into the size box itself.
    sizeLabel->setBuddy(m_newSize->Box());

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 0, 0, 1, 4);
    layout->addWidget(sizeLabel, 1, 0);
    layout->addWidget(m_newSize, 1, 1);
    layout->addWidget(m_newSizeUnit, 1, 2);
    layout->addWidget(m_testPressure, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(m_reset);
    layout->addLayout(buttons, 2, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);

    // Tab moves through the list, the form left to right, then the buttons.
    setTabOrder(m_list, m_newSize->Box());
    setTabOrder(m_newSize->Box(), m_newSizeUnit);
    setTabOrder(m_newSizeUnit, m_testPressure->Box());
    setTabOrder(m_testPressure->Box(), m_add);
    setTabOrder(m_add, m_remove);
    setTabOrder(m_remove, m_reset);

    connect(m_add, &QPushButton::clicked, this, &NozzleListEditor::Add);
    // Enter in either box adds the size, as the Add button does. Add returns early while the form
    // is incomplete.
    connect(m_newSize->Box(), &QLineEdit::returnPressed, this, &NozzleListEditor::Add);
    connect(m_testPressure->Box(), &QLineEdit::returnPressed, this, &NozzleListEditor::Add);
    connect(m_remove, &QPushButton::clicked, this, &NozzleListEditor::RemoveSelected);
    // Reset replaces the list with the defaults and emits Changed even when the list already held
    // them.
    connect(m_reset, &QPushButton::clicked, this, [this] {
        SetRatingsGph(DefaultNozzleRatingsGph());
        emit Changed();
    });
    connect(m_newSizeUnit, &QComboBox::currentIndexChanged, this, &NozzleListEditor::FollowSizeUnit);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { m_remove->setEnabled(!m_list->selectedItems().isEmpty()); });
    for (NumberField *field : {m_newSize, m_testPressure})
        connect(field, &NumberField::Edited, this, [this] { m_add->setEnabled(NewRatingGph().has_value()); });
    // SetUnits names the first unit item and the pressure unit; FollowSizeUnit then sets up the
    // test box and Add for the starting choice.
    SetUnits(m_units);
    FollowSizeUnit();
    m_remove->setEnabled(false);
}

void NozzleListEditor::SetRatingsGph(std::vector<double> ratings)
{
    // Drops every rating that is not a positive finite number: zero, negatives, NaN and
    // infinities.
    std::erase_if(ratings, [](double rating) { return !(rating > 0) || !std::isfinite(rating); });
    // Sorting makes near duplicates neighbours, so unique can drop them. It keeps the first of
    // each run, so of 1.0 and 1.0000000005 the smaller stays.
    std::sort(ratings.begin(), ratings.end());
    ratings.erase(std::unique(ratings.begin(), ratings.end(), SameSize), ratings.end());
    m_ratings = std::move(ratings);
    ShowList();
}

void NozzleListEditor::SetUnits(const DisplayUnits &units)
{
    m_units = units;
    m_newSizeUnit->setItemText(RatingAt100Psi, FlowUnitName(units.Flow) + QLatin1Char(' ')
                                                   + RatingPressureText(units));
    m_testPressure->SetUnit(PressureUnitName(units.Pressure));
    ShowList();
}

void NozzleListEditor::ShowList()
{
    // The rows are rebuilt in m_ratings order, so row i shows rating i. RemoveSelected relies on
    // that.
    m_list->clear();
    for (const double rating : m_ratings)
        m_list->addItem(RatingsText({rating}, m_units) + QLatin1Char(' ') + RatingPressureText(m_units));
}

void NozzleListEditor::FollowSizeUnit()
{
    // The test pressure is used, and required, only for the mL/min choice.
    const bool labelled = m_newSizeUnit->currentIndex() == MlPerMinAt;
    m_testPressure->setEnabled(labelled);
    m_testPressure->SetNeed(labelled ? NumberField::Need::Required : NumberField::Need::Optional);
    // Changing the unit can make the form describe a rating or stop describing one, so Add is
    // updated.
    m_add->setEnabled(NewRatingGph().has_value());
}

std::optional<double> NozzleListEditor::NewRatingGph() const
{
    const auto size = m_newSize->Value();
    if (!size)
        return std::nullopt;
    // For the rating choice, the size is a flow in the display unit and is converted to gph alone.
    if (m_newSizeUnit->currentIndex() != MlPerMinAt)
        return FlowToGph(*size, m_units.Flow);
    const auto testPressure = m_testPressure->Value();
    if (!testPressure)
        return std::nullopt;
    // For the mL/min choice, both boxes are needed, and the test pressure is converted to psi
    // first.
    return RatingFromMlPerMin(*size, PressureToPsi(*testPressure, m_units.Pressure));
}

void NozzleListEditor::Add()
{
    const auto rating = NewRatingGph();
    if (!rating)
        return;
    // A copy goes through SetRatingsGph, so the list stays sorted and a size already listed is
    // dropped. Changed is still emitted.
    std::vector<double> ratings = m_ratings;
    ratings.push_back(*rating);
    SetRatingsGph(std::move(ratings));
    // The box is emptied and focused for the next size.
    m_newSize->Box()->clear();
    m_newSize->Box()->setFocus();
    emit Changed();
}

void NozzleListEditor::RemoveSelected()
{
    std::vector<double> kept;
    // Keeps the ratings whose rows are not selected, relying on row i being rating i.
    for (int row = 0; row < m_list->count(); ++row)
        if (!m_list->item(row)->isSelected())
            kept.push_back(m_ratings[static_cast<std::size_t>(row)]);
    // With nothing selected nothing changes, and no Changed is emitted.
    if (kept.size() == m_ratings.size())
        return;
    SetRatingsGph(std::move(kept));
    emit Changed();
}
