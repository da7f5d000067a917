#pragma once

#include "cli_options.h"

#include "datalog/pull_file.h"
#include "setup/setup.h"

#include <optional>

// The set-up a run used, for --save-setup: its figures, the checks it made
// and their inputs after every option, and from --setup's file whatever no
// option overrides (the name, notes, display units, seller labels, the pull
// kept for comparison, keys of other versions). `pull` is the pull read,
// for a run that checks one.
Setup SetupOfRun(const CliOptions &options, const std::optional<PullFile> &pull);
