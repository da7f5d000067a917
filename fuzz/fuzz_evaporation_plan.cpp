// The evaporation check and the nozzle plan, fed any doubles: NaN,
// infinities, the largest and the smallest values and all between. Each must
// end (libFuzzer's -timeout catches a search that does not) and report only
// finite figures in their ranges, or say why it reports none.
#include "evaporation/evaporation_check.h"
#include "fuzz_check.h"
#include "plan/nozzle_plan.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Values that sit on an edge of the arithmetic or of physical sense, which
// random bytes would rarely hit.
constexpr double Notable[] = {
    0, -0.0, 1, -1, 100, -100, 3.72, 460, 20, 60, 25, 50, 10000,
    -273.15, -273.16, 373.946, 374, 99, -14.7, -14.69, -233.426, 1e25, -1e25, 1e300, 1e-300,
    DBL_MAX, -DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
};

// Draws doubles from the fuzzer's bytes: a byte with its top bit set picks a
// notable value, any other is followed by the eight bytes of a double. Past
// the end every draw is 0.
class Doubles {
public:
    Doubles(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    double Next()
    {
        if (m_size == 0)
            return 0;
        const std::uint8_t tag = Take();
        if (tag & 0x80)
            return Notable[(tag & 0x7f) % std::size(Notable)];
        double value = 0;
        unsigned char bytes[sizeof value] = {};
        for (unsigned char &byte : bytes)
            byte = m_size > 0 ? Take() : 0;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

    std::uint8_t Byte() { return m_size > 0 ? Take() : 0; }

private:
    std::uint8_t Take()
    {
        --m_size;
        return *m_data++;
    }

    const std::uint8_t *m_data;
    std::size_t m_size;
};

void CheckFinite(double value)
{
    FUZZ_CHECK(std::isfinite(value));
}

void CheckPercent(double value)
{
    FUZZ_CHECK(value >= 0 && value <= 100);
}

void CheckEvaporationOf(Doubles &doubles)
{
    EvaporationInputs inputs;
    for (double *input : {&inputs.FlowGph, &inputs.Cfm, &inputs.BoostPsi, &inputs.ChargeInC, &inputs.AmbientC,
                          &inputs.HumidityPercent, &inputs.MethanolPercent})
        *input = doubles.Next();

    const EvaporationResult result = CheckEvaporation(inputs);
    // The check refuses what the per-input questions refuse, except that no
    // flow is nothing to check whatever the rest.
    const auto problem = FirstInputProblem(inputs);
    if (result.RefusedInput)
        FUZZ_CHECK(problem && *result.RefusedInput == problem->Input && result.Error == problem->Message);
    else if (problem)
        FUZZ_CHECK(result.Error == NoFlowToCheckMessage);
    if (!result.Check) {
        FUZZ_CHECK(!result.Error.empty());
        return;
    }
    const Evaporation &check = *result.Check;
    for (const double figure : {check.AirKgPerMin, check.WaterKgPerMin, check.MethanolKgPerMin, check.ChargeOutC})
        CheckFinite(figure);
    FUZZ_CHECK(check.ChargeOutC >= 0 && check.ChargeOutC <= inputs.ChargeInC);
    CheckPercent(check.EvaporatedPercent);
    FUZZ_CHECK(check.WaterEvaporatedPercent.has_value() == (check.WaterKgPerMin > 0));
    if (check.WaterEvaporatedPercent)
        CheckPercent(*check.WaterEvaporatedPercent);
    FUZZ_CHECK(check.Saturated == (check.EvaporatedPercent < 100));
    switch (check.Limit) {
    case FullEvaporationLimit::Found:
        FUZZ_CHECK(check.FullEvaporationLimitGph.has_value());
        FUZZ_CHECK(*check.FullEvaporationLimitGph >= 0 && *check.FullEvaporationLimitGph <= EvaporationLimitSearchGph);
        break;
    case FullEvaporationLimit::IncomingAirTooWet:
        FUZZ_CHECK(check.FullEvaporationLimitGph == 0.0);
        break;
    case FullEvaporationLimit::NoWater:
    case FullEvaporationLimit::AboveSearchRange:
        FUZZ_CHECK(!check.FullEvaporationLimitGph.has_value());
        break;
    case FullEvaporationLimit::NotSought:
        FUZZ_CHECK(false);
    }
}

void CheckPick(const std::optional<NozzlePick> &pick)
{
    if (!pick)
        return;
    FUZZ_CHECK(!pick->RatingsGph.empty());
    for (const double rating : pick->RatingsGph)
        CheckFinite(rating);
    CheckFinite(pick->FlowGph);
    CheckFinite(pick->Percent);
}

void CheckPlanOf(Doubles &doubles)
{
    NozzlePlanInputs inputs;
    inputs.FlowNeededGph = doubles.Next();
    inputs.BoostPsi = doubles.Next();
    inputs.PumpPsi = doubles.Next();
    inputs.LineLossPsi = doubles.Next();
    inputs.Cfm = doubles.Next();
    inputs.Afr = doubles.Next();
    const std::uint8_t sizes = doubles.Byte();
    if (sizes & 0x80)
        inputs.TankGallons = doubles.Next();
    if (sizes & 0x40) {
        inputs.NozzleRatingsGph.clear();
        for (int i = 0; i < (sizes & 0x0f); ++i)
            inputs.NozzleRatingsGph.push_back(doubles.Next());
    }

    const NozzlePlanResult result = MakeNozzlePlan(inputs);
    if (!result.Plan) {
        FUZZ_CHECK(!result.Error.empty());
        return;
    }
    const NozzlePlan &plan = *result.Plan;
    for (const double figure : {plan.DifferentialPsi, plan.FlowFactor, plan.RatingNeededGph})
        CheckFinite(figure);
    for (const NozzlePicks *picks : {&plan.OneNozzle, &plan.TwoNozzles}) {
        CheckPick(picks->Below);
        CheckPick(picks->AtOrAbove);
    }
    if (plan.Fuel)
        for (const double figure : {plan.Fuel->Afr, plan.Fuel->FuelGph, plan.Fuel->Percent})
            CheckFinite(figure);
    if (plan.TankMinutes)
        CheckFinite(*plan.TankMinutes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Doubles doubles(data, size);
    CheckEvaporationOf(doubles);
    CheckPlanOf(doubles);
    return 0;
}
