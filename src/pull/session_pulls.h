#pragma once

#include "pull/pull_check.h"
#include "pull/pull_figures.h"
#include "pull/pull_row.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// The pulls in a log of a whole drive: idle, cruise, a few wide-open-throttle
// pulls, lift-offs, traffic. Rows are taken in their order.
//
// A row is on boost at OnBoostPsi or more. A run starts at a row on boost
// and takes in the next one while the gap is small: at most RunGapSeconds
// from the last row on boost (without times, at most RunGapRows rows
// between them). A blank time, or one that falls back or jumps by more than
// RunGapSeconds, ends the run. The rows between belong to the run. A run is
// a pull when it lasts at least PullSeconds (without times, PullRows rows)
// and its highest RPM is PullRpmRise or more above its first row's; other
// runs are bumps, counted, not checked.
inline constexpr double OnBoostPsi = 3;
inline constexpr double RunGapSeconds = 0.5;
inline constexpr std::size_t RunGapRows = 5;
inline constexpr double PullSeconds = 1.0;
inline constexpr std::size_t PullRows = 11;
inline constexpr double PullRpmRise = 1000;

// Rows from First to Last, both included, counted from 0.
struct RowSpan {
    std::size_t First = 0;
    std::size_t Last = 0;
};

struct FoundPulls {
    std::vector<RowSpan> Pulls;
    std::size_t Bumps = 0;
};

// A run that has ended: a pull or a bump.
struct EndedRun {
    RowSpan Span;
    bool Pull = false;
};

// What a row is to the runs as it comes: in none, the first of a run, a row
// on boost that takes the rows waiting before it and itself into the run, or
// a row off boost after the run's last row on boost, waiting: in the run
// only if a row on boost joins after it.
enum class RunRole { Outside, Starts, Joins, Waits };

// Finds the runs as the rows come, one at a time, holding none of them.
class PullFinder {
public:
    // timed: whether the rows have times (a blank one is NaN).
    explicit PullFinder(bool timed) : timed_(timed) {}
    struct Step {
        std::optional<EndedRun> Ended; // the run the row ends, before it
        RunRole Role = RunRole::Outside;
    };
    Step Add(const PullRow &row, double seconds);
    // The run the last row left open.
    std::optional<EndedRun> Finish();

private:
    EndedRun End();

    bool timed_;
    std::size_t next_ = 0;
    bool inRun_ = false;
    RowSpan run_;            // its first row and its last on boost
    double firstRpm_ = 0;
    double highestRpm_ = 0;  // of the run's rows
    double waitingHighestRpm_ = 0;
    double firstSeconds_ = 0;
    double lastOnBoostSeconds_ = 0;
    double previousSeconds_ = 0;
};

// seconds: beside the rows, NaN for a blank time; empty without times.
FoundPulls FindPulls(std::span<const PullRow> rows, std::span<const double> seconds);

// A pull's own figures, those of its rows alone.
struct PullFacts {
    RowSpan Span;
    double RpmFrom = 0;      // its first row's
    double RpmTo = 0;        // its highest
    double PeakBoostPsi = 0; // its highest, at the first row that reads it
    double PeakBoostRpm = 0;
};

PullFacts FactsOf(std::span<const PullRow> rows, RowSpan span);

// The figures of the pulls' rows alone, in their order: what progressive
// points are suggested from in a drive of two pulls or more.
PullFigures FiguresOfPulls(const PullFigures &figures, const std::vector<RowSpan> &pulls);

// Each pull's summary, over its rows of the whole check alone, rows
// numbered as in the whole log.
std::vector<PullSummary> SummariesOfPulls(const PullCheck &check, double flowNeededAtTopGph,
                                          const std::vector<RowSpan> &pulls);

// The pull whose worst coverage is lowest (the first of equals), a pull
// without rows that matter never; summaries beside the pulls. None when no
// pull has rows that matter.
std::optional<std::size_t> WorstPull(std::span<const PullSummary> summaries);
