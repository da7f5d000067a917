/*
 * Reads rpm,boost text rows from a LineSource into a PullRowSink, with boost converted to gauge
 * psi. FieldsOf splits a line on commas and parses the first two fields. PlainRows keeps the state
 * across lines, namely whether a line was seen and where a header was, and counts rows read or
 * implausible in the caller's summary. ReadPlainRows drives it over each non-blank line and ends
 * with Finish, while IsPlainRowsHeader lets the caller recognise a named header above such rows.
 */
#include "plain_rows.h"

#include "ascii_case.h"
#include "csv_cells.h"
#include "log_number.h"
#include "log_units.h"

#include <array>
#include <limits>

namespace {

// Only the first two fields' numbers are kept; Count and AnyNumber cover every field.
struct PlainFields {
    std::array<std::optional<double>, 2> Numbers;
    std::size_t Count = 0;
    bool AnyNumber = false;
};

PlainFields FieldsOf(std::string_view line)
{
    PlainFields fields;
    // Splits on each comma, with no quoting; a line without a comma is one field. For example
    // "3000, 7.5" gives Count 2 with 3000 and 7.5, and "a,b,c" gives Count 3 with AnyNumber false.
    while (true) {
        const std::size_t comma = line.find(',');
        const std::optional<double> number = ParseLogNumber(TrimBlanks(line.substr(0, comma)), false);
        if (fields.Count < fields.Numbers.size())
            fields.Numbers[fields.Count] = number;
        fields.AnyNumber = fields.AnyNumber || number.has_value();
        ++fields.Count;
        if (comma == std::string_view::npos)
            return fields;
        line.remove_prefix(comma + 1);
    }
}

class PlainRows {
public:
    // Boost is read as gauge psi unless the options name a unit.
    PlainRows(PullFileSummary &summary, const PullFileOptions &options, PullRowSink &sink)
        : summary_(summary), sink_(sink),
          unit_(options.BoostUnit.value_or(PressureReading{LogPressureUnit::Psi, false}))
    {
    }

    std::optional<LineError> Read(std::string_view text, std::size_t number, bool tooLong)
    {
        if (tooLong)
            return LineError{number, "the line is longer than " + std::to_string(LogLineCapacity) + " bytes"};
        const PlainFields fields = FieldsOf(text);
        const bool first = !seenLine_;
        seenLine_ = true;
        // Only the very first line may be a header, and only when none of its fields is a number.
        if (first && !fields.AnyNumber) {
            headerLine_ = number;
            return std::nullopt;
        }
        if (fields.Count != 2 || !fields.Numbers[0] || !fields.Numbers[1]) {
            std::string what = "expected two numbers \"rpm,boost\"";
            // Where no row was read yet, the file may be a log whose header
            // was not recognised.
            if (summary_.RowsRead == 0)
                what += ", or a header with an RPM and a pressure column in the first "
                        + std::to_string(HeaderSearchLines) + " non-blank lines";
            return LineError{number, what};
        }
        const double rpm = *fields.Numbers[0];
        const double boost = GaugePsi(*fields.Numbers[1], unit_.Unit, unit_.Absolute.value_or(false));
        if (!PlausibleRpm(rpm) || !PlausibleBoost(boost)) {
            ++summary_.RowsImplausible;
            // Every implausible row is counted, but only the first SkippedLinesKept line numbers
            // are kept.
            if (summary_.ImplausibleLines.size() < SkippedLinesKept)
                summary_.ImplausibleLines.push_back(number);
            return std::nullopt;
        }
        // Plain rows carry no time, so each gets NaN seconds.
        sink_.Take({rpm, boost}, std::numeric_limits<double>::quiet_NaN(), number);
        ++summary_.RowsRead;
        return std::nullopt;
    }

    std::optional<LineError> Finish(const LineReader &lines) const
    {
        if (lines.Failed())
            return LineError{lines.LineNumber() + 1, "cannot be read from this line on"};
        if (summary_.RowsRead == 0 && summary_.RowsImplausible > 0)
            return LineError{headerLine_,
                             "every row is beyond what an engine gives ("
                                 + std::to_string(summary_.RowsImplausible)
                                 + " implausible samples): the pressure's unit may not be the one read",
                             LineError::Fix::Unit};
        if (summary_.RowsRead == 0)
            return LineError{headerLine_, headerLine_ ? "no data rows below the header" : "no data rows"};
        return std::nullopt;
    }

private:
    PullFileSummary &summary_;
    PullRowSink &sink_;
    PressureReading unit_;
    bool seenLine_ = false;
    std::size_t headerLine_ = 0;
};

} // namespace

std::optional<LineError> ReadPlainRows(LineSource &lines, const PullFileOptions &options, PullFileSummary &summary,
                                       PullRowSink &sink)
{
    PlainRows rows(summary, options, sink);
    sink.Begin(false);
    // Replays the held lines from the first one, since the caller has read some ahead.
    lines.ServeFrom(0);
    PhysicalLine line;
    while (lines.Next(line)) {
        // A too-long line is never skipped as blank, so Read reports it.
        if (!line.TooLong && IsBlankLine(line.Text, ','))
            continue;
        if (auto error = rows.Read(line.Text, line.Number, line.TooLong))
            return error;
    }
    if (options.BoostUnit) {
        summary.BoostUnit = std::string(PressureUnitName(options.BoostUnit->Unit));
        summary.BoostUnitGiven = true;
        summary.Absolute = options.BoostUnit->Absolute.value_or(false);
    }
    return rows.Finish(lines.Reader());
}

bool IsPlainRowsHeader(std::string_view line, std::string_view next)
{
    // The second name is everything after the first comma, so a third column fails the match.
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos || !EqualsIgnoringCase(TrimBlanks(line.substr(0, comma)), "rpm")
        || !EqualsIgnoringCase(TrimBlanks(line.substr(comma + 1)), "boost"))
        return false;
    const PlainFields row = FieldsOf(next);
    return row.Count == 2 && row.Numbers[0] && row.Numbers[1];
}
