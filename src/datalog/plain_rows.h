#pragma once

#include "line_error.h"
#include "line_reader.h"
#include "pull_file.h"

#include <optional>
#include <string>
#include <vector>

// A non-blank line examined for a log's header, kept to be read again as a
// plain row when there is no header.
struct ExaminedLine {
    std::string Text;
    std::size_t Number = 0;
    bool TooLong = false;
};

// Reads plain "rpm,boost" rows in gauge psi, C notation: the lines examined
// first, then the rest. The first line is a header when none of its fields
// is a number; any other line that is not two numbers is an error. None
// when all went well.
std::optional<LineError> ReadPlainRows(const std::vector<ExaminedLine> &examined, LineReader &rest, PullFile &file);
