/*
 * Counts two warnings about a log row by row: boost read while the engine is at rest, and a peak
 * boost far from the sizing. Add keeps the peak of every row and, for rows at rest, their count,
 * the boosted ones' RPM range and each boost reading with how often it came. Result turns these
 * into the warnings, and WarningsOf feeds a whole span through one tally.
 */
#include "pull_warnings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr double RestBelowRpm = 1500;
constexpr double BoostAtRestPsi = 1.3;
constexpr double RestShare = 0.02;
constexpr double SizedAboveLeastPsi = 3;
constexpr double PeakAboveFactor = 1.3;
constexpr double PeakBelowFactor = 0.5;

} // namespace

double PeakFarFromSizing::PercentOff() const
{
    // Result makes this only with SizedPsi above 3, so the division is never by zero. A peak of 26
    // against 20 gives 30.
    return std::abs(PeakPsi - SizedPsi) / SizedPsi * 100;
}

void WarningTally::Add(const PullRow &row)
{
    if (!peakPsi_ || row.BoostPsi > *peakPsi_)
        peakPsi_ = row.BoostPsi;
    // A NaN RPM fails this test, so such a row counts only toward the peak.
    if (!(row.Rpm < RestBelowRpm))
        return;
    ++atRest_;
    if (!(row.BoostPsi > BoostAtRestPsi))
        return;
    // The first boosted row sets both bounds, since the members start at 0.
    lowestRpm_ = boostedAtRest_ == 0 ? row.Rpm : std::min(lowestRpm_, row.Rpm);
    highestRpm_ = boostedAtRest_ == 0 ? row.Rpm : std::max(highestRpm_, row.Rpm);
    ++boostedAtRest_;
    ++boostsAtRest_[row.BoostPsi];
}

PullWarnings WarningTally::Result(double sizedBoostPsi) const
{
    PullWarnings warnings;
    if (boostedAtRest_ > 0 && static_cast<double>(boostedAtRest_) > RestShare * static_cast<double>(atRest_)) {
        // The middle reading, or the mean of the two middle ones.
        const std::size_t high = boostedAtRest_ / 2;
        const std::size_t low = boostedAtRest_ % 2 == 1 ? high : high - 1;
        std::optional<double> lowPsi;
        std::size_t before = 0;
        for (const auto &[psi, count] : boostsAtRest_) {
            before += count;
            if (!lowPsi && before > low)
                lowPsi = psi;
            if (before > high) {
                warnings.AtRest = BoostAtRest{(*lowPsi + psi) / 2, lowestRpm_, highestRpm_};
                break;
            }
        }
    }
    if (peakPsi_ && sizedBoostPsi > SizedAboveLeastPsi) {
        const bool above = *peakPsi_ > PeakAboveFactor * sizedBoostPsi;
        // With sizedBoostPsi 20, above means a peak over 26, and below means one between 3 and 10.
        const bool below = *peakPsi_ > SizedAboveLeastPsi && *peakPsi_ < PeakBelowFactor * sizedBoostPsi;
        if (above || below)
            warnings.Peak = PeakFarFromSizing{*peakPsi_, sizedBoostPsi};
    }
    return warnings;
}

PullWarnings WarningsOf(std::span<const PullRow> rows, double sizedBoostPsi)
{
    WarningTally tally;
    for (const PullRow &row : rows)
        tally.Add(row);
    return tally.Result(sizedBoostPsi);
}
