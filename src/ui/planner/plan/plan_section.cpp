/*
 * Builds the plan page. Its inputs are an air/fuel ratio box, a tank size box and the nozzle list
 * editor. Its answers are the pick to buy, the rating needed, a four-row table of picks, the fuel
 * share, the tank time, the differential and a flow-against-boost plot. Fill loads settings into
 * the inputs, and Gather writes them back. Update runs MakeNozzlePlan on the shared figures and
 * this page's boxes and fills every answer, or hands a reason to ShowNoPlan. Settle redoes the
 * pick-to-buy text with figures.Evaporation. TextLines gives the page as plain lines.
 */
#include "ui/planner/plan/plan_section.h"

#include "ui/planner/shared/text_label.h"
#include "ui/planner/plan/flow_plot.h"
#include "ui/planner/shared/line_plot.h"
#include "ui/planner/plan/nozzle_list_editor.h"
#include "ui/planner/plan/nozzle_sizes_model.h"
#include "ui/planner/shared/number_field.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Answer cells show plain text that can be selected with the mouse; the object name lets each cell
// be found.
QLabel *Cell(QGridLayout &grid, int row, int column, const QString &objectName, Qt::Alignment alignment)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setTextFormat(Qt::PlainText);
    grid.addWidget(label, row, column, alignment);
    return label;
}

QLabel *Heading(const QString &text)
{
    auto *label = new QLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Copies one pick's four texts into its row. Update calls it as ::Fill, because the member Fill
// would hide it otherwise.
void Fill(const PickCells &cells, QLabel *nozzles, QLabel *flow, QLabel *percent, QLabel *pump)
{
    nozzles->setText(cells.Nozzles);
    flow->setText(cells.Flow);
    percent->setText(cells.Percent);
    pump->setText(cells.PumpForNeed);
}

} // namespace

