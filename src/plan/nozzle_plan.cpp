#include "plan/nozzle_plan.h"

#include "plan/units.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double RatingPsi = 100;
constexpr double SameTotalTolerance = 1e-9;

std::vector<double> UsableRatings(std::vector<double> ratings)
{
    std::erase_if(ratings, [](double rating) { return !(rating > 0); });
    std::sort(ratings.begin(), ratings.end());
    ratings.erase(std::unique(ratings.begin(), ratings.end()), ratings.end());
    return ratings;
}

NozzlePick MakePick(std::vector<double> ratings, double flowFactor, double flowNeededGph)
{
    double total = 0;
    for (const double rating : ratings)
        total += rating;
    const double flow = total * flowFactor;
    return {std::move(ratings), flow, 100 * flow / flowNeededGph};
}

NozzlePicks PickOneNozzle(const std::vector<double> &ratings, double flowFactor, double flowNeededGph)
{
    NozzlePicks picks;
    for (const double rating : ratings) {
        if (rating * flowFactor >= flowNeededGph) {
            picks.AtOrAbove = MakePick({rating}, flowFactor, flowNeededGph);
            break;
        }
        picks.Below = MakePick({rating}, flowFactor, flowNeededGph);
    }
    return picks;
}

bool SameTotal(double a, double b)
{
    return std::abs(a - b) <= SameTotalTolerance * std::max(std::abs(a), std::abs(b));
}

// Pairs are a smaller size ratings[i] with a size ratings[j], j >= i, of the
// sorted distinct ratings. For a given smaller size, a pair's total and the
// spread between its sizes both grow with j, so each question about pairs is
// a binary search for each smaller size rather than a look at every pair.
class PairSearch {
public:
    PairSearch(const std::vector<double> &ratings, double flowFactor, double flowNeededGph)
        : ratings_(ratings), flowFactor_(flowFactor), flowNeededGph_(flowNeededGph), firstReaching_(ratings.size())
    {
        for (std::size_t i = 0; i < ratings_.size(); ++i)
            firstReaching_[i] = FirstIndex(i, ratings_.size(), [&](std::size_t j) { return Reaches(Total(i, j)); });
    }

    // The largest total that falls short; among pairs with that total, the
    // one whose sizes are closest.
    std::optional<NozzlePick> Below() const
    {
        std::optional<double> bestTotal;
        for (std::size_t i = 0; i < ratings_.size(); ++i)
            if (firstReaching_[i] > i) {
                const double total = Total(i, firstReaching_[i] - 1);
                if (!bestTotal || total > *bestTotal)
                    bestTotal = total;
            }
        if (!bestTotal)
            return std::nullopt;
        // Totals of falling-short pairs are at most the best: the closest
        // sizes of a smaller size are at the first j whose total is the same.
        return Closest([&](std::size_t i) -> std::optional<std::size_t> {
            const std::size_t j =
                FirstIndex(i, firstReaching_[i], [&](std::size_t k) { return SameTotal(Total(i, k), *bestTotal); });
            return j < firstReaching_[i] ? std::optional(j) : std::nullopt;
        });
    }

    // The smallest total that reaches; among pairs with that total, the one
    // whose sizes are closest.
    std::optional<NozzlePick> AtOrAbove() const
    {
        std::optional<double> bestTotal;
        for (std::size_t i = 0; i < ratings_.size(); ++i)
            if (firstReaching_[i] < ratings_.size()) {
                const double total = Total(i, firstReaching_[i]);
                if (!bestTotal || total < *bestTotal)
                    bestTotal = total;
            }
        if (!bestTotal)
            return std::nullopt;
        // Totals of reaching pairs are at least the best: only the first
        // reaching pair of a smaller size can have both the same total and
        // the closest sizes.
        return Closest([&](std::size_t i) -> std::optional<std::size_t> {
            const std::size_t j = firstReaching_[i];
            if (j < ratings_.size() && SameTotal(Total(i, j), *bestTotal))
                return j;
            return std::nullopt;
        });
    }

private:
    double Total(std::size_t i, std::size_t j) const { return ratings_[i] + ratings_[j]; }
    bool Reaches(double total) const { return total * flowFactor_ >= flowNeededGph_; }

    // The first index in [from, to) where `holds` becomes true, for a
    // property that stays true once it holds; `to` when it never does.
    template <typename Property>
    static std::size_t FirstIndex(std::size_t from, std::size_t to, const Property &holds)
    {
        while (from < to) {
            const std::size_t middle = from + (to - from) / 2;
            if (holds(middle))
                to = middle;
            else
                from = middle + 1;
        }
        return from;
    }

    // Of the pairs that `closestFor` offers, one per smaller size (its closest
    // qualifying partner), the one with the least spread; the first such.
    template <typename ClosestFor>
    std::optional<NozzlePick> Closest(const ClosestFor &closestFor) const
    {
        std::optional<std::pair<std::size_t, std::size_t>> best;
        const auto spread = [&](std::pair<std::size_t, std::size_t> pair) {
            return ratings_[pair.second] - ratings_[pair.first];
        };
        for (std::size_t i = 0; i < ratings_.size(); ++i)
            if (const std::optional<std::size_t> j = closestFor(i))
                if (!best || spread({i, *j}) < spread(*best))
                    best = std::pair(i, *j);
        if (!best)
            return std::nullopt;
        return MakePick({ratings_[best->first], ratings_[best->second]}, flowFactor_, flowNeededGph_);
    }

    const std::vector<double> &ratings_;
    double flowFactor_;
    double flowNeededGph_;
    std::vector<std::size_t> firstReaching_; // per smaller size: the first partner whose pair reaches
};

