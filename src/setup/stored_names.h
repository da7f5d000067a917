#pragma once

#include "pull_settings.h"

#include "plan/units.h"

#include <QString>

// The display units and controllers by the names settings and set-up files
// store them under, so that a file reads plainly.
template <typename Unit>
struct UnitName {
    Unit unit;
    const char *name;
};

inline constexpr UnitName<FlowUnit> FlowNames[] = {
    {FlowUnit::Gph, "gph"}, {FlowUnit::LitresPerHour, "L/h"}, {FlowUnit::MlPerMin, "mL/min"}};
inline constexpr UnitName<PressureUnit> PressureNames[] = {{PressureUnit::Psi, "psi"}, {PressureUnit::Bar, "bar"}};
inline constexpr UnitName<TemperatureUnit> TemperatureNames[] = {
    {TemperatureUnit::Celsius, "C"}, {TemperatureUnit::Fahrenheit, "F"}};

inline constexpr UnitName<ControllerKind> ControllerNames[] = {
    {ControllerKind::Switch, "switch"}, {ControllerKind::TwoStage, "two-stage"}, {ControllerKind::Progressive, "progressive"}};

// Numbers are stored in C notation, whatever the user's locale, with every
// digit a double holds.
inline QString StoredNumberText(double value)
{
    return QString::number(value, 'g', 17);
}
