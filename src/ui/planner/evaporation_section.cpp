/*
 * Builds the evaporation group box, stacked top to bottom: four condition boxes, a bold sentence
 * label, a widget that holds the figure rows, the plot, and the model's lines. Temperatures are
 * kept in Celsius for the arithmetic but shown in the display unit. SetConditions and SetUnits
 * convert into the unit shown, and Conditions converts back. Show reads the boxes and runs
 * CheckEvaporation with the flow, CFM and boost it is given. It then either fills the sentences,
 * figures and plot, or hides the figures and names why. Text gives the same content as plain lines
 * for the clipboard.
 */
#include "evaporation_section.h"

#include "evaporation_plot.h"
#include "evaporation_text.h"
#include "figure_rows.h"
#include "line_plot.h"
#include "number_field.h"
#include "plan_text.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Every condition box is required. The two temperatures take any number, while humidity and
// methanol share must be 0 to 100. m_rows is built on m_figures, so all figure rows hide and show
// with that one widget.
EvaporationSection::EvaporationSection(QWidget *parent)
    : QGroupBox(QStringLiteral("Evaporation before the port"), parent)
    , m_chargeIn(new NumberField(QStringLiteral("Charge temperature"), NumberField::Need::Required, AnyNumber, this))
    , m_ambient(new NumberField(QStringLiteral("Ambient temperature"), NumberField::Need::Required, AnyNumber, this))
    , m_humidity(new NumberField(QStringLiteral("Ambient humidity"), NumberField::Need::Required, ZeroToHundred, this))
    , m_methanol(new NumberField(QStringLiteral("Methanol share"), NumberField::Need::Required, ZeroToHundred, this))
    , m_model(TextLabel(this))
    , m_sentences(TextLabel(this))
    , m_figures(new QWidget(this))
    , m_rows(new QFormLayout(m_figures))
    , m_plot(new LinePlot(this))
{
    m_chargeIn->setObjectName(QStringLiteral("chargeIn"));
    m_ambient->setObjectName(QStringLiteral("ambient"));
    m_humidity->setObjectName(QStringLiteral("humidity"));
    m_methanol->setObjectName(QStringLiteral("methanol"));
    m_humidity->SetUnit(QStringLiteral("%"));
    m_methanol->SetUnit(QStringLiteral("%"));
    m_model->setObjectName(QStringLiteral("evaporationModel"));
    // The model's lines are fixed, so they are set once here and nowhere else in the section.
    m_model->setText(EvaporationModelLines().join(QLatin1Char('\n')));
    m_sentences->setObjectName(QStringLiteral("evaporationSentences"));
    QFont bold = m_sentences->font();
    bold.setBold(true);
    m_sentences->setFont(bold);
    m_plot->setObjectName(QStringLiteral("evaporationPlot"));
    m_plot->setAccessibleName(QStringLiteral("Share evaporated against flow"));

    auto *conditions = new QFormLayout;
    AddNumberRow(*conditions, QStringLiteral("C&harge temperature:"), m_chargeIn);
    AddNumberRow(*conditions, QStringLiteral("Ambi&ent temperature:"), m_ambient);
    AddNumberRow(*conditions, QStringLiteral("Ambient humidit&y:"), m_humidity);
    AddNumberRow(*conditions, QStringLiteral("Methanol &share (by volume):"), m_methanol);

    // The figure form sits inside m_figures with no margins of its own.
    m_rows->setContentsMargins(0, 0, 0, 0);
    // The rows appear in the order of these calls, and FigureRowsText copies them in the same
    // order.
    m_chargeOut = AddFigureRow(*m_rows, ChargeOutName, "chargeOut");
    m_evaporated = AddFigureRow(*m_rows, EvaporatedName, "evaporated");
    m_waterEvaporated = AddFigureRow(*m_rows, WaterEvaporatedName, "waterEvaporated");
    m_saturated = AddFigureRow(*m_rows, SaturatedName, "saturated");
    m_limit = AddFigureRow(*m_rows, LimitName, "limit");

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(conditions);
    layout->addWidget(m_sentences);
    layout->addWidget(m_figures);
    // Stretch 1 gives the plot whatever height the other parts leave.
    layout->addWidget(m_plot, 1);
    layout->addWidget(m_model);

    // An edit of any condition is passed on as this section's Edited. The section does not recheck
    // itself; its owner calls Show.
    for (NumberField *field : {m_chargeIn, m_ambient, m_humidity, m_methanol})
        connect(field, &NumberField::Edited, this, &EvaporationSection::Edited);
    // Called with m_units against itself, so no temperature converts. It only puts the temperature
    // unit's name on the two temperature boxes.
    SetUnits(m_units);
}

