#pragma once

#include <string_view>

// What a header cell names. Its name is its text without a trailing unit in
// parentheses or square brackets: "Engine Speed (rpm)" is named
// "Engine Speed" with unit "rpm", "RPM [1/min]" is named "RPM".

struct ColumnLabel {
    std::string_view Name;
    std::string_view Unit; // empty without one
};

ColumnLabel LabelOf(std::string_view cell);

// A units row's cell may hold its unit in brackets too: "[kPa]" is "kPa".
std::string_view UnitOf(std::string_view unitsRowCell);

// A name containing "rpm" or "engine speed", or a unit "rpm" or "1/min".
bool IsRpmColumn(const ColumnLabel &label);

enum class PressureKind { None, Gauge, Absolute };

// By name alone: a gauge pressure contains "boost", or "pressure" with
// "relative" or "gauge"; an absolute one contains "pressure" with
// "absolute" or "manifold", or is "map". The unit may overrule it.
PressureKind PressureKindByName(std::string_view name);

// A name "offset" or beginning with "time".
bool IsTimeColumn(const ColumnLabel &label);
