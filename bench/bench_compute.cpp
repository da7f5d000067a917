#include "calc/viveririr.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ComputeViveririr(benchmark::State &state)
{
    // Cycle through inputs that take every RPM band and several tiers, so
    // branch prediction does not flatter one path.
    const ViveririrInputs inputs[] = {
        {6500, 20, 2.0f}, {4000, 10, 5.6f}, {5500, 15, 3.8f}, {7000, 30, 6.0f},
        {6500, 24, 2.4f}, {3100, 0, 1.0f},  {4100, 8, 4.6f},  {4901, 15, 3.0f},
    };
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeViveririr(inputs[i]));
        i = (i + 1) % std::size(inputs);
    }
}
BENCHMARK(BM_ComputeViveririr);

} // namespace
