#include "unit_inference.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Gauge psi at rest: an idling engine's vacuum, or none at all (the engine
// off, or cruising); wider, what a rest can still be.
constexpr double IdleVacuumLowPsi = -12.5;
constexpr double IdleVacuumHighPsi = -3;
constexpr double NoVacuumPsi = 0.75;
constexpr double RestLowPsi = -13.5;
constexpr double RestHighPsi = 2.5;
// A pull's peak boost, as engines with boost make it.
constexpr double PeakLowPsi = 3;
constexpr double PeakHighPsi = 80;
constexpr double RestShareOfTopRpm = 0.3;
// A unit under which more of the rows than this are beyond a real engine
// is not the column's.
constexpr double MostImplausibleShare = 0.1;

// 0 when the unit does not fit; 2 to 4, more the better it does.
int Fit(std::span<const PullRow> rows, const PressureReading &reading)
{
    const bool absolute = reading.Absolute.value_or(false);
    double topRpm = 0;
    for (const PullRow &row : rows)
        if (PlausibleRpm(row.Rpm))
            topRpm = std::max(topRpm, row.Rpm);
    std::size_t counted = 0;
    std::size_t implausible = 0;
    double peak = LowestPlausibleBoostPsi;
    std::vector<double> rest;
    for (const PullRow &row : rows) {
        if (!PlausibleRpm(row.Rpm))
            continue;
        ++counted;
        const double psi = GaugePsi(row.BoostPsi, reading.Unit, absolute);
        if (!PlausibleBoost(psi)) {
            ++implausible;
            continue;
        }
        peak = std::max(peak, psi);
        if (row.Rpm < RestShareOfTopRpm * topRpm)
            rest.push_back(psi);
    }
    if (counted == 0 || static_cast<double>(implausible) > MostImplausibleShare * static_cast<double>(counted))
        return 0;
    int restFit = 1;
    if (!rest.empty()) {
        const auto middle = rest.begin() + static_cast<std::ptrdiff_t>(rest.size() / 2);
        std::nth_element(rest.begin(), middle, rest.end());
        const double atRest = *middle;
        if ((atRest >= IdleVacuumLowPsi && atRest <= IdleVacuumHighPsi) || std::abs(atRest) <= NoVacuumPsi)
            restFit = 2;
        else if (atRest < RestLowPsi || atRest > RestHighPsi)
            return 0;
    }
    const int peakFit = peak >= PeakLowPsi && peak <= PeakHighPsi ? 2 : 1;
    return restFit + peakFit;
}

} // namespace

std::optional<std::size_t> InferPressureUnit(std::span<const PullRow> rows,
                                             const std::vector<PressureReading> &candidates, std::size_t preferred)
{
    std::vector<int> fits;
    int best = 0;
    for (const PressureReading &candidate : candidates) {
        fits.push_back(Fit(rows, candidate));
        best = std::max(best, fits.back());
    }
    if (best == 0)
        return std::nullopt;
    if (preferred < fits.size() && fits[preferred] == best)
        return preferred;
    if (std::count(fits.begin(), fits.end(), best) > 1)
        return std::nullopt;
    return static_cast<std::size_t>(std::find(fits.begin(), fits.end(), best) - fits.begin());
}
