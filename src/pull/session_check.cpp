/*
 * Sends each row of a log through the check, the pull finder and the warning tally as it arrives.
 * Add holds rows back until it knows whether the log is timed. Check then numbers each row, adds
 * it to the whole-log summary and passes it to the finder. The finder's role for the row decides
 * whether it goes into run_ (the open run) or waiting_ (off-boost rows after it), and EndRun turns
 * a finished run into a pull or a bump. Finish replays any held rows, closes the last run and
 * fills in the summaries and warnings.
 */
#include "pull/session_check.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

std::optional<double> TimeOf(double seconds)
{
    return std::isnan(seconds) ? std::nullopt : std::optional<double>(seconds);
}

std::optional<std::size_t> LineOf(std::size_t line)
{
    return line == 0 ? std::nullopt : std::optional<std::size_t>(line);
}

} // namespace

void SessionCheck::Part::Add(const SessionRow &row, double seconds, std::size_t line, bool checked, bool keep)
{
    if (Empty) {
        // The first row sets the span from its 1-based row number as a 0-based index, and sets RPM
        // from, RPM to, the peak boost and the peak's RPM from its own values.
        Facts = {{row.Row - 1, row.Row - 1}, row.Values.Rpm, row.Values.Rpm, row.Values.BoostPsi, row.Values.Rpm};
        FirstLine = line;
        FirstSeconds = seconds;
        Empty = false;
    }
    Facts.Span.Last = row.Row - 1;
    Facts.RpmTo = std::max(Facts.RpmTo, row.Values.Rpm);
    // Only a strictly higher boost replaces the peak, so it stays at the first row that reads it,
    // as in FactsOf.
    if (row.Values.BoostPsi > Facts.PeakBoostPsi) {
        Facts.PeakBoostPsi = row.Values.BoostPsi;
        Facts.PeakBoostRpm = row.Values.Rpm;
    }
    LastLine = line;
    LastSeconds = seconds;
    if (checked)
        Summary.Add(row.Check, row.Row);
    if (keep)
        Rows.push_back(row);
}

void SessionCheck::Part::Merge(Part &&later)
{
    // This part holds the start, so only the later part's end, highest RPM, higher peak, last line
    // and last time carry over.
    if (later.Empty)
        return;
    Facts.Span.Last = later.Facts.Span.Last;
    Facts.RpmTo = std::max(Facts.RpmTo, later.Facts.RpmTo);
    if (later.Facts.PeakBoostPsi > Facts.PeakBoostPsi) {
        Facts.PeakBoostPsi = later.Facts.PeakBoostPsi;
        Facts.PeakBoostRpm = later.Facts.PeakBoostRpm;
    }
    LastLine = later.LastLine;
    LastSeconds = later.LastSeconds;
    Summary.Merge(later.Summary);
    Rows.insert(Rows.end(), std::make_move_iterator(later.Rows.begin()), std::make_move_iterator(later.Rows.end()));
}

// Without checking no rows are kept, and every tally starts with a flow of 0.
SessionCheck::SessionCheck(std::optional<SessionChecking> checking, RowsShown kept, double sizedBoostPsi)
    : checking_(checking), kept_(checking_ ? kept : RowsShown::None), sizedBoostPsi_(sizedBoostPsi),
      whole_(checking_ ? checking_->FlowNeededGph : 0), run_(checking_ ? checking_->FlowNeededGph : 0),
      waiting_(checking_ ? checking_->FlowNeededGph : 0)
{
}

void SessionCheck::Begin(bool timed)
{
    // With timed true the finder stays absent, so Add holds rows until one has a time.
    if (!timed)
        finder_.emplace(false);
}

void SessionCheck::Add(const PullRow &row, double seconds, std::size_t line)
{
    if (finder_) {
        Check(row, seconds, line);
        return;
    }
    if (std::isnan(seconds)) {
        untimed_.push_back({row, seconds, line});
        return;
    }
    // The first timed row marks the log as timed. The blank-timed rows held before it are checked
    // first so the order is kept, and std::exchange empties the buffer before they are replayed.
    finder_.emplace(true);
    for (const Waiting &before : std::exchange(untimed_, {}))
        Check(before.Row, before.Seconds, before.Line);
    Check(row, seconds, line);
}

