/*
 * Builds the CliPull the report writers use from the --pull options, the figures and the nozzle
 * plan. It settles the installed nozzles, from the given ratings or else the plan's pick, then the
 * controller, given or else suggested from the log. It then feeds each row to a SessionCheck,
 * whose Finish gives the rows, pulls and summary. A pull that needs a suggestion is read whole
 * first, since the points come from every row; otherwise rows go to the check one by one as they
 * are read. When the check cannot be made, the message and code are left in the CliPull, yet the
 * rows still pass through the session.
 */
#include "pull_report.h"

#include "error_codes.h"
#include "pull_source.h"

#include "pull/progressive_suggestion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Taken by value and sorted, so the caller's list stays as given and the pull holds ratings low to
// high: {2, 1, 3} becomes {1, 2, 3}.
std::vector<double> Ascending(std::vector<double> ratings)
{
    std::sort(ratings.begin(), ratings.end());
    return ratings;
}

const std::optional<NozzlePick> &PlanPick(const std::optional<NozzlePlanResult> &plan)
{
    // The static empty optional lets both branches return a reference that outlives the call.
    static const std::optional<NozzlePick> none;
    return plan && plan->Plan ? plan->Plan->OneNozzle.AtOrAbove : none;
}

// The suggestion's one other reason names the share the nozzles deliver.
std::string_view SuggestionCode(const std::string &reason)
{
    // Any reason other than the no-boost message maps to nozzles_too_small.
    return reason == NoBoostInPullMessage ? ErrorCode::NoBoostInPull : ErrorCode::NozzlesTooSmall;
}

// Hands the rows read on to the check.
class CheckedAsRead : public PullRowSink {
public:
    // Forwards Begin and each row straight into the session, so a streamed file is checked without
    // its rows being held.
    explicit CheckedAsRead(SessionCheck &session) : session_(session) {}
    void Begin(bool timed) override { session_.Begin(timed); }
    void Take(const PullRow &row, double seconds, std::size_t line) override { session_.Add(row, seconds, line); }

private:
    SessionCheck &session_;
};

void CheckHeld(SessionCheck &session, const PullFile &held)
{
    // A file without times is untimed and its rows get NaN seconds; without line numbers each
    // row's line is 0. When present, both lists need one entry per row.
    const bool timed = !held.TimesSeconds.empty();
    session.Begin(timed);
    for (std::size_t i = 0; i < held.Rows.size(); ++i)
        session.Add(held.Rows[i], timed ? held.TimesSeconds[i] : std::numeric_limits<double>::quiet_NaN(),
                    held.Lines.empty() ? 0 : held.Lines[i]);
}

// The controller --controller gives, or the points suggested from every
// row held (from the pulls' rows alone in a drive of two or more); else
// why there is none.
std::optional<PullController> ControllerOf(const PullOptions &options, const PullInputs &inputs,
                                           const PullFile *held, CliPull &pull)
{
    // A given controller is only validated, and its problem message is turned into a code by
    // ReasonCode.
    if (options.Controller) {
        if (std::optional<std::string> problem = ControllerProblem(*options.Controller)) {
            pull.Error = std::move(*problem);
            pull.ErrorCode = ReasonCode(pull.Error);
            return std::nullopt;
        }
        return options.Controller;
    }
    // Reached only without a given controller, when MakeCliPull has read the file whole, so held
    // is not null here.
    const PullFiguresResult measured = MeasurePull(inputs, held->Rows);
    const FoundPulls found = FindPulls(held->Rows, held->TimesSeconds);
    // In a drive of several pulls, lift-offs and part throttle between them
    // would pull the points away from what the pulls need.
    pull.SuggestedFromPulls = found.Pulls.size() >= 2;
    ProgressiveSuggestion suggestion = SuggestProgressivePoints(
        pull.SuggestedFromPulls ? FiguresOfPulls(*measured.Figures, found.Pulls) : *measured.Figures,
        pull.InstalledGph);
    if (!suggestion.Points) {
        pull.Error = suggestion.Reason;
        pull.ErrorCode = SuggestionCode(suggestion.Reason);
        return std::nullopt;
    }
    // Points exist but the full-boost point is not finite, so the figures went past range and are
    // reported as too large.
    if (!std::isfinite(suggestion.Points->FullPsi)) {
        pull.Error = PullTooLargeMessage;
        pull.ErrorCode = ErrorCode::FiguresTooLargeToCheck;
        return std::nullopt;
    }
    pull.Suggested = suggestion.Points;
    return *suggestion.Points;
}

