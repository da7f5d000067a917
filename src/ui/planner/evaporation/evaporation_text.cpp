/*
 * Puts the evaporation check into the words the planner shows, copies and prints. An absent water
 * share marks a mix without water and changes every text: no limit sentence, and a limit row
 * saying there is no limit. Otherwise an absent limit means none was found up to the search flow,
 * and a limit not above zero means no flow evaporates fully; the limit sentence and the limit row
 * read these cases the same way.
 */
#include "ui/planner/evaporation/evaporation_text.h"

#include "plan/nozzle_plan.h"

#include <cmath>

namespace {

bool NoWater(const Evaporation &check)
{
    // The water share is left empty by the check when the mix holds no water.
    return !check.WaterEvaporatedPercent.has_value();
}

QString SearchLimitText(const DisplayUnits &units)
{
    return FlowText(EvaporationLimitSearchGph, units);
}

QString LimitSentence(const Evaporation &check, const DisplayUnits &units)
{
    if (NoWater(check))
        return {};
    if (!check.FullEvaporationLimitGph)
        return QStringLiteral("Any flow of this mix up to %1 evaporates fully.").arg(SearchLimitText(units));
    // Written as not-greater-than-zero so zero, negative and NaN limits all take this sentence.
    if (!(*check.FullEvaporationLimitGph > 0))
        return QStringLiteral("No flow of this mix evaporates fully: the incoming air already holds more "
                              "water than the charge can.");
    return QStringLiteral("Up to %1 of this mix evaporates fully.")
        .arg(FlowText(*check.FullEvaporationLimitGph, units));
}

QString Number(double value, int decimals, const DisplayUnits &units)
{
    // Fixed decimals in the user's locale with no trimming, so 0.998 reads "0,998" where the comma
    // is the decimal point.
    return units.Locale.toString(value, 'f', decimals);
}

} // namespace

QStringList EvaporationModelLines(const DisplayUnits &units)
{
    return {
        QStringLiteral("The fluid mixes into the charge air between the injection point and the port; "
                       "no heat comes from outside."),
        QStringLiteral("All of the methanol evaporates; water evaporates until the charge is saturated at "
                       "its new temperature."),
        QStringLiteral("The heat comes from the charge air alone; the sensible heat of the liquid and the "
                       "vapour is neglected. The incoming air carries the ambient humidity."),
        QStringLiteral("Air flow is the calculator's CFM at %1; the mix is by volume, water %2, methanol %3. "
                       "Below freezing (%4, %5) is not modelled.")
            .arg(WithUnit(Number(AirLbPerCubicFoot, 4, units), QStringLiteral("lb/ft³")),
                 WithUnit(Number(0.998, 3, units), QStringLiteral("kg/L")),
                 WithUnit(Number(0.7915, 4, units), QStringLiteral("kg/L")),
                 WithUnit(Number(0, 0, units), QStringLiteral("°C")),
                 WithUnit(Number(32, 0, units), QStringLiteral("°F"))),
    };
}

QString EvaporationSentences(const Evaporation &check, const EvaporationInputs &inputs, const DisplayUnits &units)
{
    QString first;
    if (NoWater(check)) {
        first = QStringLiteral("All of the methanol evaporates before the port (the model assumes it always does).");
    } else if (check.Saturated) {
        // The liquid share is what the water evaporated leaves: 97.6 % evaporated gives 2.4, read
        // "About 2 %"; 99.6 % gives 0.4, which rounds to 0 and takes the "less than 1 %" sentence.
        const double liquid = 100 - *check.WaterEvaporatedPercent;
        const long rounded = std::lround(liquid);
        first = rounded >= 1 ? QStringLiteral("About %1 of the water reaches the port as liquid.")
                                   .arg(WithUnit(units.Locale.toString(rounded), QStringLiteral("%")))
                             : QStringLiteral("Less than 1 % of the water reaches the port as liquid.");
    } else {
        // Unsaturated charge takes up everything; the wording names water alone when the mix has
        // no methanol.
        first = QStringLiteral("All of the fluid evaporates before the port: the charge can take up %1.")
                    .arg(inputs.MethanolPercent > 0 ? QStringLiteral("this mix") : QStringLiteral("this water"));
    }
    const QString second = LimitSentence(check, units);
    // The limit sentence is empty for a mix without water, leaving only the first.
    return second.isEmpty() ? first : first + QLatin1Char(' ') + second;
}

QString LimitText(const Evaporation &check, const DisplayUnits &units)
{
    if (NoWater(check))
        return QStringLiteral("no limit: the mix holds no water");
    // A limit not above zero falls through to the plain flow, such as "0.00 gph", unlike the limit
    // sentence, which explains it.
    if (!check.FullEvaporationLimitGph)
        return QStringLiteral("more than %1").arg(SearchLimitText(units));
    return FlowText(*check.FullEvaporationLimitGph, units);
}

EvaporationCells DescribeEvaporation(const Evaporation &check, const DisplayUnits &units)
{
    // A mix without water shows "no water" in its water cell instead of a percentage.
    return {TemperatureText(check.ChargeOutC, units), PercentText(check.EvaporatedPercent, units),
            check.WaterEvaporatedPercent ? PercentText(*check.WaterEvaporatedPercent, units)
                                         : QStringLiteral("no water")};
}
