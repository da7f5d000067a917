/*
 * Builds an assumed pull for an engine. Its rows come every whole multiple of 250 rpm from about
 * 30 % of Max RPM, then one row at Max RPM itself, with boost ramped by RPM through BoostAt.
 */
#include "pull/typical_pull.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double RpmStep = 250;
constexpr double FirstRowShare = 0.3;
constexpr double BoostFromShare = 0.4;
constexpr double FullBoostFromShare = 0.6;

double BoostAt(double rpm, double maxRpm, double maxBoostPsi)
{
    // With a Max RPM of 6,000 there is no boost below 2,400 rpm, full boost from 3,600, and half
    // boost at 3,000.
    const double from = BoostFromShare * maxRpm;
    const double full = FullBoostFromShare * maxRpm;
    if (rpm < from)
        return 0;
    if (rpm >= full)
        return maxBoostPsi;
    return maxBoostPsi * (rpm - from) / (full - from);
}

} // namespace

std::vector<PullRow> TypicalPull(double maxRpm, double maxBoostPsi)
{
    if (!(maxRpm > 0) || !std::isfinite(maxRpm))
        return {};
    // With a Max RPM of 6,000, 30 % is 1,800, which rounds up to 2,000.
    const double first = std::ceil(FirstRowShare * maxRpm / RpmStep) * RpmStep;
    // Whole steps of 250 rpm, as many as keep the rows within their bound
    // with Max RPM's own row.
    const double steps = std::max(1.0, std::ceil((maxRpm - first) / RpmStep / (MaxTypicalPullRows - 1)));
    const double step = steps * RpmStep;

    std::vector<PullRow> rows;
    // Leaves one place of the bound free for the row at Max RPM.
    for (std::size_t i = 0; i + 1 < MaxTypicalPullRows; ++i) {
        const double rpm = first + static_cast<double>(i) * step;
        if (!(rpm < maxRpm))
            break;
        rows.push_back({rpm, BoostAt(rpm, maxRpm, maxBoostPsi)});
    }
    // This row is added even when no row fits below it, as when the first row is already at or
    // above Max RPM.
    rows.push_back({maxRpm, BoostAt(maxRpm, maxRpm, maxBoostPsi)});
    return rows;
}
