#pragma once

#include "pull/pull_controller.h"
#include "pull/pull_figures.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What a controller delivers along a pull through the installed nozzles,
// against what each row needs (see pull_figures.h).

struct PullRowCheck {
    double NeedGph = 0;
    std::optional<double> Duty; // none for two stages
    double DeliveredGph = 0;
    std::optional<double> CoveragePercent;  // delivered / need; none when nothing is needed
    std::optional<double> FuelSharePercent; // delivered / the row's fuel flow; none without one
};

// A row by its place in the pull, counted from 1.
struct RowCoverage {
    std::size_t Row = 0;
    double Percent = 0;
};

// The rows that matter need at least a quarter of the flow needed at the top
// of the pull; the summary is over them alone. Of equal coverages, the first
// row counts. Where the coverage of a row that matters is beyond the range
// of a double (nozzles of absurd size), no row is the worst or the best:
// none can be named for a figure that cannot be counted.
inline constexpr double RowsThatMatterShareOfTop = 0.25;
inline constexpr double LowCoveragePercent = 90;
struct PullSummary {
    std::size_t RowsThatMatter = 0;
    std::optional<RowCoverage> Worst;
    std::optional<RowCoverage> Best;
    std::size_t RowsBelow90 = 0; // coverage strictly below LowCoveragePercent
};

// Rows matter, but their coverage cannot be counted: the summary names no
// row, and the window and the tool say this sentence instead.
inline bool CoverageBeyondCounting(const PullSummary &summary)
{
    return summary.RowsThatMatter > 0 && !summary.Worst;
}
inline const std::string CoverageBeyondCountingSentence =
    "The installed nozzles flow more than can be counted: no coverage or fuel share can be given.";

struct PullCheck {
    std::vector<PullRowCheck> Rows; // in the pull's order
    PullSummary Summary;
};

// Either the check or why there is none: the controller's problem.
struct PullCheckResult {
    std::optional<PullCheck> Check;
    std::string Error;
};

PullCheckResult CheckPull(const PullFigures &figures, const PullNozzles &nozzles, const PullController &controller);

// What a controller delivers at one row: CheckPull one row at a time, the
// controller's problems having been ruled out (ControllerProblem).
class RowChecker {
public:
    RowChecker(const PullNozzles &nozzles, const PullController &controller);
    PullRowCheck Of(const PullRowFigures &row) const;

private:
    PullController controller_;
    double installedGph_;
    double stage2Gph_;
};

// A summary counted as rows come, in their order: rows of one part after
// another's merged in sum up as the rows of both.
class SummaryTally {
public:
    explicit SummaryTally(double flowNeededAtTopGph) : mattersFrom_(RowsThatMatterShareOfTop * flowNeededAtTopGph) {}
    // row: its number, counted from 1.
    void Add(const PullRowCheck &check, std::size_t row);
    // Rows that came after this tally's.
    void Merge(const SummaryTally &later);
    PullSummary Result() const;
    // So far, worst and best named even where some coverage cannot be
    // counted.
    const PullSummary &Counted() const { return summary_; }

private:
    double mattersFrom_;
    PullSummary summary_;
    bool counted_ = true;
};

// The summary over some of a check's rows, the first of them numbered
// firstRow: a part of a pull summed up as the whole is.
PullSummary SummariseRows(std::span<const PullRowCheck> rows, double flowNeededAtTopGph, std::size_t firstRow);
