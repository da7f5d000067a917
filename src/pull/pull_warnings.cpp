#include "pull_warnings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

constexpr double RestBelowRpm = 1500;
constexpr double BoostAtRestPsi = 1.3;
constexpr double RestShare = 0.02;
constexpr double SizedAboveLeastPsi = 3;
constexpr double PeakAboveFactor = 1.3;
constexpr double PeakBelowFactor = 0.5;

std::optional<BoostAtRest> AtRest(std::span<const PullRow> rows)
{
    std::size_t atRest = 0;
    std::vector<double> boosted;
    BoostAtRest found;
    for (const PullRow &row : rows) {
        if (!(row.Rpm < RestBelowRpm))
            continue;
        ++atRest;
        if (!(row.BoostPsi > BoostAtRestPsi))
            continue;
        found.LowestRpm = boosted.empty() ? row.Rpm : std::min(found.LowestRpm, row.Rpm);
        found.HighestRpm = boosted.empty() ? row.Rpm : std::max(found.HighestRpm, row.Rpm);
        boosted.push_back(row.BoostPsi);
    }
    if (boosted.empty() || !(static_cast<double>(boosted.size()) > RestShare * static_cast<double>(atRest)))
        return std::nullopt;
    std::sort(boosted.begin(), boosted.end());
    const std::size_t middle = boosted.size() / 2;
    found.MedianPsi = boosted.size() % 2 == 1 ? boosted[middle] : (boosted[middle - 1] + boosted[middle]) / 2;
    return found;
}

std::optional<PeakFarFromSizing> Peak(std::span<const PullRow> rows, double sizedBoostPsi)
{
    if (rows.empty() || !(sizedBoostPsi > SizedAboveLeastPsi))
        return std::nullopt;
    double peak = rows.front().BoostPsi;
    for (const PullRow &row : rows)
        peak = std::max(peak, row.BoostPsi);
    const bool above = peak > PeakAboveFactor * sizedBoostPsi;
    const bool below = peak > SizedAboveLeastPsi && peak < PeakBelowFactor * sizedBoostPsi;
    if (!above && !below)
        return std::nullopt;
    return PeakFarFromSizing{peak, sizedBoostPsi};
}

} // namespace

double PeakFarFromSizing::PercentOff() const
{
    return std::abs(PeakPsi - SizedPsi) / SizedPsi * 100;
}

PullWarnings WarningsOf(std::span<const PullRow> rows, double sizedBoostPsi)
{
    return {AtRest(rows), Peak(rows, sizedBoostPsi)};
}
