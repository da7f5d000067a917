#include "datalog_rows.h"

#include "column_roles.h"
#include "csv_cells.h"
#include "log_number.h"
#include "log_units.h"
#include "utf8_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A row's cells under the columns read; empty where the row is short.
struct RowCells {
    Cell Rpm;
    Cell Pressure;
    Cell Time;
};

// How the columns' readings are taken, their units settled.
struct Reading {
    bool DecimalComma = false;
    PressureUnit Unit = PressureUnit::Psi;
    bool Absolute = false;
    std::optional<double> SecondsPerTime; // none: no time is kept
};

RowCells CellsUnder(std::string_view line, const LogHeader &header)
{
    RowCells row;
    const std::size_t last = std::max({header.Rpm, header.Pressure, header.Time == NoColumn ? 0 : header.Time});
    CellCursor cursor(line, header.Separator);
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

std::optional<double> NumberIn(const Cell &cell, const Reading &reading)
{
    return ParseLogNumber(cell.Text, reading.DecimalComma);
}

std::string UnitsRowUnit(const Cell &cell)
{
    const std::string text = CellText(cell);
    return ValidUtf8(UnitOf(text));
}

// A column's unit: from its header cell, else from the units row if there
// is one; the line it was written on beside it.
std::string UnitOfColumn(const LogHeader &header, std::size_t column, const Cell *unitsRowCell,
                         std::size_t unitsRowLine, std::size_t &line)
{
    line = header.Line;
    std::string unit(LabelOf(header.Cells[column]).Unit);
    if (unit.empty() && unitsRowCell) {
        unit = UnitsRowUnit(*unitsRowCell);
        line = unitsRowLine;
    }
    return unit;
}

std::optional<LineError> SettleUnits(const LogHeader &header, const RowCells *unitsRow, std::size_t unitsRowLine,
                                     Reading &reading, PullFileSummary &summary)
{
    std::size_t line = 0;
    std::string unit =
        UnitOfColumn(header, header.Pressure, unitsRow ? &unitsRow->Pressure : nullptr, unitsRowLine, line);
    reading.Absolute = header.AbsoluteByName;
    if (unit.empty())
        unit = reading.Absolute ? "kPa" : "psi";
    const std::optional<PressureUnit> named = PressureUnitNamed(unit);
    if (!named)
        return LineError{line,
                         "unknown pressure unit \"" + unit + "\" (known: " + std::string(KnownPressureUnits) + ")"};
    reading.Unit = *named;
    reading.Absolute = AbsoluteByUnit(*named).value_or(reading.Absolute);
    summary.BoostUnit = unit;
    summary.Absolute = reading.Absolute;
    if (header.Time != NoColumn)
        reading.SecondsPerTime = SecondsPerTimeUnit(
            UnitOfColumn(header, header.Time, unitsRow ? &unitsRow->Time : nullptr, unitsRowLine, line));
    return std::nullopt;
}

// Keeps the row; false when it has no RPM or pressure to keep.
bool Keep(const RowCells &cells, const Reading &reading, PullFile &file)
{
    const std::optional<double> rpm = NumberIn(cells.Rpm, reading);
    const std::optional<double> pressure = NumberIn(cells.Pressure, reading);
    if (!rpm || !pressure)
        return false;
    const double boost = GaugePsi(*pressure, reading.Unit, reading.Absolute);
    if (!std::isfinite(boost))
        return false;
    file.Rows.push_back({*rpm, boost});
    if (reading.SecondsPerTime) {
        const std::optional<double> time = NumberIn(cells.Time, reading);
        file.TimesSeconds.push_back(time ? *time * *reading.SecondsPerTime
                                         : std::numeric_limits<double>::quiet_NaN());
    }
    return true;
}

void Skip(std::size_t line, PullFileSummary &summary)
{
    ++summary.RowsSkipped;
    if (summary.SkippedLines.size() < SkippedLinesKept)
        summary.SkippedLines.push_back(line);
}

} // namespace

std::optional<LineError> ReadDatalogRows(LineReader &lines, const LogHeader &header, PullFile &file)
{
    Reading reading;
    reading.DecimalComma = header.Separator != ',';
    bool unitsSettled = false;
    PhysicalLine line;
    while (lines.Next(line)) {
        if (!line.TooLong && IsBlankLine(line.Text, header.Separator))
            continue;
        RowCells cells;
        if (!line.TooLong)
            cells = CellsUnder(line.Text, header);
        if (!unitsSettled) {
            unitsSettled = true;
            const bool unitsRow = !line.TooLong && !NumberIn(cells.Rpm, reading) && !NumberIn(cells.Pressure, reading);
            if (auto error = SettleUnits(header, unitsRow ? &cells : nullptr, line.Number, reading, file.Summary))
                return error;
            if (unitsRow)
                continue;
        }
        if (line.TooLong || !Keep(cells, reading, file))
            Skip(line.Number, file.Summary);
    }
    if (!unitsSettled)
        if (auto error = SettleUnits(header, nullptr, 0, reading, file.Summary))
            return error;
    if (lines.Failed())
        return LineError{lines.LineNumber() + 1, "cannot be read from this line on"};
    if (file.Rows.empty())
        return LineError{header.Line, "no data rows below the header"};
    file.Summary.RowsRead = file.Rows.size();
    file.Summary.HasTime = std::any_of(file.TimesSeconds.begin(), file.TimesSeconds.end(),
                                       [](double seconds) { return !std::isnan(seconds); });
    if (!file.Summary.HasTime)
        file.TimesSeconds.clear();
    return std::nullopt;
}
