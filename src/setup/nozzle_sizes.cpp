/*
 * Keeps the list of nozzle sizes in a form the planner can search. UsableSizes drops unusable
 * ratings, sorts them, and merges near-equal ones. SameSize relies on that sorted order to find a
 * match by binary search. Equality is relative, so the tolerance scales with the ratings.
 */
#include "nozzle_sizes.h"

#include "plan/nozzle_plan.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double SameSizeTolerance = 1e-9;

bool Same(double a, double b)
{
    // 1.0 and 1.0000000005 differ by 5e-10, which is within 1e-9 times 1.0000000005, so they count
    // as the same; two zeros match too.
    return std::abs(a - b) <= SameSizeTolerance * std::max(std::abs(a), std::abs(b));
}

} // namespace

std::vector<NozzleSize> DefaultNozzleSizes()
{
    std::vector<NozzleSize> sizes;
    for (const double rating : DefaultNozzleRatingsGph())
        sizes.push_back({rating, {}});
    return sizes;
}

std::vector<NozzleSize> UsableSizes(std::vector<NozzleSize> sizes)
{
    std::erase_if(sizes, [](const NozzleSize &size) {
        // Written as !(x > 0) so that NaN, which fails every comparison, is dropped along with
        // zero and negatives; isfinite drops infinity.
        return !(size.RatingGph > 0) || !std::isfinite(size.RatingGph);
    });
    // Stable, so among equal ratings the one listed first stays first, and std::unique keeps it
    // with its label.
    std::stable_sort(sizes.begin(), sizes.end(),
                     [](const NozzleSize &a, const NozzleSize &b) { return a.RatingGph < b.RatingGph; });
    sizes.erase(std::unique(sizes.begin(), sizes.end(),
                            [](const NozzleSize &a, const NozzleSize &b) { return Same(a.RatingGph, b.RatingGph); }),
                sizes.end());
    return sizes;
}

const NozzleSize *SameSize(const std::vector<NozzleSize> &sizes, double ratingGph)
{
    // Sorted by rating: only the neighbours of where it would go can match.
    const auto at = std::lower_bound(sizes.begin(), sizes.end(), ratingGph,
                                     [](const NozzleSize &size, double rating) { return size.RatingGph < rating; });
    // Checks the entry before the insertion point and the one at it, the two nearest ratings. At
    // the start only the first entry is checked; past the end only the last.
    for (auto it = at == sizes.begin() ? at : std::prev(at); it != sizes.end() && it <= at; ++it)
        if (Same(it->RatingGph, ratingGph))
            return &*it;
    return nullptr;
}

std::vector<double> RatingsOf(const std::vector<NozzleSize> &sizes)
{
    std::vector<double> ratings;
    ratings.reserve(sizes.size());
    for (const NozzleSize &size : sizes)
        ratings.push_back(size.RatingGph);
    return ratings;
}
