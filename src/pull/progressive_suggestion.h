#pragma once

#include "pull/pull_controller.h"
#include "pull/pull_figures.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Start and full points for a progressive controller that fit a pull's need
// best through the installed nozzles.
//
// The top row is the one that needs the most (the first of equals). Every
// start S from 0 in steps of a tenth of a psi below the top row's boost is
// tried, with the full point F that gives the top row exactly its need; the
// fit is the sum over the rows of (delivered - need)^2, and the least wins
// (the lowest start of fits that agree to a relative 1e-9 of the rows' sum
// of need^2 + full flow^2).
//
// The starts tried are bounded: for a top boost above MaxSuggestedStarts
// tenths of a psi (10,000 psi), the step widens to whole multiples of a tenth
// so that no more than MaxSuggestedStarts are tried.
inline constexpr double SuggestedStartsPerPsi = 10;
inline constexpr std::size_t MaxSuggestedStarts = 100000;

// Why there is no suggestion: nothing is needed anywhere in the pull, or the
// nozzles cannot deliver the top row's need (the message then names the
// share they deliver: "the nozzles deliver only N % of the need at the top of
// the pull").
inline const std::string NoBoostInPullMessage = "no boost in the pull";

struct ProgressiveSuggestion {
    std::optional<ProgressiveController> Points;
    std::string Reason;
};

ProgressiveSuggestion SuggestProgressivePoints(const PullFigures &figures, const std::vector<double> &installedGph);
