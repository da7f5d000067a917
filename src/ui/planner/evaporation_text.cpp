/*
 * Turns a finished evaporation check into words: the fixed lines of the model's assumptions, one
 * or two sentences on what reaches the port and up to what flow the mix evaporates fully, and the
 * text of each figure row. A check without a water share is treated throughout as a mix with no
 * water, with no liquid-water sentence and no flow limit.
 */
#include "evaporation_text.h"

#include <cmath>

namespace {

bool NoWater(const Evaporation &check)
{
    // A check with no water share counts as a mix that holds no water.
    return !check.WaterEvaporatedPercent.has_value();
}

QString LimitSentence(const Evaporation &check, const DisplayUnits &units)
{
    // Without water there is no limit to state, and the empty result makes EvaporationSentences
    // return its first sentence alone.
    if (NoWater(check))
        return {};
    // No limit value is taken to mean the mix evaporates fully past the 10000 given to FlowText.
    // The figure text uses the same bound.
    if (!check.FullEvaporationLimitGph)
        return QStringLiteral("Any flow of this mix up to %1 evaporates fully.").arg(FlowText(10000, units));
    // Written as a negated "above zero" so that zero, a negative limit and NaN all take this
    // branch.
    if (!(*check.FullEvaporationLimitGph > 0))
        return QStringLiteral("No flow of this mix evaporates fully: the incoming air already holds more "
                              "water than the charge can.");
    return QStringLiteral("Up to %1 of this mix evaporates fully.")
        .arg(FlowText(*check.FullEvaporationLimitGph, units));
}

} // namespace

QStringList EvaporationModelLines()
{
    return {
        QStringLiteral("The fluid mixes into the charge air between the injection point and the port; "
                       "no heat comes from outside."),
        QStringLiteral("All of the methanol evaporates; water evaporates until the charge is saturated at "
                       "its new temperature."),
        QStringLiteral("The heat comes from the charge air alone; the sensible heat of the liquid and the "
                       "vapour is neglected. The incoming air carries the ambient humidity."),
        QStringLiteral("Air flow is the calculator's CFM at 0.0765 lb/ft³; the mix is by volume, water "
                       "0.998 kg/L, methanol 0.7915 kg/L. Below freezing (0 °C, 32 °F) is not modelled."),
    };
}

QString EvaporationSentences(const Evaporation &check, const EvaporationInputs &inputs, const DisplayUnits &units)
{
    QString first;
    if (NoWater(check)) {
        first = QStringLiteral("All of the methanol evaporates before the port (the model assumes it always does).");
    } else if (check.Saturated) {
        // The liquid share is whatever did not evaporate. 96.4 % evaporated leaves 3.6, which
        // rounds to 4 and reads "About 4 %". 99.6 % leaves 0.4, which rounds to 0 and takes the
        // "less than 1 %" wording.
        const double liquid = 100 - *check.WaterEvaporatedPercent;
        const long rounded = std::lround(liquid);
        first = rounded >= 1
            ? QStringLiteral("About %1 % of the water reaches the port as liquid.").arg(units.Locale.toString(rounded))
            : QStringLiteral("Less than 1 % of the water reaches the port as liquid.");
    } else {
        // Not saturated means all of the fluid evaporated. The wording names water alone when the
        // methanol share is 0.
        first = QStringLiteral("All of the fluid evaporates before the port: the charge can take up %1.")
                    .arg(inputs.MethanolPercent > 0 ? QStringLiteral("this mix") : QStringLiteral("this water"));
    }
    const QString second = LimitSentence(check, units);
    // The limit sentence is appended with a space only when there is one.
    return second.isEmpty() ? first : first + QLatin1Char(' ') + second;
}

EvaporationFigures DescribeEvaporation(const Evaporation &check, const DisplayUnits &units)
{
    EvaporationFigures figures;
    figures.ChargeOut = TemperatureText(check.ChargeOutC, units);
    // The evaporated share is by mass of the whole fluid, while the water figure below covers the
    // water alone.
    figures.Evaporated = PercentText(check.EvaporatedPercent, units) + QStringLiteral(" of the fluid's mass");
    figures.WaterEvaporated = check.WaterEvaporatedPercent ? PercentText(*check.WaterEvaporatedPercent, units)
                                                           : QStringLiteral("no water in the mix");
    figures.Saturated = check.Saturated ? QStringLiteral("yes: water is left over")
                                        : QStringLiteral("no: the charge could take up more water");
    // There are three limit cases: no water, no limit value (past 10000 in the flow unit), and a
    // stated limit.
    if (NoWater(check))
        figures.Limit = QStringLiteral("no limit: the mix holds no water");
    else if (!check.FullEvaporationLimitGph)
        figures.Limit = QStringLiteral("more than %1").arg(FlowText(10000, units));
    else
        figures.Limit = FlowText(*check.FullEvaporationLimitGph, units);
    return figures;
}
