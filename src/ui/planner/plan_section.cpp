/*
 * Builds the planner's plan panel and switches it between two states: ShowPlan fills the eight
 * figure rows from DescribePlan's lines and hands the plot its data, while ShowNoPlan hides the
 * rows and the assumptions and shows only a reason. The constructor ends in the no-plan state with
 * an empty reason, so until ShowPlan is called only the physics lines and an empty plot show. Text
 * works out which state is current from whether the figures widget is hidden, so the show and hide
 * calls in the two Show methods also decide what gets copied.
 */
#include "plan_section.h"

#include "figure_rows.h"
#include "flow_plot.h"
#include "line_plot.h"
#include "plan_text.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

// m_rows is built on m_figures, which works because m_figures is declared, and so initialised,
// before m_rows in the header; swapping those two members would hand the layout an uninitialised
// pointer.
PlanSection::PlanSection(QWidget *parent)
    : QGroupBox(QStringLiteral("Plan"), parent)
    , m_physics(TextLabel(this))
    , m_message(TextLabel(this))
    , m_figures(new QWidget(this))
    , m_rows(new QFormLayout(m_figures))
    , m_assumptions(TextLabel(this))
    , m_plot(new LinePlot(this))
{
    m_physics->setObjectName(QStringLiteral("physics"));
    // The physics lines never depend on the plan or the units, so they are set once here.
    m_physics->setText(PlanPhysicsLines().join(QLatin1Char('\n')));
    m_message->setObjectName(QStringLiteral("planMessage"));
    QFont bold = m_message->font();
    bold.setBold(true);
    m_message->setFont(bold);
    m_plot->setObjectName(QStringLiteral("flowPlot"));
    m_plot->setAccessibleName(QStringLiteral("Flow against boost"));

    // Zero margins keep the figure rows flush with the other labels in the group box's column.
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Rows are added in the order of the name constants, so the copied text lists them in the same
    // order.
    m_differential = AddFigureRow(*m_rows, DifferentialName, "differential");
    m_ratingNeeded = AddFigureRow(*m_rows, RatingNeededName, "ratingNeeded");
    m_oneAtOrAbove = AddFigureRow(*m_rows, OneAtOrAboveName, "oneAtOrAbove");
    m_oneBelow = AddFigureRow(*m_rows, OneBelowName, "oneBelow");
    m_twoAtOrAbove = AddFigureRow(*m_rows, TwoAtOrAboveName, "twoAtOrAbove");
    m_twoBelow = AddFigureRow(*m_rows, TwoBelowName, "twoBelow");
    m_fuelShare = AddFigureRow(*m_rows, FuelShareName, "fuelShare");
    m_tank = AddFigureRow(*m_rows, TankName, "tank");
    m_assumptions->setObjectName(QStringLiteral("fuelShareAssumptions"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_physics);
    layout->addWidget(m_message);
    layout->addWidget(m_figures);
    layout->addWidget(m_assumptions);
    // Stretch 1 gives the plot all the height left over by the labels above it.
    layout->addWidget(m_plot, 1);
    // An empty reason leaves the message hidden as well as the figures.
    ShowNoPlan({});
}

void PlanSection::SetUnits(const DisplayUnits &units)
{
    // Only the assumptions text follows a unit change here; the figure rows keep their old units
    // until ShowPlan runs again.
    m_assumptions->setText(FuelShareAssumptions(units));
}

void PlanSection::ShowPlan(const NozzlePlan &plan, const NozzlePlanInputs &inputs, const DisplayUnits &units)
{
    const PlanLines lines = DescribePlan(plan, inputs, units);
    m_differential->setText(lines.Differential);
    m_ratingNeeded->setText(lines.RatingNeeded);
    m_oneAtOrAbove->setText(lines.OneAtOrAbove);
    m_oneBelow->setText(lines.OneBelow);
    m_twoAtOrAbove->setText(lines.TwoAtOrAbove);
    m_twoBelow->setText(lines.TwoBelow);
    m_fuelShare->setText(lines.FuelShare);
    m_tank->setText(lines.Tank);
    // Set again here so the assumptions match the units this plan was described in, even if
    // SetUnits was not called.
    m_assumptions->setText(FuelShareAssumptions(units));
    m_message->clear();
    m_message->hide();
    m_figures->show();
    m_assumptions->show();
    m_plot->SetData(FlowAgainstBoostPlot(plan, inputs, units));
}

void PlanSection::ShowNoPlan(const QString &reason)
{
    m_message->setText(reason);
    // An empty reason hides the message rather than leaving a blank bold line.
    m_message->setVisible(!reason.isEmpty());
    m_figures->hide();
    m_assumptions->hide();
    m_plot->SetEmpty(reason);
}

QString PlanSection::Text() const
{
    QStringList lines{title()};
    lines << m_physics->text();
    // isHidden reflects only the explicit hide and show calls; isVisible would be false whenever
    // the section itself is not on screen, and the figures would then be dropped from the text.
    if (!m_figures->isHidden()) {
        lines << FigureRowsText(*m_rows);
        lines << m_assumptions->text();
    } else {
        lines << m_message->text();
    }
    return lines.join(QLatin1Char('\n'));
}