// How each row is checked; none, with the reason in pull, where the check
// cannot be made.
std::optional<SessionChecking> CheckingOf(const PullOptions &options, const PullInputs &inputs,
                                          const std::optional<NozzlePlanResult> &plan, const PullFile *held,
                                          CliPull &pull)
{
    // Checked before the nozzles, so when the top figures need no flow, that reason is the one
    // reported.
    const std::optional<RowMeasure> measure = RowMeasure::For(inputs);
    if (!measure) {
        pull.Error = NoFlowAtTopMessage;
        pull.ErrorCode = ReasonCode(pull.Error);
        return std::nullopt;
    }
    // Precedence: the given ratings, sorted; then the plan's pick at or above the need; else an
    // error.
    if (options.InstalledGph) {
        pull.InstalledGph = Ascending(*options.InstalledGph);
    } else if (const std::optional<NozzlePick> &pick = PlanPick(plan)) {
        pull.InstalledGph = pick->RatingsGph;
        pull.InstalledFromPlan = true;
    } else {
        pull.Error = NoInstalledNozzlesMessage;
        pull.ErrorCode = ErrorCode::NoInstalledNozzles;
        return std::nullopt;
    }
    const std::optional<PullController> controller = ControllerOf(options, inputs, held, pull);
    if (!controller)
        return std::nullopt;
    pull.Controller = *controller;
    return SessionChecking{*measure, RowChecker({pull.InstalledGph, pull.Stage2Gph}, pull.Controller),
                           inputs.FlowNeededGph};
}

} // namespace

CliPull MakeCliPull(const PullOptions &options, std::optional<PullFile> held, const PullInputs &inputs,
                    const std::optional<NozzlePlanResult> &plan)
{
    CliPull pull;
    pull.File = options.File.toStdString();
    pull.RowsListed = options.Rows;
    pull.FlowNeededGph = inputs.FlowNeededGph;
    // Set before CheckingOf, which hands it to the RowChecker with the installed ratings.
    pull.Stage2Gph = Ascending(options.Stage2Gph);
    // The suggested points come from every row: such a pull is held whole.
    if (!held && !options.Controller) {
        PullFileResult read = ReadPullSource(options);
        if (!read.File) {
            // When the file cannot be read, Unread carries the result and nothing is checked.
            pull.Unread = std::move(read);
            return pull;
        }
        held = std::move(read.File);
    }

    // CheckingOf runs before any row is added. When it gives none, the session is still built and
    // fed, so the source and the pulls are filled in without a check.
    SessionCheck session(CheckingOf(options, inputs, plan, held ? &*held : nullptr, pull), options.Rows,
                         inputs.MaxBoostPsi);
    if (held) {
        CheckHeld(session, *held);
        // The summary is moved out only after the held rows have been checked.
        pull.Source = std::move(held->Summary);
    } else {
        CheckedAsRead sink(session);
        PullFileResult read = ReadPullSource(options, sink);
        if (!read.File) {
            pull.Unread = std::move(read);
            return pull;
        }
        pull.Source = std::move(read.File->Summary);
    }
    pull.Session = session.Finish();
    // Warnings are copied only when options.FromFile is set; otherwise they stay empty and the
    // JSON writes [].
    if (options.FromFile)
        pull.Warnings = pull.Session.Warnings;
    return pull;
}
