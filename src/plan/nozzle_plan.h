#pragma once

#include <optional>
#include <string>
#include <vector>

// The nozzle planner: from the flow the engine needs to the nozzles to buy,
// for the user's pump and boost. Plain C++ without Qt, in gph and psi.
//
// A nozzle's rating is its flow with 100 psi across it; its flow grows with
// the square root of the pressure across it, which is the pump's pressure
// less the boost it sprays against and the line loss. Nozzles in parallel
// add their flows.

// The sizes most sellers stock, in gph at 100 psi.
const std::vector<double> &DefaultNozzleRatingsGph();

struct NozzlePlanInputs {
    double FlowNeededGph = 0;
    double BoostPsi = 0;
    double PumpPsi = 0;
    double LineLossPsi = 0;
    std::vector<double> NozzleRatingsGph = DefaultNozzleRatingsGph();
    double Cfm = 0; // the engine's air flow, for the fuel-share cross-check
    double Afr = 11.5;
    std::optional<double> TankGallons;
};

// One or two nozzles, their ratings smallest first, with what they flow at
// the planned pressure and that flow as a percent of the flow needed.
struct NozzlePick {
    std::vector<double> RatingsGph;
    double FlowGph = 0;
    double Percent = 0;
};

// The nearest picks on either side of the flow needed; either may not exist.
struct NozzlePicks {
    std::optional<NozzlePick> Below;
    std::optional<NozzlePick> AtOrAbove;
};

// The injected flow as a share of the engine's fuel flow by volume: air at
// 0.0765 lb/ft^3, gasoline at 6.0 lb/gal.
struct FuelShare {
    double Afr = 0;
    double FuelGph = 0;
    double Percent = 0;
};

inline constexpr double AirLbPerCubicFoot = 0.0765;
inline constexpr double GasolineLbPerGallon = 6.0;

// The engine's fuel flow from its air flow and air/fuel ratio by mass; none
// unless both are above zero.
std::optional<double> FuelFlowGph(double cfm, double afr);

inline constexpr double FuelShareBandLowPercent = 10;
inline constexpr double FuelShareBandHighPercent = 25;

// Where a share falls against the commonly recommended band.
enum class FuelShareBand { Below, Inside, Above };
FuelShareBand BandOf(const FuelShare &share);

struct NozzlePlan {
    double DifferentialPsi = 0;
    double FlowFactor = 0; // sqrt(differential / 100)
    double RatingNeededGph = 0;
    NozzlePicks OneNozzle;
    NozzlePicks TwoNozzles;
    std::optional<FuelShare> Fuel;     // none without air flow or a positive AFR
    // With a tank and a pick at or above, unless the minutes overflow a double.
    std::optional<double> TankMinutes;
};

// Why there is no plan: the pressure across the nozzle is not above zero, or
// the flow needed is not (checked in that order), or a figure of the plan
// would lie beyond the range of a double.
inline const std::string CannotSprayAgainstBoostMessage = "the pump cannot spray against this boost";
inline const std::string NoFlowToPlanMessage = "no flow to plan for";
inline const std::string PlanTooLargeMessage = "the figures are too large to plan with";

// Either a plan or the reason there is none (one of the messages above).
struct NozzlePlanResult {
    std::optional<NozzlePlan> Plan;
    std::string Error;
};

// Sizes that are not above zero are ignored, and a size listed twice counts
// once. A pick's flow is at or above the flow needed when it is not less.
// Among pairs whose totals agree to a relative 1e-9, the one with the two
// sizes closest to each other wins.
NozzlePlanResult MakeNozzlePlan(const NozzlePlanInputs &inputs);

// The pick a tank's minutes are worked out for: one nozzle at or above the
// flow needed, else two.
const std::optional<NozzlePick> &TankPick(const NozzlePlan &plan);

// The answer in one line: of the one- and two-nozzle picks at or above the
// flow needed, the one that flows less; one nozzle when their flows agree
// (to a relative 1e-9). None when no size reaches the need.
struct PickToBuy {
    NozzlePick Pick;
    int NozzleCount = 1;
};
std::optional<PickToBuy> PickToBuyOf(const NozzlePlan &plan);

// Flow of a nozzle (or nozzles of that total rating) with the pressure across
// it; nothing flows when that pressure is not above zero.
double FlowAtDifferential(double ratingGph, double differentialPsi);

// The pump pressure at which nozzles of a total rating deliver a flow while
// spraying against a boost through a line loss: the inverse of
// FlowAtDifferential. None without a rating above zero or for a negative flow.
std::optional<double> PumpPsiForFlow(double ratingGph, double flowGph, double boostPsi, double lineLossPsi);

// The 100-psi rating of a nozzle that a seller labels by its flow in mL/min
// (cc/min) at a test pressure above zero.
double RatingFromMlPerMin(double mlPerMin, double testPsi);
