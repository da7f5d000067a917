#include "pull/progressive_suggestion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double SameFitTolerance = 1e-9;

// A row that can change the fit: one with boost, which something needs or
// the nozzles could spray. Its flows are divided by the largest full flow of
// such rows, so that their squares stay in range whatever the pump.
struct FitRow {
    double BoostPsi = 0;
    double Need = 0;
    double Full = 0;
};

struct TopRow {
    double BoostPsi = 0;
    double NeedGph = 0;
    double FullGph = 0;
};

std::optional<TopRow> TopRowOf(const std::vector<PullRowFigures> &rows, double ratingGph)
{
    const PullRowFigures *top = nullptr;
    for (const PullRowFigures &row : rows)
        if (row.NeedGph > (top ? top->NeedGph : 0))
            top = &row;
    if (!top)
        return std::nullopt;
    return TopRow{top->BoostPsi, top->NeedGph, ratingGph * top->FlowFactor};
}

std::string NozzlesTooSmallMessage(double shareOfNeed)
{
    const long percent = shareOfNeed > 0 ? std::lround(100 * shareOfNeed) : 0;
    return "the nozzles deliver only " + std::to_string(percent) + " % of the need at the top of the pull";
}

std::vector<FitRow> FitRowsByBoost(const std::vector<PullRowFigures> &rows, double ratingGph)
{
    std::vector<FitRow> fitRows;
    for (const PullRowFigures &row : rows) {
        const double full = ratingGph * row.FlowFactor;
        // Below zero boost nothing is needed, and no start from zero up opens the valve.
        if (row.BoostPsi > 0 && (row.NeedGph > 0 || full > 0))
            fitRows.push_back({row.BoostPsi, row.NeedGph, full});
    }
    double largest = 0;
    for (const FitRow &row : fitRows)
        largest = std::max(largest, row.Full);
    for (FitRow &row : fitRows) {
        row.Need /= largest;
        row.Full /= largest;
    }
    std::sort(fitRows.begin(), fitRows.end(),
              [](const FitRow &a, const FitRow &b) { return a.BoostPsi < b.BoostPsi; });
    return fitRows;
}

// The fit of every start, worked out from the highest start down. With
// d = top boost - S and D = F - S = d x full/need at the top, the rows whose
// boost lies between S and F are on the ramp, duty (boost - S) / D; those at
// or below S get nothing, those at or above F full flow. As S falls, F rises
// (F = S + d x ratio, ratio >= 1), so the ramp only gains rows: its sums are
// added to and never subtracted from, in powers of t = boost - top boost,
// which stays within a few D of zero on the ramp. The rows below the ramp and
// above it are sums of squares taken from the two ends.
class StartFits {
public:
    StartFits(std::vector<FitRow> rows, double topBoostPsi, double ratio)
        : rows_(std::move(rows)), topBoostPsi_(topBoostPsi), ratio_(ratio), below_(rows_.size() + 1, 0.0),
          above_(rows_.size() + 1, 0.0)
    {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            below_[i + 1] = below_[i] + rows_[i].Need * rows_[i].Need;
        for (std::size_t i = rows_.size(); i > 0; --i) {
            const double over = rows_[i - 1].Full - rows_[i - 1].Need;
            above_[i - 1] = above_[i] + over * over;
        }
    }

    // Fits for the starts start(0) < start(1) < ... < start(count - 1).
    template <typename Start>
    std::vector<double> Fits(std::size_t count, const Start &start)
    {
        std::vector<double> fits(count);
        if (count == 0)
            return fits;
        const double highest = start(count - 1);
        std::size_t low = std::partition_point(rows_.begin(), rows_.end(),
                                               [&](const FitRow &row) { return row.BoostPsi <= highest; })
                          - rows_.begin();
        std::size_t high = low;
        for (std::size_t j = count; j > 0; --j) {
            const double s = start(j - 1);
            const double d = topBoostPsi_ - s;
            const double ramp = d * ratio_;
            const double full = s + ramp;
            for (; low > 0 && rows_[low - 1].BoostPsi > s; --low)
                Add(rows_[low - 1]);
            for (; high < rows_.size() && rows_[high].BoostPsi < full; ++high)
                Add(rows_[high]);
            const double deliveredSquares = (u2t2_ + 2 * d * u2t_ + d * d * u2_) / (ramp * ramp);
            const double deliveredTimesNeed = (unt_ + d * un_) / ramp;
            fits[j - 1] = below_[low] + (deliveredSquares - 2 * deliveredTimesNeed + n2_) + above_[high];
        }
        return fits;
    }

    // What fits must stay within to count as equal.
    double Tolerance() const
    {
        double sum = 0;
        for (const FitRow &row : rows_)
            sum += row.Need * row.Need + row.Full * row.Full;
        return SameFitTolerance * sum;
    }

private:
    void Add(const FitRow &row)
    {
        const double t = row.BoostPsi - topBoostPsi_;
        const double u2 = row.Full * row.Full;
        const double un = row.Full * row.Need;
        u2_ += u2;
        u2t_ += u2 * t;
        u2t2_ += u2 * t * t;
        un_ += un;
        unt_ += un * t;
        n2_ += row.Need * row.Need;
    }

    std::vector<FitRow> rows_;
    double topBoostPsi_;
    double ratio_;
    std::vector<double> below_; // below_[k]: sum of need^2 over the k lowest rows
    std::vector<double> above_; // above_[k]: sum of (full - need)^2 from row k up
    // Sums over the rows on the ramp.
    double u2_ = 0, u2t_ = 0, u2t2_ = 0, un_ = 0, unt_ = 0, n2_ = 0;
};

} // namespace

ProgressiveSuggestion SuggestProgressivePoints(const PullFigures &figures, const std::vector<double> &installedGph)
{
    const double rating = TotalRatingGph(installedGph);
    const std::optional<TopRow> top = TopRowOf(figures.Rows, rating);
    if (!top)
        return {std::nullopt, NoBoostInPullMessage};
    if (!(top->FullGph >= top->NeedGph))
        return {std::nullopt, NozzlesTooSmallMessage(top->FullGph / top->NeedGph)};

    // Tenths of a psi between starts: one, unless the top boost is beyond
    // what MaxSuggestedStarts tenths reach.
    const double step = std::max(1.0, std::ceil(top->BoostPsi * SuggestedStartsPerPsi / MaxSuggestedStarts));
    const auto start = [&](std::size_t j) { return static_cast<double>(j) * step / SuggestedStartsPerPsi; };
    std::size_t count = 0;
    while (count < MaxSuggestedStarts && start(count) < top->BoostPsi)
        ++count;

    const double ratio = top->FullGph / top->NeedGph;
    StartFits startFits(FitRowsByBoost(figures.Rows, rating), top->BoostPsi, ratio);
    const std::vector<double> fits = startFits.Fits(count, start);
    double least = std::numeric_limits<double>::infinity();
    for (const double fit : fits)
        least = std::min(least, fit);
    const double tolerance = startFits.Tolerance();
    std::size_t chosen = 0;
    while (chosen < fits.size() && !(fits[chosen] <= least + tolerance))
        ++chosen;
    // Only flows beyond the range of a double leave no fit a number: the lowest start then.
    if (chosen == fits.size())
        chosen = 0;

    const double s = start(chosen);
    return {ProgressiveController{s, s + (top->BoostPsi - s) * ratio}, {}};
}
