#include "evaporation/evaporation_check.h"
#include "plan/nozzle_plan.h"

#include <benchmark/benchmark.h>

namespace {

// The worked example: 6500 rpm, 20 psi, 2.0 litres and a 200 psi pump.
NozzlePlanInputs WorkedExample()
{
    NozzlePlanInputs inputs;
    inputs.FlowNeededGph = 3.72;
    inputs.BoostPsi = 20;
    inputs.PumpPsi = 200;
    inputs.Cfm = 460;
    inputs.TankGallons = 5;
    return inputs;
}

// The planner recomputes on every keystroke: one plan over the default
// sizes, every pair of them included.
void BM_MakeNozzlePlan(benchmark::State &state)
{
    const NozzlePlanInputs inputs = WorkedExample();
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeNozzlePlan(inputs));
}
BENCHMARK(BM_MakeNozzlePlan);

// A stored list of 10,000 sizes, 0.05 to 50 gph in steps of 0.005 gph, given
// largest first: the plan sorts it and searches its pairs on every keystroke.
void BM_MakeNozzlePlanTenThousandSizes(benchmark::State &state)
{
    NozzlePlanInputs inputs = WorkedExample();
    inputs.NozzleRatingsGph.clear();
    for (int k = 9999; k >= 0; --k)
        inputs.NozzleRatingsGph.push_back(0.05 + k * 0.005);
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeNozzlePlan(inputs));
}
BENCHMARK(BM_MakeNozzlePlanTenThousandSizes)->Unit(benchmark::kMillisecond);

// The check solves for the charge temperature once per trial flow while it
// searches for the full-evaporation limit.
void BM_CheckEvaporation(benchmark::State &state)
{
    const EvaporationInputs inputs{3.72, 460, 20, 60, 25, 50, 50};
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckEvaporation(inputs));
}
BENCHMARK(BM_CheckEvaporation);

} // namespace
