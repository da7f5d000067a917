/*
 * Maps the unit texts that a log or the --boost-unit option gives to a pressure unit and whether
 * it reads absolute. It also converts readings to gauge psi, checks samples against plausible
 * limits, and reads time units and clock times as seconds. Each pressure unit converts to psi as a
 * ratio of pascals; PsiInHg is handled apart because its scale changes at zero. The --boost-unit
 * choices share one table both ways, from name to reading and back.
 */
#include "log_units.h"

#include "ascii_case.h"
#include "csv_cells.h"
#include "log_number.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

// The pound-force per square inch in pascals, exactly; the inch of mercury
// at 0 °C, the one gauges and loggers use.
constexpr double PascalsPerPsi = 6894.757293168361;
// Serves both plain inHg readings and the vacuum side of PsiInHg, whose psi side goes through
// PascalsPerPsi.
constexpr double PascalsPerInHg = 3386.389;

double PascalsPer(LogPressureUnit unit)
{
    switch (unit) {
    case LogPressureUnit::Psi:
    case LogPressureUnit::PsiInHg:
        return PascalsPerPsi;
    case LogPressureUnit::Kpa:
        return 1000;
    case LogPressureUnit::Bar:
        return 100000;
    case LogPressureUnit::Mbar:
    case LogPressureUnit::Hpa:
        return 100;
    case LogPressureUnit::InHg:
        return PascalsPerInHg;
    }
    return PascalsPerPsi;
}

// "kPa (abs)", "kPa abs", "kPaA", "kPa-a", "bar rel", "psig": the unit and
// what its qualifier says.
struct Qualified {
    std::string_view Unit;
    std::optional<bool> Absolute;
};

// Suffixes are tried in table order and the first that ends the text wins; the text must be longer
// than the suffix, so "abs" alone keeps no unit. A hyphen or underscore before the suffix is
// dropped: "kPa (abs)" gives "kPa" and true, "bar_rel" gives "bar" and false.
Qualified SplitQualifier(std::string_view text)
{
    constexpr std::array<std::pair<std::string_view, bool>, 10> Suffixes = {{
        {"(abs)", true},
        {"(absolute)", true},
        {"(rel)", false},
        {"(gauge)", false},
        {"(g)", false},
        {"(a)", true},
        {"absolute", true},
        {"abs", true},
        {"rel", false},
        {"gauge", false},
    }};
    for (const auto &[suffix, absolute] : Suffixes) {
        if (text.size() > suffix.size() && EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix)) {
            std::string_view unit = TrimBlanks(text.substr(0, text.size() - suffix.size()));
            if (!unit.empty() && (unit.back() == '-' || unit.back() == '_'))
                unit.remove_suffix(1);
            return {TrimBlanks(unit), absolute};
        }
    }
    return {text, std::nullopt};
}

std::optional<LogPressureUnit> BareUnit(std::string_view unit)
{
    constexpr std::array<std::pair<std::string_view, LogPressureUnit>, 8> Names = {{
        {"psi", LogPressureUnit::Psi},
        {"kPa", LogPressureUnit::Kpa},
        {"bar", LogPressureUnit::Bar},
        {"mbar", LogPressureUnit::Mbar},
        {"hPa", LogPressureUnit::Hpa},
        {"inHg", LogPressureUnit::InHg},
        {"in Hg", LogPressureUnit::InHg},
        {"in.Hg", LogPressureUnit::InHg},
    }};
    for (const auto &[name, named] : Names)
        if (EqualsIgnoringCase(unit, name))
            return named;
    return std::nullopt;
}

} // namespace

std::optional<PressureReading> PressureUnitNamed(std::string_view unit)
{
    unit = TrimBlanks(unit);
    const Qualified qualified = SplitQualifier(unit);
    // The whole name is tried before the glued form, so "inHg" and "hPa" keep their own units
    // instead of being read as "inH" gauge or "hP" absolute.
    if (const std::optional<LogPressureUnit> bare = BareUnit(qualified.Unit))
        return PressureReading{*bare, qualified.Absolute};
    // Units with the kind glued on: psia, psig, kPaA, barA, barG.
    if (unit.size() > 1) {
        const char last = unit.back();
        const std::optional<bool> absolute = (last == 'a' || last == 'A')   ? std::optional<bool>(true)
                                             : (last == 'g' || last == 'G') ? std::optional<bool>(false)
                                                                             : std::nullopt;
        if (absolute)
            if (const std::optional<LogPressureUnit> bare = BareUnit(unit.substr(0, unit.size() - 1)))
                return PressureReading{*bare, absolute};
    }
    return std::nullopt;
}

