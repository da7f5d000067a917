#include "pull/pull_check.h"

#include <cmath>
#include <utility>

namespace {

std::optional<double> PercentOf(double part, std::optional<double> whole)
{
    if (!whole || !(*whole > 0))
        return std::nullopt;
    return 100 * part / *whole;
}

} // namespace

PullSummary SummariseRows(std::span<const PullRowCheck> rows, double flowNeededAtTopGph, std::size_t firstRow)
{
    const double mattersFrom = RowsThatMatterShareOfTop * flowNeededAtTopGph;
    PullSummary summary;
    bool counted = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!(rows[i].NeedGph >= mattersFrom) || !rows[i].CoveragePercent)
            continue;
        const RowCoverage here{firstRow + i, *rows[i].CoveragePercent};
        ++summary.RowsThatMatter;
        counted = counted && std::isfinite(here.Percent);
        if (!summary.Worst || here.Percent < summary.Worst->Percent)
            summary.Worst = here;
        if (!summary.Best || here.Percent > summary.Best->Percent)
            summary.Best = here;
        if (here.Percent < LowCoveragePercent)
            ++summary.RowsBelow90;
    }
    if (!counted) {
        summary.Worst.reset();
        summary.Best.reset();
    }
    return summary;
}

PullCheckResult CheckPull(const PullFigures &figures, const PullNozzles &nozzles, const PullController &controller)
{
    if (std::optional<std::string> problem = ControllerProblem(controller))
        return {std::nullopt, std::move(*problem)};

    const double installed = TotalRatingGph(nozzles.InstalledGph);
    const double stage2 = TotalRatingGph(nozzles.Stage2Gph);
    PullCheck check;
    check.Rows.reserve(figures.Rows.size());
    for (const PullRowFigures &row : figures.Rows) {
        const ControllerOutput output =
            ControllerOutputAt(controller, row.BoostPsi, installed * row.FlowFactor, stage2 * row.FlowFactor);
        check.Rows.push_back({row.NeedGph, output.Duty, output.DeliveredGph,
                              PercentOf(output.DeliveredGph, row.NeedGph),
                              PercentOf(output.DeliveredGph, row.FuelGph)});
    }
    check.Summary = SummariseRows(check.Rows, figures.FlowNeededGph, 1);
    return {std::move(check), {}};
}