NozzlePicks PickTwoNozzles(const std::vector<double> &ratings, double flowFactor, double flowNeededGph)
{
    const PairSearch search(ratings, flowFactor, flowNeededGph);
    return {search.Below(), search.AtOrAbove()};
}

std::optional<FuelShare> FuelShareOf(double flowNeededGph, double cfm, double afr)
{
    const std::optional<double> fuelGph = FuelFlowGph(cfm, afr);
    if (!fuelGph)
        return std::nullopt;
    return FuelShare{afr, *fuelGph, 100 * flowNeededGph / *fuelGph};
}

std::optional<double> TankMinutesOf(const NozzlePlan &plan, std::optional<double> tankGallons)
{
    const std::optional<NozzlePick> &pick = TankPick(plan);
    if (!tankGallons || !pick)
        return std::nullopt;
    // A tank too large to count its minutes leaves the plan as it is.
    const double minutes = *tankGallons / pick->FlowGph * 60;
    return std::isfinite(minutes) ? std::optional(minutes) : std::nullopt;
}

bool PickIsFinite(const std::optional<NozzlePick> &pick)
{
    return !pick || (std::isfinite(pick->FlowGph) && std::isfinite(pick->Percent));
}

// Inputs near the largest doubles, or not finite, can overflow any figure.
bool AllFinite(const NozzlePlan &plan)
{
    return std::isfinite(plan.DifferentialPsi) && std::isfinite(plan.FlowFactor) &&
           std::isfinite(plan.RatingNeededGph) &&
           PickIsFinite(plan.OneNozzle.Below) && PickIsFinite(plan.OneNozzle.AtOrAbove) &&
           PickIsFinite(plan.TwoNozzles.Below) && PickIsFinite(plan.TwoNozzles.AtOrAbove) &&
           (!plan.Fuel || (std::isfinite(plan.Fuel->FuelGph) && std::isfinite(plan.Fuel->Percent)));
}

} // namespace

const std::vector<double> &DefaultNozzleRatingsGph()
{
    static const std::vector<double> ratings{0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0,
                                             3.5, 4.0,  5.0, 6.0,  7.0, 8.0, 10.0};
    return ratings;
}

std::optional<double> FuelFlowGph(double cfm, double afr)
{
    if (!(cfm > 0) || !(afr > 0))
        return std::nullopt;
    const double airLbPerMin = cfm * AirLbPerCubicFoot;
    return airLbPerMin * 60 / afr / GasolineLbPerGallon;
}

FuelShareBand BandOf(const FuelShare &share)
{
    if (share.Percent < FuelShareBandLowPercent)
        return FuelShareBand::Below;
    if (share.Percent > FuelShareBandHighPercent)
        return FuelShareBand::Above;
    return FuelShareBand::Inside;
}

const std::optional<NozzlePick> &TankPick(const NozzlePlan &plan)
{
    return plan.OneNozzle.AtOrAbove ? plan.OneNozzle.AtOrAbove : plan.TwoNozzles.AtOrAbove;
}

std::optional<PickToBuy> PickToBuyOf(const NozzlePlan &plan)
{
    const std::optional<NozzlePick> &one = plan.OneNozzle.AtOrAbove;
    const std::optional<NozzlePick> &two = plan.TwoNozzles.AtOrAbove;
    if (two && (!one || two->FlowGph < one->FlowGph * (1 - SameTotalTolerance)))
        return PickToBuy{*two, 2};
    if (one)
        return PickToBuy{*one, 1};
    return std::nullopt;
}

NozzlePlanResult MakeNozzlePlan(const NozzlePlanInputs &inputs)
{
    const double differential = inputs.PumpPsi - inputs.BoostPsi - inputs.LineLossPsi;
    if (!(differential > 0))
        return {std::nullopt, CannotSprayAgainstBoostMessage};
    const double flowNeeded = inputs.FlowNeededGph;
    if (!(flowNeeded > 0))
        return {std::nullopt, NoFlowToPlanMessage};

    NozzlePlan plan;
    plan.DifferentialPsi = differential;
    plan.FlowFactor = std::sqrt(differential / RatingPsi);
    plan.RatingNeededGph = flowNeeded / plan.FlowFactor;

    const std::vector<double> ratings = UsableRatings(inputs.NozzleRatingsGph);
    plan.OneNozzle = PickOneNozzle(ratings, plan.FlowFactor, flowNeeded);
    plan.TwoNozzles = PickTwoNozzles(ratings, plan.FlowFactor, flowNeeded);
    plan.Fuel = FuelShareOf(flowNeeded, inputs.Cfm, inputs.Afr);
    plan.TankMinutes = TankMinutesOf(plan, inputs.TankGallons);
    if (!AllFinite(plan))
        return {std::nullopt, PlanTooLargeMessage};
    return {plan, {}};
}

double FlowAtDifferential(double ratingGph, double differentialPsi)
{
    if (!(differentialPsi > 0))
        return 0;
    return ratingGph * std::sqrt(differentialPsi / RatingPsi);
}

std::optional<double> PumpPsiForFlow(double ratingGph, double flowGph, double boostPsi, double lineLossPsi)
{
    if (!(ratingGph > 0) || !(flowGph >= 0))
        return std::nullopt;
    const double share = flowGph / ratingGph;
    return boostPsi + lineLossPsi + RatingPsi * share * share;
}

double RatingFromMlPerMin(double mlPerMin, double testPsi)
{
    const double gph = mlPerMin * 60 / 1000 / LitresPerUsGallon;
    return gph * std::sqrt(RatingPsi / testPsi);
}
