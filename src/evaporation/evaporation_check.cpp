#include "evaporation/evaporation_check.h"

#include "evaporation/bisection.h"
#include "plan/units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double WaterKgPerLitre = 0.998;
constexpr double MethanolKgPerLitre = 0.7915;
constexpr double AirKgPerCubicFoot = 0.0765 * 0.45359237;
constexpr double AtmosphereKpa = 101.325;
constexpr double KpaPerPsi = 6.894757;
constexpr double KpaPerMmHg = 0.133322;
constexpr double AirHeatCapacity = 1.005; // kJ/(kg K)
constexpr double VapourToAirMolarMass = 0.622;
constexpr double FreezingC = 0;
constexpr double ChargeOutToleranceK = 1e-6;
// Never coarser than the absolute tolerance at the charges the check models;
// it keeps the search finite at any magnitude.
constexpr double ChargeOutRelativeTolerance = 1e-12;
constexpr double LimitRelativeTolerance = 1e-5;
// The saturation formula's low range divides by (celsius + this): it holds
// above that pole, where the pressure has already fallen to nothing.
constexpr double SaturationPoleC = -233.426;

// What stays fixed while the flow of the mix varies.
struct Conditions {
    double AirKgPerMin = 0;
    double ChargeInC = 0;
    double ChargeKpa = 0;
    double IncomingHumidityRatio = 0;
    double MethanolShare = 0;
};

struct Mix {
    double WaterKgPerMin = 0;
    double MethanolKgPerMin = 0;
};

// The fluid per kilogram of charge air: the heat balance in these terms
// stays finite for any flow and air flow a double holds.
struct MixPerAir {
    double Water = 0;
    double Methanol = 0;
};

Mix MixAtFlow(double flowGph, double methanolShare)
{
    const double litresPerMin = flowGph / 60 * LitresPerUsGallon;
    return {litresPerMin * (1 - methanolShare) * WaterKgPerLitre,
            litresPerMin * methanolShare * MethanolKgPerLitre};
}

MixPerAir PerAir(const Mix &mix, const Conditions &conditions)
{
    return {mix.WaterKgPerMin / conditions.AirKgPerMin, mix.MethanolKgPerMin / conditions.AirKgPerMin};
}

double HumidityRatio(double vapourKpa, double totalKpa)
{
    return VapourToAirMolarMass * vapourKpa / (totalKpa - vapourKpa);
}

double SaturationHumidityRatio(double celsius, double chargeKpa)
{
    const double saturationKpa = WaterSaturationKpa(celsius);
    if (saturationKpa >= chargeKpa)
        return std::numeric_limits<double>::infinity();
    return HumidityRatio(saturationKpa, chargeKpa);
}

double WaterLatentHeat(double celsius)
{
    return 2501 - 2.361 * celsius;
}

double MethanolLatentHeat(double celsius)
{
    return 1215 - 1.35 * celsius;
}

double WaterEvaporated(const Conditions &conditions, const MixPerAir &mix, double celsius)
{
    const double uptake =
        SaturationHumidityRatio(celsius, conditions.ChargeKpa) - conditions.IncomingHumidityRatio;
    return std::min(mix.Water, std::max(0.0, uptake));
}

// Heat a kilogram of charge gives up cooling to `celsius`, less the heat its
// share of the fluid takes to evaporate there: positive while the charge
// could cool further.
double HeatSurplus(const Conditions &conditions, const MixPerAir &mix, double celsius)
{
    const double given = AirHeatCapacity * (conditions.ChargeInC - celsius);
    const double taken = mix.Methanol * MethanolLatentHeat(celsius) +
                         WaterEvaporated(conditions, mix, celsius) * WaterLatentHeat(celsius);
    return given - taken;
}

// The charge temperature after injection, or none when the charge would
// have to fall below freezing.
std::optional<double> ChargeOutC(const Conditions &conditions, const MixPerAir &mix)
{
    if (!(conditions.ChargeInC > FreezingC) || !(HeatSurplus(conditions, mix, FreezingC) >= 0))
        return std::nullopt;
    const Bracket edge = Bisect({FreezingC, conditions.ChargeInC}, ChargeOutToleranceK, ChargeOutRelativeTolerance,
                                [&](double celsius) { return HeatSurplus(conditions, mix, celsius) >= 0; });
    return edge.Middle();
}

