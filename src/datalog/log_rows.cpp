/*
 * Turns each line of a header-led log into a LogRow: WideRows skips blank lines, picks the RPM,
 * pressure and time cells by the header's column indexes and reads them as numbers, the time
 * scaled to seconds or read as a clock time.
 */
#include "log_rows.h"

#include "csv_cells.h"
#include "log_number.h"
#include "log_units.h"

#include <algorithm>

namespace {

// A row's cells under the columns read; empty where the row is short.
struct RowCells {
    Cell Rpm;
    Cell Pressure;
    Cell Time;
};

RowCells CellsUnder(std::string_view line, const LogHeader &header)
{
    RowCells row;
    // A missing time column counts as 0 so it cannot set the bound, and no cell past the furthest
    // wanted column is split off.
    const std::size_t last = std::max({header.Rpm, header.Pressure, header.Time == NoColumn ? 0 : header.Time});
    CellCursor cursor(line, header.Lines.Separator);
    Cell cell;
    for (std::size_t i = 0; i <= last && cursor.Next(cell); ++i) {
        if (i == header.Rpm)
            row.Rpm = cell;
        if (i == header.Pressure)
            row.Pressure = cell;
        if (i == header.Time)
            row.Time = cell;
    }
    return row;
}

} // namespace

std::optional<double> SecondsIn(std::string_view cell, bool decimalComma, double secondsPerUnit)
{
    if (const std::optional<double> number = ParseLogNumber(cell, decimalComma))
        return *number * secondsPerUnit;
    return ClockSeconds(cell);
}

WideRows::WideRows(LineSource &lines, const LogHeader &header)
    : TextLogRows(lines), header_(header), decimalComma_(header.Lines.Separator != ',')
{
    if (header.Time != NoColumn)
        secondsPerTime_ = SecondsPerTimeUnit(header.UnitOfColumn(header.Time));
}

bool WideRows::Next(LogRow &row)
{
    PhysicalLine line;
    while (lines_.Next(line)) {
        if (!line.TooLong && IsBlankLine(line.Text, header_.Lines.Separator))
            continue;
        row = {};
        row.Line = line.Number;
        // A line too long to hold still yields a row, with its line number and no numbers.
        if (line.TooLong)
            return true;
        const RowCells cells = CellsUnder(line.Text, header_);
        row.Rpm = ParseLogNumber(cells.Rpm.Text, decimalComma_);
        row.Pressure = ParseLogNumber(cells.Pressure.Text, decimalComma_);
        if (secondsPerTime_)
            row.Seconds = SecondsIn(cells.Time.Text, decimalComma_, *secondsPerTime_)
                              .value_or(std::numeric_limits<double>::quiet_NaN());
        return true;
    }
    return false;
}
