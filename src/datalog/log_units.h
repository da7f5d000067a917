#pragma once

#include <optional>
#include <string>
#include <string_view>

// The units a log's pressure and time columns may be in, and their
// conversion to gauge psi and to seconds.

enum class LogPressureUnit { Psi, Kpa, Bar, Mbar, Hpa, InHg, PsiInHg };

// A unit with whether its readings are absolute: kPa alone says nothing of
// that, "kPa (abs)" or psia does. PsiInHg is a boost gauge's column: psi
// above zero, inches of mercury of vacuum below it.
struct PressureReading {
    LogPressureUnit Unit = LogPressureUnit::Psi;
    std::optional<bool> Absolute; // none: the unit does not say
};

inline constexpr std::string_view KnownPressureUnits = "psi, psig, psia, kPa, bar, mbar, hPa, inHg";
// The calculator's atmosphere.
inline constexpr double AtmospherePsi = 14.7;
// The pound-force per square inch in kilopascals, exactly.
inline constexpr double KpaPerPsi = 6.894757293168361;

// A unit as a log writes it, case not mattering: "psi", "psig", "psia",
// "kPa", "kPa (abs)", "kPaA", "bar abs", "mbar", "hPa", "inHg", "in Hg"...;
// none for any other text.
std::optional<PressureReading> PressureUnitNamed(std::string_view unit);

// The name a unit is shown by: "kPa", "inHg", "psi, inHg below zero".
std::string_view PressureUnitName(LogPressureUnit unit);

// --boost-unit's choices, case not mattering: psi psia kpa kpa-abs bar
// bar-abs mbar mbar-abs hpa hpa-abs inhg inhg-abs psi-inhg.
inline constexpr std::string_view BoostUnitChoices =
    "psi psia kpa kpa-abs bar bar-abs mbar mbar-abs hpa hpa-abs inhg inhg-abs psi-inhg";
std::optional<PressureReading> BoostUnitChoice(std::string_view choice);
// The choice's own name, lower case: "kpa-abs".
std::string BoostUnitChoiceName(const PressureReading &reading);

// A reading in the unit, absolute or gauge, as gauge psi.
double GaugePsi(double reading, LogPressureUnit unit, bool absolute);

// The limits of a real sample: a row beyond them is a sensor's or an
// export's glitch, never used.
inline constexpr double LowestPlausibleBoostPsi = -AtmospherePsi;
inline constexpr double HighestPlausibleBoostPsi = 150;
inline constexpr double HighestPlausibleRpm = 20000;
bool PlausibleBoost(double gaugePsi);
bool PlausibleRpm(double rpm);

// Seconds per unit of a time column: 1 for "s", "sec", "sec.ms" or none,
// 0.001 for "ms" or "msec"; none for any other unit, whose time is not
// used.
std::optional<double> SecondsPerTimeUnit(std::string_view unit);

// A time of day as loggers write it, "hh:mm:ss" or "hh:mm:ss.fff", in
// seconds; none for anything else.
std::optional<double> ClockSeconds(std::string_view text);
