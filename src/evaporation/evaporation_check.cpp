#include "evaporation/evaporation_check.h"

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
constexpr double LimitRelativeTolerance = 1e-5;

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

Mix MixAtFlow(double flowGph, double methanolShare)
{
    const double litresPerMin = flowGph * LitresPerUsGallon / 60;
    return {litresPerMin * (1 - methanolShare) * WaterKgPerLitre,
            litresPerMin * methanolShare * MethanolKgPerLitre};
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

double WaterEvaporated(const Conditions &conditions, const Mix &mix, double celsius)
{
    const double uptake = conditions.AirKgPerMin *
                          (SaturationHumidityRatio(celsius, conditions.ChargeKpa) - conditions.IncomingHumidityRatio);
    return std::min(mix.WaterKgPerMin, std::max(0.0, uptake));
}

// Heat the charge gives up cooling to `celsius`, less the heat the fluid
// takes to evaporate there: positive while the charge could cool further.
double HeatSurplus(const Conditions &conditions, const Mix &mix, double celsius)
{
    const double given = conditions.AirKgPerMin * AirHeatCapacity * (conditions.ChargeInC - celsius);
    const double taken = mix.MethanolKgPerMin * MethanolLatentHeat(celsius) +
                         WaterEvaporated(conditions, mix, celsius) * WaterLatentHeat(celsius);
    return given - taken;
}

// The charge temperature after injection, or none when the charge would
// have to fall below freezing.
std::optional<double> ChargeOutC(const Conditions &conditions, const Mix &mix)
{
    if (!(conditions.ChargeInC > FreezingC) || HeatSurplus(conditions, mix, FreezingC) < 0)
        return std::nullopt;
    double low = FreezingC;
    double high = conditions.ChargeInC;
    while (high - low > ChargeOutToleranceK) {
        const double middle = (low + high) / 2;
        if (HeatSurplus(conditions, mix, middle) >= 0)
            low = middle;
        else
            high = middle;
    }
    return (low + high) / 2;
}

bool EvaporatesFully(const Conditions &conditions, double flowGph)
{
    const Mix mix = MixAtFlow(flowGph, conditions.MethanolShare);
    const std::optional<double> chargeOut = ChargeOutC(conditions, mix);
    return chargeOut && WaterEvaporated(conditions, mix, *chargeOut) >= mix.WaterKgPerMin;
}

std::optional<double> FullEvaporationLimitGph(const Conditions &conditions)
{
    if (!(conditions.MethanolShare < 1))
        return std::nullopt;
    // Air that arrives holding more water than the charge can hold even before
    // it cools takes up none: any water at all reaches the port.
    if (!(SaturationHumidityRatio(conditions.ChargeInC, conditions.ChargeKpa) > conditions.IncomingHumidityRatio))
        return 0.0;
    if (EvaporatesFully(conditions, EvaporationLimitSearchGph))
        return std::nullopt;
    double low = 0;
    double high = EvaporationLimitSearchGph;
    while (high - low > LimitRelativeTolerance * high) {
        const double middle = (low + high) / 2;
        if (EvaporatesFully(conditions, middle))
            low = middle;
        else
            high = middle;
    }
    return low;
}

} // namespace

double WaterSaturationKpa(double celsius)
{
    const double mmHg = celsius <= 100 ? std::pow(10.0, 8.07131 - 1730.63 / (233.426 + celsius))
                                       : std::pow(10.0, 8.14019 - 1810.94 / (244.485 + celsius));
    return mmHg * KpaPerMmHg;
}

EvaporationResult CheckEvaporation(const EvaporationInputs &inputs, EvaporationLimit limit)
{
    if (!(inputs.FlowGph > 0))
        return {std::nullopt, NoFlowToCheckMessage};

    Conditions conditions;
    conditions.AirKgPerMin = inputs.Cfm * AirKgPerCubicFoot;
    conditions.ChargeInC = inputs.ChargeInC;
    conditions.ChargeKpa = AtmosphereKpa + inputs.BoostPsi * KpaPerPsi;
    conditions.IncomingHumidityRatio =
        HumidityRatio(inputs.HumidityPercent / 100 * WaterSaturationKpa(inputs.AmbientC), AtmosphereKpa);
    conditions.MethanolShare = inputs.MethanolPercent / 100;

    const Mix mix = MixAtFlow(inputs.FlowGph, conditions.MethanolShare);
    const std::optional<double> chargeOut = ChargeOutC(conditions, mix);
    if (!chargeOut)
        return {std::nullopt, BelowFreezingMessage};

    const double waterEvaporated = WaterEvaporated(conditions, mix, *chargeOut);
    Evaporation check;
    check.AirKgPerMin = conditions.AirKgPerMin;
    check.WaterKgPerMin = mix.WaterKgPerMin;
    check.MethanolKgPerMin = mix.MethanolKgPerMin;
    check.ChargeOutC = *chargeOut;
    // The share first, then the percent: all of the fluid is exactly 100 %.
    check.EvaporatedPercent =
        100 * ((mix.MethanolKgPerMin + waterEvaporated) / (mix.MethanolKgPerMin + mix.WaterKgPerMin));
    if (mix.WaterKgPerMin > 0)
        check.WaterEvaporatedPercent = 100 * (waterEvaporated / mix.WaterKgPerMin);
    check.Saturated = waterEvaporated < mix.WaterKgPerMin;
    if (limit == EvaporationLimit::Find)
        check.FullEvaporationLimitGph = FullEvaporationLimitGph(conditions);
    return {check, {}};
}
