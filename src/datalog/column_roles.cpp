#include "column_roles.h"

#include "ascii_case.h"
#include "csv_cells.h"

namespace {

// The text inside a pair of brackets that ends the text, and what stands
// before it; false when it does not end so.
bool SplitTrailingUnit(std::string_view text, std::string_view &before, std::string_view &unit)
{
    if (text.empty())
        return false;
    const char close = text.back();
    const char open = close == ')' ? '(' : close == ']' ? '[' : '\0';
    if (open == '\0')
        return false;
    const std::size_t start = text.rfind(open);
    if (start == std::string_view::npos)
        return false;
    before = TrimBlanks(text.substr(0, start));
    unit = TrimBlanks(text.substr(start + 1, text.size() - start - 2));
    return true;
}

} // namespace

ColumnLabel LabelOf(std::string_view cell)
{
    ColumnLabel label{cell, {}};
    SplitTrailingUnit(cell, label.Name, label.Unit);
    return label;
}

std::string_view UnitOf(std::string_view unitsRowCell)
{
    std::string_view before;
    std::string_view unit;
    if (SplitTrailingUnit(unitsRowCell, before, unit) && before.empty())
        return unit;
    return unitsRowCell;
}

bool IsRpmColumn(const ColumnLabel &label)
{
    return ContainsIgnoringCase(label.Name, "rpm") || ContainsIgnoringCase(label.Name, "engine speed")
        || EqualsIgnoringCase(label.Unit, "rpm") || EqualsIgnoringCase(label.Unit, "1/min");
}

PressureKind PressureKindByName(std::string_view name)
{
    const bool pressure = ContainsIgnoringCase(name, "pressure");
    if (ContainsIgnoringCase(name, "boost")
        || (pressure && (ContainsIgnoringCase(name, "relative") || ContainsIgnoringCase(name, "gauge"))))
        return PressureKind::Gauge;
    if ((pressure && (ContainsIgnoringCase(name, "absolute") || ContainsIgnoringCase(name, "manifold")))
        || EqualsIgnoringCase(name, "map"))
        return PressureKind::Absolute;
    return PressureKind::None;
}

bool IsTimeColumn(const ColumnLabel &label)
{
    return EqualsIgnoringCase(label.Name, "offset") || StartsWithIgnoringCase(label.Name, "time");
}
