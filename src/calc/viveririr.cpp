/*
 * Computes the cfm, BTU and gph figures from RPM, boost and litres. Each step calculates in double
 * and stores in single precision through StoreSingle, which throws the overflow AppError instead
 * of producing an infinity. RpmBand gives an RPM term and TierSum picks a per-litre coefficient by
 * displacement band. ComputeViveririrSteps chains these into airflow, pressure ratio and the three
 * results, each stored value feeding the next.
 */
#include "viveririr.h"

#include "../errors/app_error.h"
#include "../errors/error_numbers.h"

#include <cmath>

namespace {

// Single-precision literals of the formulas, widened exactly when used.
constexpr float AirFlowFactor = 0.015f;
constexpr float TierDivisor = 4.167f;
constexpr float BtuPerGphDivisor = 144.0f;

// The smallest magnitude that no longer rounds to a finite float: FLT_MAX
// plus half a unit in its last place (the tie goes to the even neighbour,
// which is infinity).
constexpr double FirstUnroundable = 0x1.ffffffp127;

// The single store comes first, so a value out of range throws before it is rounded to a whole
// number.
float StoreWhole(double value)
{
    return std::nearbyint(StoreSingle(value));
}

// Between 4900 and 6200, exclusive, the term is 0. For example, 7950 gives (7950 - 6200) / 175 =
// 10, and 4200 gives 4200 / 20 / 7 = 30.
float RpmBand(float maxRpm)
{
    if (maxRpm >= 6200)
        return StoreSingle((double(maxRpm) - 6200) / 175);
    if (maxRpm <= 4900)
        return StoreSingle((double(maxRpm) / 20) / 7);
    return 0;
}

float TierSum(float liters, float boost, float rpmFactor)
{
    const auto tier = [&](double k) {
        return StoreSingle((double(liters) * k + rpmFactor) + double(boost) / 0.53);
    };
    if (liters >= 6.0f)
        return tier(16.9);
    if (liters >= 5.6f)
        return tier(17.4);
    if (liters >= 4.6f)
        return tier(16.5);
    if (liters >= 4.3f)
        return tier(16.5);
    if (liters >= 3.9f)
        return tier(16.2);
    if (liters == 3.8f)
        return tier(16);
    if (liters >= 2.5f)
        return tier(16);
    if (liters == 2.4f) {
        const double perPsi = boost >= 24 ? 4.2 : boost >= 20 ? 4.0 : 3.8;
        return StoreSingle(double(rpmFactor) + double(boost) * perPsi);
    }
    return tier(15);
}

} // namespace

float StoreSingle(double value)
{
    // The negated test also throws for NaN, since every comparison with NaN is false.
    if (!(std::fabs(value) < FirstUnroundable))
        throw AppError(ErrorNumber::Overflow, "Overflow");
    return static_cast<float>(value);
}

ViveririrSteps ComputeViveririrSteps(const ViveririrInputs &in)
{
    ViveririrSteps s;
    s.RpmFactor = RpmBand(in.MaxRpm);
    s.FlowTotal = TierSum(in.EngineLiters, in.MaxBoost, s.RpmFactor);
    s.AirFlowBase = StoreSingle(double(AirFlowFactor) * in.MaxRpm * in.EngineLiters);
    s.PressureRatio = StoreSingle((double(in.MaxBoost) / 14.7 + 1) * 100 / 100);
    s.Result.Cfm = StoreWhole(double(s.AirFlowBase) * s.PressureRatio);
    s.C = StoreSingle(double(s.Result.Cfm) / 14.3 * 100 / 100);
    s.D = StoreSingle(double(s.FlowTotal) / double(TierDivisor) * 100 / 100);
    s.Result.Btu = StoreWhole(double(s.C) * s.D);
    // Rounds to hundredths. For example, a Btu of 1000 gives 1000 / 144 * 100 = 694.44…, stored
    // whole as 694, so Gph is 6.94.
    s.Result.Gph = StoreSingle(double(StoreWhole(double(s.Result.Btu) / double(BtuPerGphDivisor) * 100)) / 100);
    return s;
}

ViveririrResult ComputeViveririr(const ViveririrInputs &inputs)
{
    return ComputeViveririrSteps(inputs).Result;
}
