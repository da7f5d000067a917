#pragma once

#include "pull/pull_check.h"
#include "pull/pull_figures.h"
#include "pull/pull_row.h"
#include "pull/pull_warnings.h"
#include "pull/session_pulls.h"

#include <cstddef>
#include <optional>
#include <vector>

// The pull check of a whole log whose rows come one at a time, as a reader
// hands them on: each row checked, the whole log summed up, its pulls found
// and each summed up as its rows alone would be, the warnings counted. Only
// the rows asked for are kept, so a log of any length takes the same memory
// otherwise. The answer equals what CheckPull, FindPulls, SummariesOfPulls
// and WarningsOf give for the same rows held whole.

// Which rows are kept: every row, the rows of the pulls found, or none.
enum class RowsShown { All, Pulls, None };

struct SessionRow {
    std::size_t Row = 0;  // its number in the whole log, from 1
    std::size_t Pull = 0; // with the rows of the pulls kept, the pull it is in, from 1; else 0
    PullRow Values;
    PullRowCheck Check;
};

// A pull found, with its own figures.
struct SessionPull {
    PullFacts Facts; // its rows counted from 0
    std::optional<std::size_t> FirstLine; // none where the rows have no lines
    std::optional<std::size_t> LastLine;
    std::optional<double> FirstSeconds; // none without a time
    std::optional<double> LastSeconds;
    std::optional<PullSummary> Summary; // once checked
};

struct SessionAnswer {
    std::size_t RowCount = 0;
    bool Timed = false; // whether any row had a time
    std::optional<PullSummary> Summary; // the whole log's, once checked
    // The rows the summary's worst and best coverage name.
    std::optional<PullRow> WorstValues;
    std::optional<PullRow> BestValues;
    std::vector<SessionPull> Pulls;
    std::size_t Bumps = 0;
    std::optional<std::size_t> WorstPull; // counted from 0
    PullWarnings Warnings;
    std::vector<SessionRow> Rows; // those kept, in order
};

// How each row is checked.
struct SessionChecking {
    RowMeasure Measure;
    RowChecker Checker;
    double FlowNeededGph = 0; // at the top of the pull
};

class SessionCheck {
public:
    // checking: none where no check can be made; the pulls are found and
    // the warnings counted all the same. sizedBoostPsi: the engine's Max
    // Boost, for the warnings.
    SessionCheck(std::optional<SessionChecking> checking, RowsShown kept, double sizedBoostPsi);
    // Before the first row: whether the rows may carry a time. Where they
    // may, the rows wait until one has a time: a log whose times are all
    // blank is taken as a log without times.
    void Begin(bool timed);
    // seconds: NaN where blank or none; line: from 1, 0 where rows have none.
    void Add(const PullRow &row, double seconds, std::size_t line);
    SessionAnswer Finish();

private:
    // Rows in a run, or waiting to join it, summed up as they come.
    struct Part {
        explicit Part(double flowNeededGph) : Summary(flowNeededGph) {}
        SummaryTally Summary;
        PullFacts Facts;
        std::size_t FirstLine = 0;
        std::size_t LastLine = 0;
        double FirstSeconds = 0;
        double LastSeconds = 0;
        bool Empty = true;
        std::vector<SessionRow> Rows;
        void Add(const SessionRow &row, double seconds, std::size_t line, bool checked, bool keep);
        void Merge(Part &&later);
    };
    struct Waiting {
        PullRow Row;
        double Seconds;
        std::size_t Line;
    };

    void Check(const PullRow &row, double seconds, std::size_t line);
    void EndRun(const EndedRun &run);
    void Restart(Part &part) const;

    std::optional<SessionChecking> checking_;
    RowsShown kept_;
    double sizedBoostPsi_;
    std::optional<PullFinder> finder_;
    std::vector<Waiting> untimed_; // rows waiting for a time
    SummaryTally whole_;
    WarningTally warnings_;
    Part run_;
    Part waiting_;
    SessionAnswer answer_;
};
