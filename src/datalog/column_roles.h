#pragma once

#include "log_units.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a header cell names, and how strongly it names the engine speed, the
// manifold pressure or the time. Loggers put channels that merely mention
// "rpm" or "boost" (a target, a duty, a limit, another shaft's speed) beside
// the measured ones, so columns are scored rather than matched: the measured
// value's own names and units score highest, and names that say target,
// desired, duty, limit and the like never score.

// "Engine Speed (rpm)" is named "Engine Speed" with unit "rpm"; "RPM
// [1/min]" is named "RPM"; "Boost pressure bar" and "map_kpa", whose last
// word is a pressure's unit, are named "Boost pressure" and "map". Trailing brackets that hold no unit are taken
// apart: "(SAE)", "(Avg)", "(Raw)" and the like are dropped, "(abs)" and
// "(rel)" say whether the pressure is absolute. "Boost (rel) (bar)" is
// named "Boost", unit "bar", gauge.
struct ColumnLabel {
    std::string_view Name;
    std::string_view Unit;        // empty without one
    std::optional<bool> Absolute; // from a qualifier in brackets
};

ColumnLabel LabelOf(std::string_view cell);

// A units row's cell may hold its unit in brackets too: "[kPa]" is "kPa".
std::string_view UnitOf(std::string_view unitsRowCell);

// Everything a header says of one column: its name, an alias from a second
// names row (ME7Logger's "EngineSpeed" under "nmot_w") and its unit from
// the cell's brackets or a units row.
struct ColumnTexts {
    std::string_view Name;
    std::string_view Alias;
    std::string_view Unit;
    std::optional<bool> Absolute;
};

// 0 when the column is no candidate; higher is more certainly the measured
// engine speed.
int RpmScore(const ColumnTexts &column);

// 0 when the column is no candidate; higher is more certainly the measured
// manifold pressure, absolute ones above gauge ones.
int PressureScore(const ColumnTexts &column);

// What a pressure column's name and alias say of its readings, where its
// unit does not: a qualifier first ("abs", "absolute", "(a)"; "rel",
// "relative", "gauge", "(g)", MGP), then the name's meaning. MAP, a
// manifold or intake air pressure (IAP), "absolute" with a pressure word,
// German ECUs' "Saugrohrdruck" and "Ladedruck", ME7's pressure variables
// and their aliases, and a pressure named nothing more are absolute; boost
// is gauge. An absolute name beats a boost word anywhere in the name or
// the alias.
struct PressureMeaning {
    std::optional<bool> Absolute; // none: the name says neither
    bool Qualified = false;       // a qualifier said it, not the name's meaning
    // The unit such a channel is logged in: kPa for a manifold pressure,
    // mbar for German ECUs' and ME7's, psi for a boost gauge.
    LogPressureUnit OwnUnit = LogPressureUnit::Psi;
};

PressureMeaning PressureMeaningOf(const ColumnTexts &column);

// A name that says time ("Time", "Zeit", "Offset", "TimeStamp"; not
// "Timer 1"), or a time unit with no name against it.
bool IsTimeColumn(const ColumnTexts &column);

// A cell of a units row that is a unit: pressure, engine speed, time, %,
// temperatures and the like.
bool LooksLikeUnit(std::string_view cell);

// The unit of an engine speed: rpm, 1/min, /min, U/min, min-1, tr/min.
bool IsRpmUnit(std::string_view unit);
