/*
 * Checks a pull row by row. RowChecker totals the nozzle ratings once and asks the controller what
 * it delivers at each row's boost. SummaryTally folds those coverages into counts, worst and best.
 * CheckPull rejects a faulty controller before looking at any row, then numbers the rows from 1.
 * SummariseRows sums any span of rows the same way, and tallies of consecutive spans merge in
 * order.
 */
#include "pull/pull_check.h"

#include <cmath>
#include <utility>

namespace {

std::optional<double> PercentOf(double part, std::optional<double> whole)
{
    // A missing, zero, negative or NaN whole gives no percent, so a row that needs nothing gets no
    // coverage instead of a division by zero.
    if (!whole || !(*whole > 0))
        return std::nullopt;
    return 100 * part / *whole;
}

} // namespace

void SummaryTally::Add(const PullRowCheck &check, std::size_t row)
{
    // The negated test also skips a NaN need. For example, with 40 gph needed at the top, rows
    // needing under 10 gph are not counted.
    if (!(check.NeedGph >= mattersFrom_) || !check.CoveragePercent)
        return;
    const RowCoverage here{row, *check.CoveragePercent};
    ++summary_.RowsThatMatter;
    // One infinite or NaN coverage marks the whole summary uncountable; Result then drops worst
    // and best but keeps the counts.
    counted_ = counted_ && std::isfinite(here.Percent);
    // Strict comparisons keep the earliest of equal coverages, and Merge keeps this tally's row
    // because its rows came first.
    if (!summary_.Worst || here.Percent < summary_.Worst->Percent)
        summary_.Worst = here;
    if (!summary_.Best || here.Percent > summary_.Best->Percent)
        summary_.Best = here;
    if (here.Percent < LowCoveragePercent)
        ++summary_.RowsBelow90;
}

void SummaryTally::Merge(const SummaryTally &later)
{
    const PullSummary &more = later.summary_;
    summary_.RowsThatMatter += more.RowsThatMatter;
    summary_.RowsBelow90 += more.RowsBelow90;
    counted_ = counted_ && later.counted_;
    if (more.Worst && (!summary_.Worst || more.Worst->Percent < summary_.Worst->Percent))
        summary_.Worst = more.Worst;
    if (more.Best && (!summary_.Best || more.Best->Percent > summary_.Best->Percent))
        summary_.Best = more.Best;
}

PullSummary SummaryTally::Result() const
{
    PullSummary summary = summary_;
    if (!counted_) {
        summary.Worst.reset();
        summary.Best.reset();
    }
    return summary;
}

PullSummary SummariseRows(std::span<const PullRowCheck> rows, double flowNeededAtTopGph, std::size_t firstRow)
{
    SummaryTally tally(flowNeededAtTopGph);
    for (std::size_t i = 0; i < rows.size(); ++i)
        tally.Add(rows[i], firstRow + i);
    return tally.Result();
}

RowChecker::RowChecker(const PullNozzles &nozzles, const PullController &controller)
    : controller_(controller), installedGph_(TotalRatingGph(nozzles.InstalledGph)),
      stage2Gph_(TotalRatingGph(nozzles.Stage2Gph))
{
}

PullRowCheck RowChecker::Of(const PullRowFigures &row) const
{
    const ControllerOutput output =
        ControllerOutputAt(controller_, row.BoostPsi, installedGph_ * row.FlowFactor, stage2Gph_ * row.FlowFactor);
    return {row.NeedGph, output.Duty, output.DeliveredGph, PercentOf(output.DeliveredGph, row.NeedGph),
            PercentOf(output.DeliveredGph, row.FuelGph)};
}

PullCheckResult CheckPull(const PullFigures &figures, const PullNozzles &nozzles, const PullController &controller)
{
    if (std::optional<std::string> problem = ControllerProblem(controller))
        return {std::nullopt, std::move(*problem)};

    const RowChecker checker(nozzles, controller);
    PullCheck check;
    check.Rows.reserve(figures.Rows.size());
    for (const PullRowFigures &row : figures.Rows)
        check.Rows.push_back(checker.Of(row));
    check.Summary = SummariseRows(check.Rows, figures.FlowNeededGph, 1);
    return {std::move(check), {}};
}
