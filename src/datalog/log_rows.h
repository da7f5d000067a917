#pragma once

#include "line_source.h"
#include "log_header.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

// A log's rows one at a time, however its layout holds them: a row a line
// under a header, or a row made of readings of several lines.

struct LogRow {
    std::size_t Line = 0; // 1-based physical line, or block of a binary log
    // None where the row has no number there (the row is then skipped).
    std::optional<double> Rpm;
    std::optional<double> Pressure;
    double Seconds = std::numeric_limits<double>::quiet_NaN(); // NaN without a time
};

class LogRowSource {
public:
    virtual ~LogRowSource() = default;
    // The next row; false after the last, or when the input broke off.
    virtual bool Next(LogRow &row) = 0;
    // Whether rows carry a time, and the column it came from.
    virtual bool Timed() const = 0;
    virtual std::string TimeColumn() const = 0;
    // Where the input broke off (a read error, not its end): the first line
    // not read whole; none while it has not.
    virtual std::optional<std::size_t> BrokeOffAt() const = 0;
};

// The rows of a text log, whose lines a LineSource serves.
class TextLogRows : public LogRowSource {
public:
    std::optional<std::size_t> BrokeOffAt() const override
    {
        return lines_.Reader().Failed() ? std::optional<std::size_t>(lines_.Reader().LineNumber() + 1) : std::nullopt;
    }

protected:
    explicit TextLogRows(LineSource &lines) : lines_(lines) {}
    LineSource &lines_;
};

// A row a line, under the header's columns; a line too long or without both
// numbers is a row without them.
class WideRows : public TextLogRows {
public:
    WideRows(LineSource &lines, const LogHeader &header);
    bool Next(LogRow &row) override;
    bool Timed() const override { return secondsPerTime_.has_value(); }
    std::string TimeColumn() const override { return Timed() ? header_.Columns[header_.Time] : std::string(); }

private:
    const LogHeader &header_;
    bool decimalComma_;
    std::optional<double> secondsPerTime_;
};

// A time cell: a number in the unit given, or a time of day.
std::optional<double> SecondsIn(std::string_view cell, bool decimalComma, double secondsPerUnit);
