#pragma once

#include <QString>

#include <cstddef>
#include <vector>

// A nozzle size the user can buy: its rating at 100 psi, and the label the
// user entered it by, as sellers print it ("300 mL/min @ 6.89 bar"). Sizes
// known by their rating alone (the defaults, lists of earlier versions)
// have no label and are shown in the units of the moment.
struct NozzleSize {
    double RatingGph = 0;
    QString Label;

    bool operator==(const NozzleSize &) const = default;
};

// The planner works with at most this many sizes, so that every keystroke
// stays quick; the rest of a longer stored list is left out.
inline constexpr std::size_t MaxNozzleSizes = 10000;

std::vector<NozzleSize> DefaultNozzleSizes();

// The sizes with a rating above zero, smallest first; of sizes closer than a
// relative 1e-9, the first one listed.
std::vector<NozzleSize> UsableSizes(std::vector<NozzleSize> sizes);

// The size of the list that stands for the same nozzle, or none.
const NozzleSize *SameSize(const std::vector<NozzleSize> &sizes, double ratingGph);

std::vector<double> RatingsOf(const std::vector<NozzleSize> &sizes);
