#include "plan/nozzle_plan.h"

#include "plan/units.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

constexpr double RatingPsi = 100;
constexpr double AirLbPerCubicFoot = 0.0765;
constexpr double GasolineLbPerGallon = 6.0;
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

struct NozzlePair {
    double Smaller = 0;
    double Larger = 0;
    double Total() const { return Smaller + Larger; }
    double Spread() const { return Larger - Smaller; }
};

bool SameTotal(double a, double b)
{
    return std::abs(a - b) <= SameTotalTolerance * std::max(std::abs(a), std::abs(b));
}

// The qualifying pair whose total is best by `firstIsBetter`; among pairs
// with that total, the one whose sizes are closest.
std::optional<NozzlePair> BestPair(const std::vector<NozzlePair> &pairs,
                                   const std::function<bool(const NozzlePair &)> &qualifies,
                                   const std::function<bool(double, double)> &firstIsBetter)
{
    std::optional<double> bestTotal;
    for (const NozzlePair &pair : pairs)
        if (qualifies(pair) && (!bestTotal || firstIsBetter(pair.Total(), *bestTotal)))
            bestTotal = pair.Total();
    if (!bestTotal)
        return std::nullopt;

    std::optional<NozzlePair> best;
    for (const NozzlePair &pair : pairs)
        if (qualifies(pair) && SameTotal(pair.Total(), *bestTotal) && (!best || pair.Spread() < best->Spread()))
            best = pair;
    return best;
}

NozzlePicks PickTwoNozzles(const std::vector<double> &ratings, double flowFactor, double flowNeededGph)
{
    std::vector<NozzlePair> pairs;
    for (std::size_t i = 0; i < ratings.size(); ++i)
        for (std::size_t j = i; j < ratings.size(); ++j)
            pairs.push_back({ratings[i], ratings[j]});

    const auto reaches = [&](const NozzlePair &pair) { return pair.Total() * flowFactor >= flowNeededGph; };
    const auto fallsShort = [&](const NozzlePair &pair) { return !reaches(pair); };
    const auto asPick = [&](const std::optional<NozzlePair> &pair) -> std::optional<NozzlePick> {
        if (!pair)
            return std::nullopt;
        return MakePick({pair->Smaller, pair->Larger}, flowFactor, flowNeededGph);
    };

    NozzlePicks picks;
    picks.Below = asPick(BestPair(pairs, fallsShort, std::greater<>()));
    picks.AtOrAbove = asPick(BestPair(pairs, reaches, std::less<>()));
    return picks;
}

std::optional<FuelShare> FuelShareOf(double flowNeededGph, double cfm, double afr)
{
    if (!(cfm > 0) || !(afr > 0))
        return std::nullopt;
    const double airLbPerMin = cfm * AirLbPerCubicFoot;
    const double fuelGph = airLbPerMin * 60 / afr / GasolineLbPerGallon;
    return FuelShare{afr, fuelGph, 100 * flowNeededGph / fuelGph};
}

std::optional<double> TankMinutesOf(const NozzlePlan &plan, std::optional<double> tankGallons)
{
    const std::optional<NozzlePick> &pick = TankPick(plan);
    if (!tankGallons || !pick)
        return std::nullopt;
    return *tankGallons / pick->FlowGph * 60;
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
           (!plan.Fuel || (std::isfinite(plan.Fuel->FuelGph) && std::isfinite(plan.Fuel->Percent))) &&
           (!plan.TankMinutes || std::isfinite(*plan.TankMinutes));
}

} // namespace

const std::vector<double> &DefaultNozzleRatingsGph()
{
    static const std::vector<double> ratings{0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0,
                                             3.5, 4.0,  5.0, 6.0,  7.0, 8.0, 10.0};
    return ratings;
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
