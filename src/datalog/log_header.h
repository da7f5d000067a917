#pragma once

#include "pull_file.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Finding a log's header among its first lines, and what its columns are.

inline constexpr std::size_t NoColumn = static_cast<std::size_t>(-1);

struct LogHeader {
    std::size_t Line = 0;
    char Separator = ',';
    std::vector<std::string> Cells; // as written: unquoted, trimmed, valid UTF-8
    std::size_t Rpm = NoColumn;      // NoColumn when the column asked for is missing
    std::size_t Pressure = NoColumn; // likewise
    bool AbsoluteByName = false;     // the unit may overrule it
    std::size_t Time = NoColumn;
};

// Whether any line examined held the columns the options name, to say why
// no header was found.
struct NamedColumnsSeen {
    bool Rpm = false;
    bool Boost = false;
};

// The line read as the header: none when it lacks an RPM column or a
// pressure column, where a column the options name stands in for the
// candidate of its kind. The header returned may still lack a column the
// options name, beside a candidate.
std::optional<LogHeader> ReadHeader(std::string_view line, std::size_t number, const PullFileOptions &options,
                                    NamedColumnsSeen &seen);
