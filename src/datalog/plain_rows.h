#pragma once

#include "line_error.h"
#include "line_source.h"
#include "pull_file.h"
#include "pull_row_sink.h"

#include <optional>
#include <string_view>

// Reads plain "rpm,boost" rows, C notation, in gauge psi or the unit the
// options give, every line lines serves from the first held one on. The
// first line is a header when none of its fields is a number; any other
// line that is not two numbers is an error; a row beyond what an engine
// gives is skipped and counted. The rows are handed on to sink. None when
// all went well.
std::optional<LineError> ReadPlainRows(LineSource &lines, const PullFileOptions &options, PullFileSummary &summary,
                                       PullRowSink &sink);

// The header plain rows may have: exactly "rpm" and "boost", any case, no
// unit, over a row of two numbers. The rows are then plain rows, exactly as
// without it.
bool IsPlainRowsHeader(std::string_view line, std::string_view next);
