#pragma once

#include "line_error.h"
#include "line_reader.h"
#include "log_header.h"
#include "pull_file.h"

#include <optional>

// Reads what follows a log's header into file: a units row if there is one,
// then the data rows, skipping and counting those without an RPM and a
// pressure. Fills the rows, the times and the summary's counts, unit and
// time; none when all went well.
std::optional<LineError> ReadDatalogRows(LineReader &lines, const LogHeader &header, PullFile &file);
