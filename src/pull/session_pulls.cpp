/*
 * Finds the runs on boost in a log one row at a time and sorts them into pulls and bumps.
 * PullFinder keeps only the open run's first and last on-boost rows, its RPM and its times. It
 * returns each row's role along with any run that the row ends before that role applies. FindPulls
 * drives the finder over whole spans, and the other functions cut the whole-log figures and checks
 * down to the pulls' rows.
 */
#include "pull/session_pulls.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Times are written to a few decimals and read back in binary: 12.3 - 11.8
// is not quite 0.5. Within this they are the same time.
constexpr double SameTimeSeconds = 1e-9;

bool OnBoost(const PullRow &row)
{
    // A NaN boost is never on boost.
    return row.BoostPsi >= OnBoostPsi;
}

} // namespace

PullFinder::Step PullFinder::Add(const PullRow &row, double seconds)
{
    Step step;
    // Every row takes an index, whether or not it is in a run, so spans count from the log's first
    // row.
    const std::size_t index = next_++;
    if (inRun_) {
        // The time runs on from the row before: a time on both, not falling
        // back, not jumping; and the row is near the last on boost.
        const bool runsOn = !timed_
            || (!std::isnan(previousSeconds_) && !std::isnan(seconds) && seconds >= previousSeconds_
                && seconds - previousSeconds_ <= RunGapSeconds + SameTimeSeconds);
        // Untimed, the count is of the rows between. With run_.Last at 10, row 16 has 5 rows
        // between and is near, while row 17 has 6 and is not.
        const bool near = runsOn
            && (timed_ ? seconds - lastOnBoostSeconds_ <= RunGapSeconds + SameTimeSeconds
                       : index - run_.Last - 1 <= RunGapRows);
        // This is set before the decision, so the next row is compared with this one whatever role
        // this one gets.
        previousSeconds_ = seconds;
        if (near && OnBoost(row)) {
            // The waiting rows become part of the run, so their RPM counts toward its highest.
            highestRpm_ = std::max({highestRpm_, waitingHighestRpm_, row.Rpm});
            run_.Last = index;
            lastOnBoostSeconds_ = seconds;
            step.Role = RunRole::Joins;
            return step;
        }
        if (near) {
            waitingHighestRpm_ = std::max(waitingHighestRpm_, row.Rpm);
            step.Role = RunRole::Waits;
            return step;
        }
        // The row is too far, so the run ends here, and the code below may start a new run with
        // this same row.
        step.Ended = End();
    }
    previousSeconds_ = seconds;
    if (!OnBoost(row))
        return step;
    inRun_ = true;
    run_ = {index, index};
    firstRpm_ = highestRpm_ = waitingHighestRpm_ = row.Rpm;
    firstSeconds_ = lastOnBoostSeconds_ = seconds;
    step.Role = RunRole::Starts;
    return step;
}

std::optional<EndedRun> PullFinder::Finish()
{
    if (!inRun_)
        return std::nullopt;
    return End();
}

EndedRun PullFinder::End()
{
    inRun_ = false;
    // run_.Last is the last row on boost, so trailing waiting rows do not lengthen the run.
    // Untimed, rows 0 to 10 rising from 2,500 to 3,600 rpm make 11 rows and a rise of 1,100, which
    // is a pull.
    const bool lasts = timed_ ? lastOnBoostSeconds_ - firstSeconds_ >= PullSeconds - SameTimeSeconds
                              : run_.Last - run_.First + 1 >= PullRows;
    return {run_, lasts && highestRpm_ >= firstRpm_ + PullRpmRise};
}

FoundPulls FindPulls(std::span<const PullRow> rows, std::span<const double> seconds)
{
    FoundPulls found;
    const auto note = [&found](const std::optional<EndedRun> &run) {
        if (run && run->Pull)
            found.Pulls.push_back(run->Span);
        else if (run)
            ++found.Bumps;
    };
    // A non-empty seconds must be as long as rows. An empty one gives an untimed finder and NaN
    // times.
    PullFinder finder(!seconds.empty());
    for (std::size_t row = 0; row < rows.size(); ++row)
        note(finder.Add(rows[row], seconds.empty() ? std::numeric_limits<double>::quiet_NaN() : seconds[row]).Ended);
    note(finder.Finish());
    return found;
}

PullFacts FactsOf(std::span<const PullRow> rows, RowSpan span)
{
    // span must lie within rows, with First no later than Last. The loop reads the first row
    // again, which changes nothing.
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
        // A strict less-than keeps the first of equals, and pulls without a worst coverage are
        // skipped.
        if (here && (!worst || here->Percent < summaries[*worst].Worst->Percent))
            worst = pull;
    }
    return worst;
}