bool EvaporatesFully(const Conditions &conditions, double flowGph)
{
    const MixPerAir mix = PerAir(MixAtFlow(flowGph, conditions.MethanolShare), conditions);
    const std::optional<double> chargeOut = ChargeOutC(conditions, mix);
    return chargeOut && WaterEvaporated(conditions, mix, *chargeOut) >= mix.Water;
}

struct LimitFound {
    FullEvaporationLimit Kind;
    std::optional<double> Gph;
};

LimitFound FullEvaporationLimitOf(const Conditions &conditions)
{
    if (!(conditions.MethanolShare < 1))
        return {FullEvaporationLimit::NoWater, std::nullopt};
    // Air that arrives holding more water than the charge can hold even before
    // it cools takes up none: any water at all reaches the port.
    if (!(SaturationHumidityRatio(conditions.ChargeInC, conditions.ChargeKpa) > conditions.IncomingHumidityRatio))
        return {FullEvaporationLimit::IncomingAirTooWet, 0.0};
    if (EvaporatesFully(conditions, EvaporationLimitSearchGph))
        return {FullEvaporationLimit::AboveSearchRange, std::nullopt};
    const Bracket edge = Bisect({0, EvaporationLimitSearchGph}, 0, LimitRelativeTolerance,
                                [&](double flowGph) { return EvaporatesFully(conditions, flowGph); });
    return {FullEvaporationLimit::Found, edge.Low};
}

double WaterVapourKpa(double ambientC, double humidityPercent)
{
    return humidityPercent / 100 * WaterSaturationKpa(ambientC);
}

// The part as a share of the whole, exactly 1 when it is all of it (or
// when both have vanished against the air they are measured by).
double Share(double part, double whole)
{
    return part >= whole ? 1 : part / whole;
}

std::string NotFinite(const char *name)
{
    return std::string("the ") + name + " is not a finite number";
}

std::optional<std::string> PercentProblem(double percent, const char *name, const std::string &outOfRange)
{
    if (!std::isfinite(percent))
        return NotFinite(name);
    if (percent < 0 || percent > 100)
        return outOfRange;
    return std::nullopt;
}

} // namespace

double WaterSaturationKpa(double celsius)
{
    if (!(celsius > SaturationPoleC))
        return 0;
    const double mmHg = celsius <= 100 ? std::pow(10.0, 8.07131 - 1730.63 / (celsius - SaturationPoleC))
                                       : std::pow(10.0, 8.14019 - 1810.94 / (244.485 + celsius));
    return mmHg * KpaPerMmHg;
}

std::optional<std::string> FlowProblem(double flowGph)
{
    if (!std::isfinite(flowGph))
        return NotFinite("flow");
    return std::nullopt;
}

std::optional<std::string> AirFlowProblem(double cfm)
{
    if (!std::isfinite(cfm))
        return NotFinite("engine's air flow");
    if (!(cfm > 0))
        return NoAirFlowMessage;
    return std::nullopt;
}

std::optional<std::string> BoostProblem(double boostPsi)
{
    if (!std::isfinite(boostPsi))
        return NotFinite("boost");
    if (!(AtmosphereKpa + boostPsi * KpaPerPsi > 0))
        return BoostBelowVacuumMessage;
    return std::nullopt;
}

std::optional<std::string> ChargeTemperatureProblem(double chargeInC)
{
    if (!std::isfinite(chargeInC))
        return NotFinite("charge temperature");
    if (chargeInC < AbsoluteZeroC)
        return ChargeBelowAbsoluteZeroMessage;
    if (chargeInC > HighestChargeC)
        return ChargeTooHotMessage;
    return std::nullopt;
}