void EvaporationSection::SetConditions(const EvaporationConditions &conditions, TemperatureUnit unit)
{
    // The unit is switched before the new values are set. SetUnits converts whatever the boxes
    // held, and those values are then overwritten. Setting the values first would have SetUnits
    // convert the new values a second time.
    m_units.Temperature = unit;
    SetUnits(m_units);
    m_chargeIn->SetValue(TemperatureFromCelsius(conditions.ChargeInC, unit));
    m_ambient->SetValue(TemperatureFromCelsius(conditions.AmbientC, unit));
    m_humidity->SetValue(conditions.HumidityPercent);
    m_methanol->SetValue(conditions.MethanolPercent);
}

std::optional<EvaporationConditions> EvaporationSection::Conditions() const
{
    const auto chargeIn = m_chargeIn->Value();
    const auto ambient = m_ambient->Value();
    const auto humidity = m_humidity->Value();
    const auto methanol = m_methanol->Value();
    // Any box without a readable value, empty or failing its rule, means no conditions at all.
    if (!chargeIn || !ambient || !humidity || !methanol)
        return std::nullopt;
    // The temperatures go back to Celsius from the unit the boxes show, while humidity and
    // methanol pass through as typed.
    return EvaporationConditions{TemperatureToCelsius(*chargeIn, m_units.Temperature),
                                 TemperatureToCelsius(*ambient, m_units.Temperature), *humidity, *methanol};
}

void EvaporationSection::SetUnits(const DisplayUnits &units)
{
    // The old unit is read from m_units before it is replaced at the end. The loop needs it to
    // convert the values from.
    const TemperatureUnit before = m_units.Temperature;
    for (NumberField *field : {m_chargeIn, m_ambient}) {
        // Converts only when the unit really changes and the box holds a value, passing through
        // Celsius. An empty or failing box keeps its text and only gets the new unit name.
        if (const auto value = field->Value(); value && before != units.Temperature)
            field->SetValue(TemperatureFromCelsius(TemperatureToCelsius(*value, before), units.Temperature));
        field->SetUnit(TemperatureUnitName(units.Temperature));
    }
    m_units = units;
}

void EvaporationSection::Show(std::optional<double> flowGph, std::optional<double> cfm,
                              std::optional<double> boostPsi)
{
    const auto conditions = Conditions();
    // The reasons are checked in order: first missing conditions, flow or boost, then a missing
    // CFM, then the check's own error. So with every box filled but no CFM from the main window,
    // the user is told to press Calculate there.
    if (!conditions || !flowGph || !boostPsi)
        return ShowNoCheck(QStringLiteral("Fill in the marked boxes to see the check."));
    if (!cfm)
        return ShowNoCheck(QStringLiteral("The check needs the main window's CFM: press Calculate there."));

    // Both temperatures here are already in Celsius, because Conditions converted them.
    const EvaporationInputs inputs{*flowGph, *cfm, *boostPsi, conditions->ChargeInC, conditions->AmbientC,
                                   conditions->HumidityPercent, conditions->MethanolPercent};
    const EvaporationResult result = CheckEvaporation(inputs);
    // A check that could not be made shows its error as a sentence, with no figures and an empty
    // plot.
    if (!result.Check)
        return ShowNoCheck(Sentence(result.Error));

    const Evaporation &check = *result.Check;
    m_sentences->setText(EvaporationSentences(check, inputs, m_units));
    const EvaporationFigures figures = DescribeEvaporation(check, m_units);
    m_chargeOut->setText(figures.ChargeOut);
    m_evaporated->setText(figures.Evaporated);
    m_waterEvaporated->setText(figures.WaterEvaporated);
    m_saturated->setText(figures.Saturated);
    m_limit->setText(figures.Limit);
    // Any earlier ShowNoCheck hid the figures, so they are shown again on every successful check.
    m_figures->show();
    // The plot is given the full-evaporation limit along with the inputs.
    m_plot->SetData(EvaporatedShareAgainstFlowPlot(inputs, check.FullEvaporationLimitGph, m_units));
}

void EvaporationSection::ShowNoCheck(const QString &reason)
{
    // The reason goes both to the sentence label and to the empty plot. The figures are hidden so
    // that values from an earlier check are neither seen nor copied by Text.
    m_sentences->setText(reason);
    m_figures->hide();
    m_plot->SetEmpty(reason);
}

QString EvaporationSection::Text() const
{
    QStringList lines{title()};
    // Each condition line uses the box's accessible name, its raw text and its unit. So the copy
    // shows what the user typed even when it does not read as a number.
    for (NumberField *field : {m_chargeIn, m_ambient, m_humidity, m_methanol})
        lines << field->Box()->accessibleName() + QStringLiteral(": ") + field->Box()->text() + QLatin1Char(' ')
                + field->Unit();
    lines << m_model->text() << m_sentences->text();
    // isHidden checks only the widget's own hidden state. So the rows are still copied while the
    // section sits on a tab that is not shown, where isVisible would be false.
    if (!m_figures->isHidden()) {
        lines << FigureRowsText(*m_rows);
    }
    return lines.join(QLatin1Char('\n'));
}
