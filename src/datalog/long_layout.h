#pragma once

#include "line_source.h"
#include "log_header.h"
#include "log_rows.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

// Logs of one reading a line, as phone OBD readers export them: a time, the
// channel's name, its value and its unit ("SECONDS";"PID";"VALUE";"UNITS").
// Told by such a header, never by the file's name. The channels are the
// names in the channel column; each RPM reading is paired with the pressure
// reading nearest to it in time, within a second (on a tie the earlier), so
// that one pressure reading may serve several RPM readings. An RPM reading
// with none that close is a skipped row; other channels' lines are no rows.

struct LongColumns {
    char Separator = ',';
    std::size_t Time = 0;
    std::size_t Channel = 0;
    std::size_t Value = 0;
    std::size_t Unit = 0;
    std::string TimeName;       // as written
    double SecondsPerTime = 1;
};

// The columns, where the line is such a header.
std::optional<LongColumns> LongLayoutOf(std::string_view line);

// The channels the lines held from index on name, in the order they first
// appear, each with the first unit it is given in: the header's names and
// units rows. Reads ahead as far as LongChannelLines lines.
inline constexpr std::size_t LongChannelLines = 5000;
HeaderLines LongHeaderLines(LineSource &lines, std::size_t from, const LongColumns &columns, std::size_t namesLine);

class LongRows : public TextLogRows {
public:
    LongRows(LineSource &lines, const LongColumns &columns, std::string rpmChannel, std::string pressureChannel);
    bool Next(LogRow &row) override;
    bool Timed() const override { return true; }
    std::string TimeColumn() const override { return columns_.TimeName; }

private:
    struct Reading {
        std::size_t Line = 0;
        double Seconds = 0; // NaN without a time
        std::optional<double> Value;
    };
    void Take(std::string_view line, std::size_t number);
    void Pair(const Reading *next);
    void PairFirst(const Reading *next);

    LongColumns columns_;
    std::string rpmChannel_;
    std::string pressureChannel_;
    bool decimalComma_;
    std::optional<Reading> previous_; // the last pressure reading
    std::deque<Reading> waiting_;     // RPM readings a later pressure may still be nearer
    std::deque<LogRow> ready_;
    bool ended_ = false;
};
