/*
 * Turns each box rule into a short message, or an empty string when the value is accepted. Three
 * range checks are written here; the two temperature rules pass the evaporation check's optional
 * clause through Hint.
 */
#include "input_rules.h"

#include "evaporation/evaporation_check.h"

#include <optional>
#include <string>

namespace {

// The check's clause as a hint under a box: "The ... model".
QString Hint(const std::optional<std::string> &problem)
{
    // No clause, or an empty one, means the value is accepted; the empty test also keeps hint[0]
    // within range.
    if (!problem || problem->empty())
        return {};
    QString hint = QString::fromStdString(*problem);
    hint[0] = hint[0].toUpper();
    return hint;
}

} // namespace

QString AboveZero(double value)
{
    return value > 0 ? QString() : QStringLiteral("Must be above zero");
}

QString NotBelowZero(double value)
{
    return value >= 0 ? QString() : QStringLiteral("Must not be below zero");
}

QString ZeroToHundred(double value)
{
    // Both ends are included; NaN fails every comparison and so gets the message, as it does in
    // AboveZero and NotBelowZero.
    return value >= 0 && value <= 100 ? QString() : QStringLiteral("Must be 0 to 100");
}

QString ChargeTemperatureRule(double celsius)
{
    return Hint(ChargeTemperatureProblem(celsius));
}

QString AmbientTemperatureRule(double celsius, double humidityPercent)
{
    return Hint(AmbientProblem(celsius, humidityPercent));
}
