#pragma once

#include "cli_options.h"

#include "datalog/pull_file.h"

// Reads the pull --pull names, with the columns --rpm-column and
// --boost-column name: the file, or standard input for "-". Its messages
// name the file as given, or "standard input".
PullFileResult ReadPullSource(const PullOptions &options);
// The same, handing the rows on to sink as they are read.
PullFileResult ReadPullSource(const PullOptions &options, PullRowSink &sink);

// Why a pull file was refused, and the options that would read it:
// "--pull: run.csv: ...; name the columns with --rpm-column NAME and
// --boost-column NAME".
QString PullSourceError(const PullFileResult &refused);