std::string_view PressureUnitName(LogPressureUnit unit)
{
    switch (unit) {
    case LogPressureUnit::Psi:
        return "psi";
    case LogPressureUnit::Kpa:
        return "kPa";
    case LogPressureUnit::Bar:
        return "bar";
    case LogPressureUnit::Mbar:
        return "mbar";
    case LogPressureUnit::Hpa:
        return "hPa";
    case LogPressureUnit::InHg:
        return "inHg";
    case LogPressureUnit::PsiInHg:
        return "psi, inHg below zero";
    }
    return "psi";
}

namespace {

struct Choice {
    std::string_view Name;
    PressureReading Reading;
};

constexpr std::array<Choice, 13> Choices = {{
    {"psi", {LogPressureUnit::Psi, false}},
    {"psia", {LogPressureUnit::Psi, true}},
    {"kpa", {LogPressureUnit::Kpa, false}},
    {"kpa-abs", {LogPressureUnit::Kpa, true}},
    {"bar", {LogPressureUnit::Bar, false}},
    {"bar-abs", {LogPressureUnit::Bar, true}},
    {"mbar", {LogPressureUnit::Mbar, false}},
    {"mbar-abs", {LogPressureUnit::Mbar, true}},
    {"hpa", {LogPressureUnit::Hpa, false}},
    {"hpa-abs", {LogPressureUnit::Hpa, true}},
    {"inhg", {LogPressureUnit::InHg, false}},
    {"inhg-abs", {LogPressureUnit::InHg, true}},
    {"psi-inhg", {LogPressureUnit::PsiInHg, false}},
}};

} // namespace

std::optional<PressureReading> BoostUnitChoice(std::string_view choice)
{
    for (const Choice &known : Choices)
        if (EqualsIgnoringCase(TrimBlanks(choice), known.Name))
            return known.Reading;
    return std::nullopt;
}

std::string BoostUnitChoiceName(const PressureReading &reading)
{
    // An unknown Absolute counts as gauge, and a pairing that no choice has, such as PsiInHg read
    // absolute, falls back to "psi".
    for (const Choice &known : Choices)
        if (known.Reading.Unit == reading.Unit && known.Reading.Absolute == reading.Absolute.value_or(false))
            return std::string(known.Name);
    return "psi";
}

double GaugePsi(double reading, LogPressureUnit unit, bool absolute)
{
    // PsiInHg ignores absolute: positive readings are already psi, negative ones are inches of
    // mercury, so -10 becomes about -4.91 psi.
    if (unit == LogPressureUnit::PsiInHg)
        return reading >= 0 ? reading : reading * PascalsPerInHg / PascalsPerPsi;
    const double psi = unit == LogPressureUnit::Psi ? reading : reading * (PascalsPer(unit) / PascalsPerPsi);
    // Example: 200 kPa absolute is 200 × 1000 / 6894.757 ≈ 29.01 psi, less the 14.7 psi
    // atmosphere, about 14.31 psi gauge.
    return absolute ? psi - AtmospherePsi : psi;
}

bool PlausibleBoost(double gaugePsi)
{
    return gaugePsi >= LowestPlausibleBoostPsi && gaugePsi <= HighestPlausibleBoostPsi;
}

bool PlausibleRpm(double rpm)
{
    return rpm >= 0 && rpm <= HighestPlausibleRpm;
}

std::optional<double> SecondsPerTimeUnit(std::string_view unit)
{
    unit = TrimBlanks(unit);
    // The empty unit counts as seconds, so a time column without a unit is read in seconds.
    for (const std::string_view seconds : {"", "s", "sec", "secs", "second", "seconds", "sec.ms", "Sekunden"})
        if (EqualsIgnoringCase(unit, seconds))
            return 1.0;
    for (const std::string_view milliseconds : {"ms", "msec", "millisecond", "milliseconds"})
        if (EqualsIgnoringCase(unit, milliseconds))
            return 0.001;
    return std::nullopt;
}

std::optional<double> ClockSeconds(std::string_view text)
{
    double seconds = 0;
    // Each part multiplies the sum so far by 60: "12:34:56.5" gives (12 × 60 + 34) × 60 + 56.5 =
    // 45296.5.
    for (int part = 0; part < 3; ++part) {
        const std::size_t colon = part < 2 ? text.find(':') : std::string_view::npos;
        if (part < 2 && colon == std::string_view::npos)
            return std::nullopt;
        const std::string_view field = text.substr(0, colon);
        // Only digits are allowed, with a point only in the seconds, so signs are refused and a
        // fourth field fails here on its colon: "1:2:3:4" gives none. Fields need not be two
        // digits wide.
        if (field.empty() || field.find_first_not_of("0123456789.") != std::string_view::npos
            || (part < 2 && field.find('.') != std::string_view::npos))
            return std::nullopt;
        const std::optional<double> value = ParseLogNumber(field, false);
        if (!value)
            return std::nullopt;
        seconds = seconds * 60 + *value;
        if (part < 2)
            text.remove_prefix(colon + 1);
    }
    return seconds;
}
