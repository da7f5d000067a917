/*
 * Converts flows, pressures and temperatures between the planner's working units (gph, psi,
 * Celsius) and the units the window shows; each From function leaves the working unit and its To
 * partner undoes it exactly.
 */
#include "plan/units.h"

namespace {

constexpr double MlPerMinPerGph = LitresPerUsGallon * 1000 / 60;

} // namespace

double FlowFromGph(double gph, FlowUnit unit)
{
    switch (unit) {
    case FlowUnit::LitresPerHour:
        return gph * LitresPerUsGallon;
    case FlowUnit::MlPerMin:
        return gph * MlPerMinPerGph;
    case FlowUnit::Gph:
        break;
    }
    return gph;
}

double FlowToGph(double value, FlowUnit unit)
{
    switch (unit) {
    case FlowUnit::LitresPerHour:
        return value / LitresPerUsGallon;
    case FlowUnit::MlPerMin:
        return value / MlPerMinPerGph;
    case FlowUnit::Gph:
        break;
    }
    return value;
}

double PressureFromPsi(double psi, PressureUnit unit)
{
    return unit == PressureUnit::Bar ? psi * BarPerPsi : psi;
}

double PressureToPsi(double value, PressureUnit unit)
{
    return unit == PressureUnit::Bar ? value / BarPerPsi : value;
}

double TemperatureFromCelsius(double celsius, TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? celsius * 9 / 5 + 32 : celsius;
}

double TemperatureToCelsius(double value, TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? (value - 32) * 5 / 9 : value;
}
