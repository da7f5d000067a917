#pragma once

#include <optional>
#include <string_view>

// The units a log's pressure and time columns may be in, and their
// conversion to gauge psi and to seconds.

enum class PressureUnit { Psi, Psig, Psia, Kpa, Bar, Mbar, Hpa };

inline constexpr std::string_view KnownPressureUnits = "psi, psig, psia, kPa, bar, mbar, hPa";
// The calculator's atmosphere.
inline constexpr double AtmospherePsi = 14.7;

// Case does not matter; none for any other unit.
std::optional<PressureUnit> PressureUnitNamed(std::string_view unit);

// psig and psia say gauge or absolute whatever the column's name.
std::optional<bool> AbsoluteByUnit(PressureUnit unit);

// A reading in the unit, absolute or gauge, as gauge psi.
double GaugePsi(double reading, PressureUnit unit, bool absolute);

// Seconds per unit of a time column: 1 for "s", "sec" or none, 0.001 for
// "ms" or "msec"; none for any other unit, whose time is not used.
std::optional<double> SecondsPerTimeUnit(std::string_view unit);
