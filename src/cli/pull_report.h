#pragma once

#include "cli_options.h"

#include "datalog/pull_file.h"
#include "plan/nozzle_plan.h"
#include "pull/pull_check.h"
#include "pull/pull_figures.h"
#include "pull/pull_warnings.h"
#include "pull/session_pulls.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pull check as the tool reports it: what was read, the nozzles and the
// controller used, and each row's figures; or why the check cannot be made.
struct CliPull {
    std::string File;                 // as given, "-" for standard input
    PullFileSummary Source;
    std::vector<PullRow> Rows;        // as read; boost in gauge psi
    std::vector<double> TimesSeconds; // beside the rows, NaN where blank; empty without times
    std::vector<std::size_t> Lines;   // beside the rows; empty where rows have no lines
    RowsShown RowsListed = RowsShown::All;
    FoundPulls Found;                 // the pulls of a whole drive, and its bumps
    std::vector<PullSummary> PullSummaries; // beside Found.Pulls, once checked
    std::optional<std::size_t> WorstPull;
    double FlowNeededGph = 0;         // at the top of the pull
    std::vector<double> InstalledGph; // smallest first
    bool InstalledFromPlan = false;   // the plan's one-nozzle pick, not --installed
    std::vector<double> Stage2Gph;    // smallest first; two stages only
    PullController Controller;        // the one used, suggested points included
    std::optional<ProgressiveController> Suggested; // with progressive:auto
    bool SuggestedFromPulls = false;  // from the pulls' rows alone, a log of two or more
    std::optional<PullCheck> Check;
    PullWarnings Warnings;            // none for rows typed or pasted
    std::string Error;                // why there is no check
    std::string_view ErrorCode;
};

// Without --installed the nozzles are the plan's one-nozzle pick at or above
// the flow needed; this is why there are none.
inline const std::string NoInstalledNozzlesMessage =
    "the plan has no one-nozzle pick at or above the flow needed to take as the installed nozzles; give --installed";

// Nozzles so large that the suggested full point lies beyond the range of a
// double.
inline const std::string PullTooLargeMessage = "the figures are too large to suggest progressive points with";

// The plan is the one made for the same figures, for its pick.
CliPull MakeCliPull(const PullOptions &options, PullFile file, const PullInputs &inputs,
                    const std::optional<NozzlePlanResult> &plan);
