#include "log_header.h"

#include "ascii_case.h"
#include "column_roles.h"
#include "csv_cells.h"
#include "utf8_text.h"

namespace {

std::vector<std::string> CellsOf(std::string_view line, char separator)
{
    std::vector<std::string> cells;
    CellCursor cursor(line, separator);
    Cell cell;
    while (cursor.Next(cell))
        cells.push_back(ValidUtf8(CellText(cell)));
    return cells;
}

// The cell as written, an exact match first; NoColumn when there is none.
std::size_t Named(const std::vector<std::string> &cells, std::string_view name)
{
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == name)
            return i;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (EqualsIgnoringCase(cells[i], name))
            return i;
    return NoColumn;
}

template <typename Test>
std::size_t First(const std::vector<ColumnLabel> &labels, Test test)
{
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (test(i, labels[i]))
            return i;
    return NoColumn;
}

std::size_t FirstPressure(const std::vector<ColumnLabel> &labels, std::size_t rpm)
{
    const auto ofKind = [rpm](PressureKind kind) {
        return [rpm, kind](std::size_t i, const ColumnLabel &label) {
            return i != rpm && PressureKindByName(label.Name) == kind;
        };
    };
    const std::size_t gauge = First(labels, ofKind(PressureKind::Gauge));
    return gauge != NoColumn ? gauge : First(labels, ofKind(PressureKind::Absolute));
}

} // namespace

std::optional<LogHeader> ReadHeader(std::string_view line, std::size_t number, const PullFileOptions &options,
                                    NamedColumnsSeen &seen)
{
    LogHeader header;
    header.Line = number;
    header.Separator = ChooseSeparator(line);
    header.Cells = CellsOf(line, header.Separator);
    std::vector<ColumnLabel> labels;
    labels.reserve(header.Cells.size());
    for (const std::string &cell : header.Cells)
        labels.push_back(LabelOf(cell));

    const std::string_view rpmName = TrimBlanks(options.RpmColumn);
    const std::string_view boostName = TrimBlanks(options.BoostColumn);
    const std::size_t rpmCandidate = First(labels, [](std::size_t, const ColumnLabel &label) {
        return IsRpmColumn(label);
    });
    const std::size_t rpmNamed = rpmName.empty() ? NoColumn : Named(header.Cells, rpmName);
    header.Rpm = rpmName.empty() ? rpmCandidate : rpmNamed;
    const std::size_t pressureCandidate = FirstPressure(labels, header.Rpm != NoColumn ? header.Rpm : rpmCandidate);
    const std::size_t boostNamed = boostName.empty() ? NoColumn : Named(header.Cells, boostName);
    header.Pressure = boostName.empty() ? pressureCandidate : boostNamed;
    seen.Rpm = seen.Rpm || rpmNamed != NoColumn;
    seen.Boost = seen.Boost || boostNamed != NoColumn;
    if ((rpmNamed == NoColumn && rpmCandidate == NoColumn) || (boostNamed == NoColumn && pressureCandidate == NoColumn))
        return std::nullopt;

    if (header.Pressure != NoColumn)
        header.AbsoluteByName = PressureKindByName(labels[header.Pressure].Name) == PressureKind::Absolute;
    header.Time = First(labels, [](std::size_t, const ColumnLabel &label) { return IsTimeColumn(label); });
    return header;
}
