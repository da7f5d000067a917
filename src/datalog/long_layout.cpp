/*
 * Reads logs that hold one reading a line. LongLayoutOf finds the time, channel, value and unit
 * columns in a header line, and LongHeaderLines scans the held lines ahead for the channel names
 * and their units. LongRows then reads the lines in order, keeping the last pressure reading and a
 * queue of RPM readings still waiting, and turns each RPM reading into a row once its nearest
 * pressure reading is settled. Rows leave through a second queue, so one input line may yield no
 * rows or several.
 */
#include "long_layout.h"

#include "ascii_case.h"
#include "column_roles.h"
#include "csv_cells.h"
#include "log_number.h"
#include "log_units.h"
#include "utf8_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

// A reading this far from an RPM reading in time is no longer its.
constexpr double MostSecondsApart = 1.0;

bool NamedAny(std::string_view cell, std::initializer_list<std::string_view> names)
{
    return std::any_of(names.begin(), names.end(),
                       [cell](std::string_view name) { return EqualsIgnoringCase(TrimBlanks(cell), name); });
}

// Returns an empty string where the line has fewer than index + 1 cells.
std::string CellAt(std::string_view line, char separator, std::size_t index)
{
    CellCursor cursor(line, separator);
    Cell cell;
    for (std::size_t i = 0; cursor.Next(cell); ++i)
        if (i == index)
            return ValidUtf8(CellText(cell));
    return {};
}

} // namespace

std::optional<LongColumns> LongLayoutOf(std::string_view line)
{
    LongColumns columns;
    columns.Separator = ChooseSeparator(line);
    const std::vector<std::string> cells = CellsOf(line, columns.Separator, MostHeaderColumns);
    std::size_t time = NoColumn;
    std::size_t channel = NoColumn;
    std::size_t value = NoColumn;
    std::size_t unit = NoColumn;
    // Each cell takes at most one role, tried as channel, value, unit, then time, and the first
    // cell named for a role keeps it; a time column counts only with a unit SecondsPerTimeUnit
    // knows.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const ColumnLabel label = LabelOf(cells[i]);
        if (channel == NoColumn && NamedAny(label.Name, {"PID", "Name", "Sensor", "Channel", "Parameter", "Kanal"}))
            channel = i;
        else if (value == NoColumn && NamedAny(label.Name, {"Value", "Wert", "Valeur", "Valor"}))
            value = i;
        else if (unit == NoColumn && NamedAny(label.Name, {"Units", "Unit", "Einheit", "Unité", "Unidad"}))
            unit = i;
        else if (time == NoColumn && IsTimeColumn({label.Name, {}, label.Unit, std::nullopt})
                 && SecondsPerTimeUnit(label.Unit)) {
            time = i;
            columns.TimeName = cells[i];
            columns.SecondsPerTime = *SecondsPerTimeUnit(label.Unit);
        }
    }
    if (time == NoColumn || channel == NoColumn || value == NoColumn || unit == NoColumn)
        return std::nullopt;
    columns.Time = time;
    columns.Channel = channel;
    columns.Value = value;
    columns.Unit = unit;
    return columns;
}

HeaderLines LongHeaderLines(LineSource &lines, std::size_t from, const LongColumns &columns, std::size_t namesLine)
{
    // Reads ahead until LongChannelLines lines past from are held or the input ends.
    while (lines.Held().size() < from + LongChannelLines && lines.ReadAhead()) {
    }
    HeaderLines header;
    header.Layout = "long";
    header.NamesLine = namesLine;
    header.Separator = columns.Separator;
    for (std::size_t i = from; i < lines.Held().size(); ++i) {
        const auto &line = lines.Held()[i];
        if (line.TooLong || IsBlankLine(line.Text, columns.Separator))
            continue;
        std::string channel = CellAt(line.Text, columns.Separator, columns.Channel);
        if (channel.empty())
            continue;
        const auto known = std::find(header.Names.begin(), header.Names.end(), channel);
        std::string unit = CellAt(line.Text, columns.Separator, columns.Unit);
        // New channels keep first-seen order up to MostHeaderColumns, and later ones are dropped;
        // a channel first seen with an empty unit takes the first non-empty unit given later.
        if (known == header.Names.end()) {
            if (header.Names.size() == MostHeaderColumns)
                continue;
            header.Names.push_back(std::move(channel));
            header.Units.push_back(std::move(unit));
        } else if (std::string &first = header.Units[static_cast<std::size_t>(known - header.Names.begin())];
                   first.empty()) {
            first = std::move(unit);
        }
    }
    return header;
}

