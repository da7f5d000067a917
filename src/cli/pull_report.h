#pragma once

#include "cli_options.h"

#include "datalog/pull_file.h"
#include "plan/nozzle_plan.h"
#include "pull/pull_check.h"
#include "pull/pull_figures.h"
#include "pull/pull_warnings.h"
#include "pull/session_check.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pull check as the tool reports it: what was read, the nozzles and the
// controller used, the whole log's answer and its pulls'; or why the check
// cannot be made, or why the file cannot be read.
struct CliPull {
    std::string File;                 // as given, "-" for standard input
    PullFileSummary Source;
    RowsShown RowsListed = RowsShown::All;
    SessionAnswer Session;            // the rows listed, the summary, the pulls
    double FlowNeededGph = 0;         // at the top of the pull
    std::vector<double> InstalledGph; // smallest first
    bool InstalledFromPlan = false;   // the plan's one-nozzle pick, not --installed
    std::vector<double> Stage2Gph;    // smallest first; two stages only
    PullController Controller;        // the one used, suggested points included
    std::optional<ProgressiveController> Suggested; // with progressive:auto
    bool SuggestedFromPulls = false;  // from the pulls' rows alone, a log of two or more
    PullWarnings Warnings;            // none for rows typed or pasted
    std::string Error;                // why there is no check
    std::string_view ErrorCode;
    std::optional<PullFileResult> Unread; // the file refused, and why

    bool Checked() const { return Session.Summary.has_value(); }
};

// Without --installed the nozzles are the plan's one-nozzle pick at or above
// the flow needed; this is why there are none.
inline const std::string NoInstalledNozzlesMessage =
    "the plan has no one-nozzle pick at or above the flow needed to take as the installed nozzles; give --installed";

// Nozzles so large that the suggested full point lies beyond the range of a
// double.
inline const std::string PullTooLargeMessage = "the figures are too large to suggest progressive points with";

// The plan is the one made for the same figures, for its pick. held: the
// rows held whole (a set-up's, or read whole for --save-setup); without
// them the file --pull names is read as the check goes, row by row, unless
// the suggested points need every row first.
CliPull MakeCliPull(const PullOptions &options, std::optional<PullFile> held, const PullInputs &inputs,
                    const std::optional<NozzlePlanResult> &plan);