std::optional<std::string> AmbientProblem(double ambientC, double humidityPercent)
{
    if (!std::isfinite(ambientC))
        return NotFinite("ambient temperature");
    if (ambientC < AbsoluteZeroC)
        return AmbientBelowAbsoluteZeroMessage;
    if (!HumidityProblem(humidityPercent) && WaterVapourKpa(ambientC, humidityPercent) >= AtmosphereKpa)
        return AmbientTooHumidMessage;
    return std::nullopt;
}

std::optional<std::string> HumidityProblem(double humidityPercent)
{
    return PercentProblem(humidityPercent, "humidity", HumidityOutOfRangeMessage);
}

std::optional<std::string> MethanolProblem(double methanolPercent)
{
    return PercentProblem(methanolPercent, "methanol share", MethanolOutOfRangeMessage);
}

std::optional<EvaporationInputProblem> FirstInputProblem(const EvaporationInputs &inputs)
{
    const std::pair<EvaporationInput, std::optional<std::string>> problems[] = {
        {EvaporationInput::Flow, FlowProblem(inputs.FlowGph)},
        {EvaporationInput::AirFlow, AirFlowProblem(inputs.Cfm)},
        {EvaporationInput::Boost, BoostProblem(inputs.BoostPsi)},
        {EvaporationInput::ChargeTemperature, ChargeTemperatureProblem(inputs.ChargeInC)},
        {EvaporationInput::AmbientTemperature, AmbientProblem(inputs.AmbientC, inputs.HumidityPercent)},
        {EvaporationInput::Humidity, HumidityProblem(inputs.HumidityPercent)},
        {EvaporationInput::Methanol, MethanolProblem(inputs.MethanolPercent)},
    };
    for (const auto &[input, problem] : problems)
        if (problem)
            return EvaporationInputProblem{input, *problem};
    return std::nullopt;
}

EvaporationResult CheckEvaporation(const EvaporationInputs &inputs, EvaporationLimit limit)
{
    // Without a flow there is nothing to check, whatever the air it would meet.
    if (const auto problem = FlowProblem(inputs.FlowGph))
        return {std::nullopt, *problem, EvaporationInput::Flow};
    if (!(inputs.FlowGph > 0))
        return {std::nullopt, NoFlowToCheckMessage, std::nullopt};
    if (const auto problem = FirstInputProblem(inputs))
        return {std::nullopt, problem->Message, problem->Input};

    Conditions conditions;
    conditions.AirKgPerMin = inputs.Cfm * AirKgPerCubicFoot;
    conditions.ChargeInC = inputs.ChargeInC;
    conditions.ChargeKpa = AtmosphereKpa + inputs.BoostPsi * KpaPerPsi;
    conditions.IncomingHumidityRatio =
        HumidityRatio(WaterVapourKpa(inputs.AmbientC, inputs.HumidityPercent), AtmosphereKpa);
    conditions.MethanolShare = inputs.MethanolPercent / 100;

    const Mix mix = MixAtFlow(inputs.FlowGph, conditions.MethanolShare);
    const MixPerAir perAir = PerAir(mix, conditions);
    const std::optional<double> chargeOut = ChargeOutC(conditions, perAir);
    if (!chargeOut)
        return {std::nullopt, BelowFreezingMessage, std::nullopt};

    const double waterEvaporated = WaterEvaporated(conditions, perAir, *chargeOut);
    Evaporation check;
    check.AirKgPerMin = conditions.AirKgPerMin;
    check.WaterKgPerMin = mix.WaterKgPerMin;
    check.MethanolKgPerMin = mix.MethanolKgPerMin;
    check.ChargeOutC = *chargeOut;
    // The share first, then the percent: all of the fluid is exactly 100 %.
    check.EvaporatedPercent = 100 * Share(perAir.Methanol + waterEvaporated, perAir.Methanol + perAir.Water);
    if (mix.WaterKgPerMin > 0)
        check.WaterEvaporatedPercent = 100 * Share(waterEvaporated, perAir.Water);
    check.Saturated = waterEvaporated < perAir.Water;
    if (limit == EvaporationLimit::Find) {
        const LimitFound found = FullEvaporationLimitOf(conditions);
        check.Limit = found.Kind;
        check.FullEvaporationLimitGph = found.Gph;
    }
    return {check, {}, std::nullopt};
}
