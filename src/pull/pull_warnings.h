#pragma once

#include "pull_row.h"

#include <cstddef>
#include <map>
#include <optional>
#include <span>

// Where a log read from a file does not fit the engine it is checked for:
// readings that a sensor or the log's unit most likely got wrong. The check
// is made all the same; these only say what to look at.

// More than 2 % of the rows at rest (below 1,500 rpm, 0 included) read
// above 1.3 psi of boost: the median of those rows and their RPM range.
struct BoostAtRest {
    double MedianPsi = 0;
    double LowestRpm = 0;
    double HighestRpm = 0;
};

// The log's peak boost more than 30 % above the boost the flow was sized
// for (when sized for more than 3 psi), or, peaking above 3 psi, below half
// of it.
struct PeakFarFromSizing {
    double PeakPsi = 0;
    double SizedPsi = 0;
    bool Above() const { return PeakPsi > SizedPsi; }
    // How far from the sizing, in percent of it.
    double PercentOff() const;
};

struct PullWarnings {
    std::optional<BoostAtRest> AtRest;
    std::optional<PeakFarFromSizing> Peak;
};

// The warnings counted as rows come, for a log too long to hold: only the
// boosts at rest are kept, each reading once with its count.
class WarningTally {
public:
    // row: in gauge psi, as read.
    void Add(const PullRow &row);
    // sizedBoostPsi: the engine's Max Boost.
    PullWarnings Result(double sizedBoostPsi) const;

private:
    std::size_t atRest_ = 0;
    std::size_t boostedAtRest_ = 0;
    std::map<double, std::size_t> boostsAtRest_;
    double lowestRpm_ = 0;
    double highestRpm_ = 0;
    std::optional<double> peakPsi_;
};

// rows: in gauge psi, as read; sizedBoostPsi: the engine's Max Boost.
PullWarnings WarningsOf(std::span<const PullRow> rows, double sizedBoostPsi);