PlanSection::PlanSection(QWidget *parent)
    : PlannerPage(QStringLiteral("plan"), QStringLiteral("Pla&n"), parent)
    , m_afr(new NumberField(QStringLiteral("Air/fuel ratio"), NumberField::Need::Required, AboveZero))
    , m_tank(new NumberField(QStringLiteral("Tank size"), NumberField::Need::Optional, AboveZero))
    , m_nozzles(new NozzleListEditor)
    , m_message(TextLabel(nullptr))
    , m_pickToBuy(TextLabel(nullptr))
    , m_figures(new QWidget)
    , m_differential(TextLabel(nullptr))
    , m_ratingNeeded(new QLabel)
    , m_picks(new QWidget)
    , m_emptyList(TextLabel(nullptr))
    , m_fuelShare(TextLabel(nullptr))
    , m_tankMinutes(TextLabel(nullptr))
{
    m_afr->setObjectName(QStringLiteral("afr"));
    m_tank->setObjectName(QStringLiteral("tankSize"));
    m_tank->Box()->setPlaceholderText(QStringLiteral("none"));
    // The unit beside the box makes it read as a ratio, as in 14.7 : 1.
    m_afr->SetUnit(QStringLiteral(": 1"));
    auto *own = new QFormLayout;
    own->setContentsMargins(0, 0, 0, 0);
    AddNumberRow(*own, QStringLiteral("Air/fuel rati&o:"), m_afr);
    AddNumberRow(*own, QStringLiteral("&Tank size:"), m_tank);
    InputsColumn()->addLayout(own);
    // Stretch 1 gives the nozzle list the spare height of the inputs column.
    InputsColumn()->addWidget(m_nozzles, 1);

    m_message->setObjectName(QStringLiteral("planMessage"));
    QFont bold = m_message->font();
    bold.setBold(true);
    m_message->setFont(bold);

    auto *rows = new QFormLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    m_differential->setObjectName(QStringLiteral("differential"));
    m_ratingNeeded->setObjectName(QStringLiteral("ratingNeeded"));
    m_ratingNeeded->setFont(bold);
    m_ratingNeeded->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rows->addRow(RatingNeededName + QLatin1Char(':'), m_ratingNeeded);

    auto *grid = new QGridLayout(m_picks);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->addWidget(Heading(QStringLiteral("Nozzles")), 0, 1, Qt::AlignBottom);
    grid->addWidget(Heading(QStringLiteral("Flow")), 0, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->addWidget(Heading(QStringLiteral("Of the\nneed")), 0, 3, Qt::AlignRight | Qt::AlignBottom);
    auto *pumpHeading = Heading(QStringLiteral("Pump for\nthe need"));
    pumpHeading->setToolTip(QStringLiteral("The pump pressure at which the pick delivers exactly the flow needed"));
    pumpHeading->setAlignment(Qt::AlignRight);
    grid->addWidget(pumpHeading, 0, 4, Qt::AlignRight | Qt::AlignBottom);
    // This row order must match the order of the PickCells in Update, since both index m_pickRows
    // by i.
    const std::array<std::pair<QString, const char *>, 4> picks{{{OneAtOrAboveName, "oneAtOrAbove"},
                                                                   {OneBelowName, "oneBelow"},
                                                                   {TwoAtOrAboveName, "twoAtOrAbove"},
                                                                   {TwoBelowName, "twoBelow"}}};
    for (std::size_t i = 0; i < picks.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const QString name = QLatin1String(picks[i].second);
        grid->addWidget(new QLabel(picks[i].first), row, 0);
        // Each cell's object name is the pick's key with Flow, Percent or Pump appended, for
        // example oneBelowFlow.
        m_pickRows[i] = {picks[i].first, Cell(*grid, row, 1, name, Qt::AlignLeft),
                         Cell(*grid, row, 2, name + QStringLiteral("Flow"), Qt::AlignRight),
                         Cell(*grid, row, 3, name + QStringLiteral("Percent"), Qt::AlignRight),
                         Cell(*grid, row, 4, name + QStringLiteral("Pump"), Qt::AlignRight)};
    }
    // The empty column after the last one takes the spare width, so the table stays packed to the
    // left.
    grid->setColumnStretch(5, 1);
    m_emptyList->setObjectName(QStringLiteral("emptyList"));
    m_emptyList->setText(EmptyListText);

    auto *more = new QFormLayout;
    more->setContentsMargins(0, 0, 0, 0);
    m_fuelShare->setObjectName(QStringLiteral("fuelShare"));
    m_tankMinutes->setObjectName(QStringLiteral("tank"));
    more->addRow(FuelShareName + QLatin1Char(':'), m_fuelShare);
    more->addRow(TankName + QLatin1Char(':'), m_tankMinutes);
    // Last: how the answers came about matters less than the answers.
    more->addRow(DifferentialName + QLatin1Char(':'), m_differential);
    for (QFormLayout *form : {rows, more})
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    m_pickToBuy->setObjectName(QStringLiteral("pickToBuy"));
    m_pickToBuy->setFont(bold);

    auto *figures = new QVBoxLayout(m_figures);
    figures->setContentsMargins(0, 0, 0, 0);
    // The answer a buyer looks for first, above every pick.
    figures->addWidget(m_pickToBuy);
    figures->addLayout(rows);
    figures->addWidget(m_picks);
    figures->addWidget(m_emptyList);
    figures->addLayout(more);
    AnswersColumn()->addWidget(m_message);
    AnswersColumn()->addWidget(m_figures);
    Plot()->setAccessibleName(QStringLiteral("Flow against boost"));
    AddExplanation();

    for (NumberField *field : {m_afr, m_tank})
        connect(field, &NumberField::Edited, this, &PlannerPage::Edited);
    connect(m_nozzles, &NozzleListEditor::Changed, this, &PlannerPage::Edited);
    // SetUnits sets the tank unit, the list's units and the explanation. An empty reason then
    // hides both the message and the figures until the first Update.
    SetUnits(m_units);
    ShowNoPlan({});
}

void PlanSection::Fill(const PlannerSettings &settings)
{
    m_afr->SetValue(settings.Afr);
    // The tank is stored in gallons and shown in the tank unit that goes with the flow unit shown.
    m_tank->SetValue(settings.TankGallons ? std::optional(TankFromGallons(*settings.TankGallons, m_units.Flow))
                                          : std::nullopt);
    m_nozzles->SetSizes(settings.Nozzles);
}

void PlanSection::Gather(PlannerSettings &settings) const
{
    settings.Nozzles = m_nozzles->Sizes();
    // A box still being corrected keeps the last value it held.
    if (const auto afr = m_afr->Value())
        settings.Afr = *afr;
    // An empty box clears the stored tank, because TankGallons gives none for it. A marked box
    // leaves the stored tank as it was.
    if (m_tank->IsEmpty() || m_tank->Value())
        settings.TankGallons = TankGallons();
}

void PlanSection::SetUnits(const DisplayUnits &units)
{
    // The old flow unit is kept so a tank figure already typed can be converted: from the old tank
    // unit to gallons, then to the new unit.
    const FlowUnit before = m_units.Flow;
    m_units = units;
    m_tank->ConvertTo(TankUnitName(units.Flow),
                      [&](double value) { return TankFromGallons(TankToGallons(value, before), units.Flow); },
                      TankBoxDecimals);
    m_nozzles->SetUnits(units);
    Explanation()->setText(PlanPhysicsLines().join(QLatin1Char('\n')) + QStringLiteral("\n\n")
                           + FuelShareAssumptions(units));
}

std::optional<double> PlanSection::TankGallons() const
{
    if (const auto value = m_tank->Value())
        return TankToGallons(*value, m_units.Flow);
    return std::nullopt;
}

QString PlanSection::NozzleText(const std::vector<double> &ratingsGph, const DisplayUnits &units) const
{
    QStringList names;
    std::vector<double> plain;
    for (const double rating : ratingsGph) {
        const QString name = m_nozzles->SizeText(rating);
        // A name equal to the rating text is a size without a label. All such sizes are gathered
        // so they are written once, in the given units.
        if (name == RatingsText({rating}, m_units))
            plain.push_back(rating);
        else
            names << name;
    }
    // Sizes known by their rating share one unit: "1.25 + 1.5 gph".
    if (!plain.empty())
        names << RatingsText(plain, units);
    return names.join(QStringLiteral(" + "));
}

void PlanSection::Update(SharedFigures &figures)
{
    // The names function travels with the figures, so every user of it names nozzles the way this
    // page does. It captures this page.
    figures.NozzleNames = [this](const std::vector<double> &ratings, const DisplayUnits &units) {
        return NozzleText(ratings, units);
    };
    figures.Afr = m_afr->Value();
    const bool tankReadable = m_tank->IsEmpty() || m_tank->Value();
    // Any missing shared figure, or a missing or marked air/fuel ratio, stops here. The tank and
    // CFM are optional and do not stop the plan.
    if (!figures.FlowNeededGph || !figures.BoostPsi || !figures.PumpPsi || !figures.LineLossPsi || !m_afr->Value())
        return ShowNoPlan(QStringLiteral("Fill in the marked boxes to see a plan."));

    NozzlePlanInputs inputs;
    inputs.FlowNeededGph = *figures.FlowNeededGph;
    inputs.BoostPsi = *figures.BoostPsi;
    inputs.PumpPsi = *figures.PumpPsi;
    inputs.LineLossPsi = *figures.LineLossPsi;
    inputs.NozzleRatingsGph = m_nozzles->RatingsGph();
    // A missing CFM goes in as 0.
    inputs.Cfm = figures.Cfm.value_or(0);
    inputs.Afr = *m_afr->Value();
    inputs.TankGallons = TankGallons();
    const NozzlePlanResult result = MakeNozzlePlan(inputs);
    if (!result.Plan)
        return ShowNoPlan(NoPlanText(inputs, result.Error, m_units));
    figures.Plan = result.Plan;
    // Example: a tank box with text that is not a usable number gives Unreadable, an empty box
    // gives Empty, and a number gives Readable.
    const TankBox tank = !tankReadable ? TankBox::Unreadable : inputs.TankGallons ? TankBox::Readable : TankBox::Empty;
    const PlanLines lines = DescribePlan(*result.Plan, inputs, figures.Cfm, tank, figures.NozzleNames, m_units);
    m_differential->setText(lines.Differential);
    m_ratingNeeded->setText(lines.RatingNeeded);
    // Same order as the rows built in the constructor.
    const std::array<const PickCells *, 4> cells{&lines.OneAtOrAbove, &lines.OneBelow, &lines.TwoAtOrAbove,
                                                 &lines.TwoBelow};
    for (std::size_t i = 0; i < cells.size(); ++i)
        ::Fill(*cells[i], m_pickRows[i].nozzles, m_pickRows[i].flow, m_pickRows[i].percent, m_pickRows[i].pump);
    // With no sizes in the list, the text about the empty list is shown in place of the pick
    // table.
    const bool empty = inputs.NozzleRatingsGph.empty();
    m_picks->setVisible(!empty);
    m_emptyList->setVisible(empty);
    m_fuelShare->setText(lines.FuelShare);
    m_tankMinutes->setText(lines.Tank);
    // The pick is kept so Settle can redo its text with evaporation without running the plan
    // again. Here no evaporation is given yet.
    m_buy = PickToBuyOf(*result.Plan);
    m_pickToBuy->setText(PickToBuyText(m_buy, {}, figures.NozzleNames, m_units));
    m_message->hide();
    m_figures->show();
    Plot()->SetData(FlowAgainstBoostPlot(*result.Plan, inputs, figures.NozzleNames, m_units));
}

void PlanSection::Settle(const SharedFigures &figures)
{
    // m_buy is the pick from the last plan that Update made.
    if (figures.Plan)
        m_pickToBuy->setText(PickToBuyText(m_buy, figures.Evaporation, figures.NozzleNames, m_units));
}

void PlanSection::ShowNoPlan(const QString &reason)
{
    m_message->setText(reason);
    m_message->setVisible(!reason.isEmpty());
    m_figures->hide();
    // The plot shows the same reason while it has no data.
    Plot()->SetEmpty(reason);
}

QStringList PlanSection::TextLines(TextFor /*use*/) const
{
    QStringList lines;
    // Box texts are taken as typed, so a marked box shows its text rather than a stored value.
    lines << QStringLiteral("Air/fuel ratio: %1 : 1").arg(m_afr->Box()->text().trimmed());
    lines << QStringLiteral("Tank size: %1")
                 .arg(m_tank->IsEmpty() ? QStringLiteral("none")
                                        : m_tank->Box()->text().trimmed() + QLatin1Char(' ') + m_tank->Unit());
    QStringList sizes;
    for (const NozzleSize &size : m_nozzles->Sizes())
        sizes << SizeName(size, m_units);
    lines << QStringLiteral("Nozzle sizes: %1").arg(sizes.isEmpty() ? QStringLiteral("none") : sizes.join(QStringLiteral(", ")));
    // With no plan, only the inputs and the reason are listed.
    if (m_figures->isHidden()) {
        lines << m_message->text();
        return lines;
    }
    lines << m_pickToBuy->text();
    lines << DifferentialName + QStringLiteral(": ") + m_differential->text();
    lines << RatingNeededName + QStringLiteral(": ") + m_ratingNeeded->text();
    if (m_picks->isHidden())
        lines << m_emptyList->text();
    // The table's rows are left out while the table is hidden for an empty list.
    for (const PickRow &row : m_pickRows) {
        if (m_picks->isHidden())
            break;
        // A row whose flow cell is empty is listed as none.
        if (row.flow->text().isEmpty()) {
            lines << row.name + QStringLiteral(": none");
            continue;
        }
        lines << QStringLiteral("%1: %2 flows %3, %4 of the flow needed; it delivers the flow needed with the pump at %5")
                     .arg(row.name, row.nozzles->text(), row.flow->text(), row.percent->text(), row.pump->text());
    }
    lines << FuelShareName + QStringLiteral(": ") + m_fuelShare->text();
    lines << TankName + QStringLiteral(": ") + m_tankMinutes->text();
    lines << PlanPhysicsLines() << FuelShareAssumptions(m_units);
    return lines;
}
