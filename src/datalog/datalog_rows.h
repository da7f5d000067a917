#pragma once

#include "line_error.h"
#include "log_header.h"
#include "log_rows.h"
#include "pull_file.h"
#include "pull_row_sink.h"

#include <optional>

// Reads a log's rows, handing them on to sink: skips and counts those
// without an RPM and a pressure, and apart those beyond a real engine's
// readings. Settles the pressure's unit (the option's, the file's, else the
// name's own; where the values must decide, the rows wait for them) and
// fills the summary's counts, unit and time; none when all went well.
std::optional<LineError> ReadDatalogRows(LogRowSource &rows, const LogHeader &header, const PullFileOptions &options,
                                         PullFileSummary &summary, PullRowSink &sink);