LongRows::LongRows(LineSource &lines, const LongColumns &columns, std::string rpmChannel, std::string pressureChannel)
    : TextLogRows(lines), columns_(columns), rpmChannel_(std::move(rpmChannel)),
      pressureChannel_(std::move(pressureChannel)), decimalComma_(columns.Separator != ',')
{
}

// Pairs the first RPM reading waiting with the nearer of the last pressure
// reading and the next one (none where no later one is to come).
void LongRows::PairFirst(const Reading *next)
{
    const Reading rpm = waiting_.front();
    waiting_.pop_front();
    LogRow row;
    row.Line = rpm.Line;
    row.Seconds = rpm.Seconds;
    row.Rpm = rpm.Value;
    // An RPM reading without a time cannot be placed, so it becomes a row with no pressure.
    if (std::isnan(rpm.Seconds)) {
        ready_.push_back(row);
        return;
    }
    constexpr double Far = std::numeric_limits<double>::infinity();
    const double before = previous_ ? std::abs(rpm.Seconds - previous_->Seconds) : Far;
    const double after = next ? std::abs(next->Seconds - rpm.Seconds) : Far;
    // Ties go to the earlier reading. Example: RPM at 10.3 s, previous pressure at 10.0 s, next at
    // 10.5 s: 0.3 against 0.2, so the next one's value is taken; with both more than a second
    // apart the row has no pressure.
    if (before <= after && before <= MostSecondsApart)
        row.Pressure = previous_->Value;
    else if (after < before && after <= MostSecondsApart)
        row.Pressure = next->Value;
    ready_.push_back(row);
}

void LongRows::Pair(const Reading *next)
{
    while (!waiting_.empty())
        PairFirst(next);
}

void LongRows::Take(std::string_view line, std::size_t number)
{
    const std::string channel = CellAt(line, columns_.Separator, columns_.Channel);
    const bool rpm = channel == rpmChannel_;
    const bool pressure = channel == pressureChannel_;
    Reading reading;
    reading.Line = number;
    reading.Seconds = SecondsIn(CellAt(line, columns_.Separator, columns_.Time), decimalComma_, columns_.SecondsPerTime)
                          .value_or(std::numeric_limits<double>::quiet_NaN());
    // No later pressure reading can be near enough to those this far behind.
    if (!std::isnan(reading.Seconds))
        while (!waiting_.empty() && reading.Seconds - waiting_.front().Seconds > MostSecondsApart)
            PairFirst(nullptr);
    // Other channels' lines serve only the flush above.
    if (!rpm && !pressure)
        return;
    reading.Value = ParseLogNumber(TrimBlanks(CellAt(line, columns_.Separator, columns_.Value)), decimalComma_);
    // An RPM reading waits even without a value; its row then has no RPM.
    if (rpm) {
        waiting_.push_back(reading);
    } else if (reading.Value && !std::isnan(reading.Seconds)) {
        // All waiting RPM readings came after the previous pressure line and before this one, so
        // each is paired now; a pressure reading without a value or a time neither pairs nor
        // replaces the previous one.
        Pair(&reading);
        previous_ = reading;
    }
}

bool LongRows::Next(LogRow &row)
{
    while (ready_.empty()) {
        if (ended_)
            return false;
        PhysicalLine line;
        if (!lines_.Next(line)) {
            // At the end no pressure reading is to come, so what waits is paired with the previous
            // one alone; ended_ keeps the source from being read again.
            ended_ = true;
            Pair(nullptr);
            continue;
        }
        if (!line.TooLong && !IsBlankLine(line.Text, columns_.Separator))
            Take(line.Text, line.Number);
    }
    row = ready_.front();
    ready_.pop_front();
    return true;
}
