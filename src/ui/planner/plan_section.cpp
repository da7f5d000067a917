#include "plan_section.h"

#include "flow_plot.h"
#include "line_plot.h"
#include "plan_text.h"

#include <QFormLayout>
#include <QVBoxLayout>
#include <QLabel>

namespace {

QLabel *WrappedLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

PlanSection::PlanSection(QWidget *parent)
    : QGroupBox(QStringLiteral("Plan"), parent)
    , m_physics(WrappedLabel(this))
    , m_message(WrappedLabel(this))
    , m_figures(new QWidget(this))
    , m_rows(new QFormLayout(m_figures))
    , m_assumptions(WrappedLabel(this))
    , m_plot(new LinePlot(this))
{
    m_physics->setObjectName(QStringLiteral("physics"));
    m_physics->setText(PlanPhysicsLines().join(QLatin1Char('\n')));
    m_message->setObjectName(QStringLiteral("planMessage"));
    QFont bold = m_message->font();
    bold.setBold(true);
    m_message->setFont(bold);
    m_plot->setObjectName(QStringLiteral("flowPlot"));
    m_plot->setAccessibleName(QStringLiteral("Flow against boost"));

    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_differential = AddRow(DifferentialName, "differential");
    m_ratingNeeded = AddRow(RatingNeededName, "ratingNeeded");
    m_oneAtOrAbove = AddRow(OneAtOrAboveName, "oneAtOrAbove");
    m_oneBelow = AddRow(OneBelowName, "oneBelow");
    m_twoAtOrAbove = AddRow(TwoAtOrAboveName, "twoAtOrAbove");
    m_twoBelow = AddRow(TwoBelowName, "twoBelow");
    m_fuelShare = AddRow(FuelShareName, "fuelShare");
    m_tank = AddRow(TankName, "tank");
    m_assumptions->setObjectName(QStringLiteral("fuelShareAssumptions"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_physics);
    layout->addWidget(m_message);
    layout->addWidget(m_figures);
    layout->addWidget(m_assumptions);
    layout->addWidget(m_plot, 1);
    ShowNoPlan({});
}

QLabel *PlanSection::AddRow(const QString &name, const char *objectName)
{
    QLabel *value = WrappedLabel(m_figures);
    value->setObjectName(QLatin1String(objectName));
    value->setAccessibleName(name);
    m_rows->addRow(name + QLatin1Char(':'), value);
    return value;
}

void PlanSection::SetUnits(const DisplayUnits &units)
{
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
    m_message->setVisible(!reason.isEmpty());
    m_figures->hide();
    m_assumptions->hide();
    m_plot->SetEmpty(reason);
}

QString PlanSection::Text() const
{
    QStringList lines{title()};
    lines << m_physics->text();
    if (!m_figures->isHidden()) {
        for (int row = 0; row < m_rows->rowCount(); ++row) {
            const auto *name = qobject_cast<QLabel *>(m_rows->itemAt(row, QFormLayout::LabelRole)->widget());
            const auto *value = qobject_cast<QLabel *>(m_rows->itemAt(row, QFormLayout::FieldRole)->widget());
            lines << name->text() + QLatin1Char(' ') + value->text();
        }
        lines << m_assumptions->text();
    } else {
        lines << m_message->text();
    }
    return lines.join(QLatin1Char('\n'));
}
