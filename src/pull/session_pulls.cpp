#include "pull/session_pulls.h"

#include <algorithm>
#include <cmath>

namespace {

// Times are written to a few decimals and read back in binary: 12.3 - 11.8
// is not quite 0.5. Within this they are the same time.
constexpr double SameTimeSeconds = 1e-9;

bool OnBoost(const PullRow &row)
{
    return row.BoostPsi >= OnBoostPsi;
}

// Whether the time runs on from the row before to this one: a time on both,
// not falling back, not jumping.
bool TimeRunsOn(std::span<const double> seconds, std::size_t row)
{
    if (seconds.empty())
        return true;
    const double before = seconds[row - 1];
    const double now = seconds[row];
    return !std::isnan(before) && !std::isnan(now) && now >= before
        && now - before <= RunGapSeconds + SameTimeSeconds;
}

// The last row of the run that starts at first.
std::size_t RunEnd(std::span<const PullRow> rows, std::span<const double> seconds, std::size_t first)
{
    std::size_t lastOnBoost = first;
    for (std::size_t row = first + 1; row < rows.size() && TimeRunsOn(seconds, row); ++row) {
        const bool near = seconds.empty() ? row - lastOnBoost - 1 <= RunGapRows
                                          : seconds[row] - seconds[lastOnBoost] <= RunGapSeconds + SameTimeSeconds;
        if (!near)
            break;
        if (OnBoost(rows[row]))
            lastOnBoost = row;
    }
    return lastOnBoost;
}

bool IsPull(std::span<const PullRow> rows, std::span<const double> seconds, RowSpan run)
{
    const bool lasts = seconds.empty() ? run.Last - run.First + 1 >= PullRows
                                       : seconds[run.Last] - seconds[run.First] >= PullSeconds - SameTimeSeconds;
    double highest = rows[run.First].Rpm;
    for (std::size_t row = run.First; row <= run.Last; ++row)
        highest = std::max(highest, rows[row].Rpm);
    return lasts && highest >= rows[run.First].Rpm + PullRpmRise;
}

} // namespace

FoundPulls FindPulls(std::span<const PullRow> rows, std::span<const double> seconds)
{
    FoundPulls found;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (!OnBoost(rows[row]))
            continue;
        const RowSpan run{row, RunEnd(rows, seconds, row)};
        if (IsPull(rows, seconds, run))
            found.Pulls.push_back(run);
        else
            ++found.Bumps;
        row = run.Last;
    }
    return found;
}

PullFacts FactsOf(std::span<const PullRow> rows, RowSpan span)
{
    PullFacts facts{span, rows[span.First].Rpm, rows[span.First].Rpm, rows[span.First].BoostPsi,
                    rows[span.First].Rpm};
    for (std::size_t row = span.First; row <= span.Last; ++row) {
        facts.RpmTo = std::max(facts.RpmTo, rows[row].Rpm);
        if (rows[row].BoostPsi > facts.PeakBoostPsi) {
            facts.PeakBoostPsi = rows[row].BoostPsi;
            facts.PeakBoostRpm = rows[row].Rpm;
        }
    }
    return facts;
}

PullFigures FiguresOfPulls(const PullFigures &figures, const std::vector<RowSpan> &pulls)
{
    PullFigures some{figures.FlowNeededGph, {}};
    for (const RowSpan &span : pulls)
        some.Rows.insert(some.Rows.end(), figures.Rows.begin() + static_cast<std::ptrdiff_t>(span.First),
                         figures.Rows.begin() + static_cast<std::ptrdiff_t>(span.Last + 1));
    return some;
}

std::vector<PullSummary> SummariesOfPulls(const PullCheck &check, double flowNeededAtTopGph,
                                          const std::vector<RowSpan> &pulls)
{
    const std::span<const PullRowCheck> checked(check.Rows);
    std::vector<PullSummary> summaries;
    summaries.reserve(pulls.size());
    for (const RowSpan &span : pulls)
        summaries.push_back(
            SummariseRows(checked.subspan(span.First, span.Last - span.First + 1), flowNeededAtTopGph, span.First + 1));
    return summaries;
}

std::optional<std::size_t> WorstPull(std::span<const PullSummary> summaries)
{
    std::optional<std::size_t> worst;
    for (std::size_t pull = 0; pull < summaries.size(); ++pull) {
        const std::optional<RowCoverage> &here = summaries[pull].Worst;
        if (here && (!worst || here->Percent < summaries[*worst].Worst->Percent))
            worst = pull;
    }
    return worst;
}
