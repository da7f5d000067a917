#include "pull/progressive_suggestion.h"
#include "pull/pull_check.h"
#include "pull/pull_figures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

constexpr std::size_t DatalogRows = 100000;

// A long datalog of one pull: 2,000 to 7,000 rpm, out of vacuum, spooling to
// about `topBoostPsi` between 40 and 60 % of the way, with a ripple on the boost.
std::vector<PullRow> LoggedPull(double topBoostPsi)
{
    std::vector<PullRow> rows;
    rows.reserve(DatalogRows);
    for (std::size_t i = 0; i < DatalogRows; ++i) {
        const double progress = static_cast<double>(i) / DatalogRows;
        const double spool = std::clamp((progress - 0.4) / 0.2, 0.0, 1.0);
        const double ripple = 0.3 * std::sin(static_cast<double>(i) * 0.01);
        rows.push_back({2000 + 5000 * progress, -8 + (topBoostPsi + 8) * spool + ripple});
    }
    return rows;
}

PullInputs Engine(double maxBoostPsi, double pumpPsi)
{
    return {7000, maxBoostPsi, 2.0, 3.72, pumpPsi, 0, 11.5};
}

const PullNozzles OneThreeGph{{3.0}, {}};

// What the command-line tool does with progressive:auto: the whole check.
void BM_PullCheckWithSuggestion(benchmark::State &state)
{
    const std::vector<PullRow> rows = LoggedPull(20);
    for (auto _ : state) {
        const PullFiguresResult figures = MeasurePull(Engine(20, 200), rows);
        const ProgressiveSuggestion suggestion = SuggestProgressivePoints(*figures.Figures, OneThreeGph.InstalledGph);
        benchmark::DoNotOptimize(CheckPull(*figures.Figures, OneThreeGph, *suggestion.Points));
    }
}
BENCHMARK(BM_PullCheckWithSuggestion)->Unit(benchmark::kMillisecond);

// The window's steps on their own: a new pull or pump, a controller's set
// point typed, the Suggest button.
void BM_MeasurePull(benchmark::State &state)
{
    const std::vector<PullRow> rows = LoggedPull(20);
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasurePull(Engine(20, 200), rows));
}
BENCHMARK(BM_MeasurePull)->Unit(benchmark::kMillisecond);

void BM_CheckPull(benchmark::State &state)
{
    const PullFigures figures = *MeasurePull(Engine(20, 200), LoggedPull(20)).Figures;
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckPull(figures, OneThreeGph, ProgressiveController{9, 21}));
}
BENCHMARK(BM_CheckPull)->Unit(benchmark::kMillisecond);

void BM_SuggestProgressivePoints(benchmark::State &state)
{
    const PullFigures figures = *MeasurePull(Engine(20, 200), LoggedPull(20)).Figures;
    for (auto _ : state)
        benchmark::DoNotOptimize(SuggestProgressivePoints(figures, OneThreeGph.InstalledGph));
}
BENCHMARK(BM_SuggestProgressivePoints)->Unit(benchmark::kMillisecond);

// A top boost of 9,990 psi against a 20,000 psi pump: the most starts that
// are ever tried, 99,900.
void BM_SuggestionWithTheMostStarts(benchmark::State &state)
{
    const PullFigures figures = *MeasurePull(Engine(9990, 20000), LoggedPull(9990)).Figures;
    const std::vector<double> nozzles{1.0};
    for (auto _ : state)
        benchmark::DoNotOptimize(SuggestProgressivePoints(figures, nozzles));
}
BENCHMARK(BM_SuggestionWithTheMostStarts)->Unit(benchmark::kMillisecond);

} // namespace