void SessionCheck::Check(const PullRow &row, double seconds, std::size_t line)
{
    SessionRow checked{++answer_.RowCount, 0, row, {}};
    warnings_.Add(row);
    if (checking_) {
        checked.Check = checking_->Checker.Of(checking_->Measure.Of(row));
        whole_.Add(checked.Check, checked.Row);
        const PullSummary &sofar = whole_.Counted();
        // Keeps the values of the row that the running summary names at the moment it names it.
        // Finish drops them if the final summary names none.
        if (sofar.Worst && sofar.Worst->Row == checked.Row)
            answer_.WorstValues = row;
        if (sofar.Best && sofar.Best->Row == checked.Row)
            answer_.BestValues = row;
    }
    answer_.Timed = answer_.Timed || !std::isnan(seconds);

    const PullFinder::Step step = finder_->Add(row, seconds);
    // The ended run goes out before this row's role is applied, so a row on boost after a long gap
    // can end the old run and start a fresh one.
    if (step.Ended)
        EndRun(*step.Ended);
    const bool checkedRow = checking_.has_value();
    const bool keepInPart = kept_ == RowsShown::Pulls;
    switch (step.Role) {
    case RunRole::Starts:
        run_.Add(checked, seconds, line, checkedRow, keepInPart);
        break;
    case RunRole::Joins:
        // The waiting rows go in before the row that joins them, which keeps the run in log order.
        run_.Merge(std::move(waiting_));
        Restart(waiting_);
        run_.Add(checked, seconds, line, checkedRow, keepInPart);
        break;
    case RunRole::Waits:
        waiting_.Add(checked, seconds, line, checkedRow, keepInPart);
        break;
    case RunRole::Outside:
        break;
    }
    // These rows keep Pull 0. With Pulls kept, rows go out only in EndRun, carrying their pull's
    // number.
    if (kept_ == RowsShown::All)
        answer_.Rows.push_back(checked);
}

void SessionCheck::Restart(Part &part) const
{
    part = Part(checking_ ? checking_->FlowNeededGph : 0);
}

void SessionCheck::EndRun(const EndedRun &run)
{
    if (run.Pull) {
        SessionPull pull{run_.Facts,
                         LineOf(run_.FirstLine),
                         LineOf(run_.LastLine),
                         TimeOf(run_.FirstSeconds),
                         TimeOf(run_.LastSeconds),
                         checking_ ? std::optional<PullSummary>(run_.Summary.Result()) : std::nullopt};
        answer_.Pulls.push_back(pull);
        for (SessionRow &row : run_.Rows) {
            // The index of the pull just added, so pulls are numbered from 1.
            row.Pull = answer_.Pulls.size();
            answer_.Rows.push_back(row);
        }
    } else {
        ++answer_.Bumps;
    }
    Restart(run_);
    // Off-boost rows still waiting after the run's last row on boost are dropped with the run.
    Restart(waiting_);
}

SessionAnswer SessionCheck::Finish()
{
    // finder_ is still absent here when the rows could carry a time and none had one.
    if (!finder_) {
        // No row had a time: the rows are taken as rows without times.
        finder_.emplace(false);
        for (const Waiting &before : std::exchange(untimed_, {}))
            Check(before.Row, before.Seconds, before.Line);
    }
    if (const std::optional<EndedRun> run = finder_->Finish())
        EndRun(*run);
    if (checking_) {
        answer_.Summary = whole_.Result();
        if (!answer_.Summary->Worst)
            answer_.WorstValues.reset();
        if (!answer_.Summary->Best)
            answer_.BestValues.reset();
        std::vector<PullSummary> summaries;
        for (const SessionPull &pull : answer_.Pulls)
            summaries.push_back(*pull.Summary);
        answer_.WorstPull = WorstPull(summaries);
    }
    answer_.Warnings = warnings_.Result(sizedBoostPsi_);
    return std::move(answer_);
}
