#pragma once

#include <algorithm>
#include <cmath>

// An interval whose low end has a property and whose high end has not.
struct Bracket {
    double Low = 0;
    double High = 0;

    // Halfway, without the overflow of (Low + High) / 2 near the largest
    // doubles.
    double Middle() const { return Low + (High - Low) / 2; }
};

// The most halvings any search makes: from the widest interval of doubles
// to neighbouring doubles takes fewer, and a tolerance is reached far sooner.
inline constexpr int MaxBisections = 200;

// Narrows the bracket to where `holds` stops holding, until it is no wider
// than the absolute tolerance or the relative one times its larger end. It
// always ends: after MaxBisections halvings, or once no double lies between
// its ends.
template <typename Holds>
Bracket Bisect(Bracket bracket, double absoluteTolerance, double relativeTolerance, const Holds &holds)
{
    for (int i = 0; i < MaxBisections; ++i) {
        const double magnitude = std::max(std::abs(bracket.Low), std::abs(bracket.High));
        if (bracket.High - bracket.Low <= std::max(absoluteTolerance, relativeTolerance * magnitude))
            break;
        const double middle = bracket.Middle();
        if (!(middle > bracket.Low && middle < bracket.High))
            break;
        if (holds(middle))
            bracket.Low = middle;
        else
            bracket.High = middle;
    }
    return bracket;
}
