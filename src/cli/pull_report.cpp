#include "pull_report.h"

#include "error_codes.h"

#include "pull/progressive_suggestion.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

std::vector<double> Ascending(std::vector<double> ratings)
{
    std::sort(ratings.begin(), ratings.end());
    return ratings;
}

CliPull Failed(CliPull pull, std::string message, std::string_view code)
{
    pull.Error = std::move(message);
    pull.ErrorCode = code;
    return pull;
}

const std::optional<NozzlePick> &PlanPick(const std::optional<NozzlePlanResult> &plan)
{
    static const std::optional<NozzlePick> none;
    return plan && plan->Plan ? plan->Plan->OneNozzle.AtOrAbove : none;
}

// The suggestion's one other reason names the share the nozzles deliver.
std::string_view SuggestionCode(const std::string &reason)
{
    return reason == NoBoostInPullMessage ? ErrorCode::NoBoostInPull : ErrorCode::NozzlesTooSmall;
}

} // namespace

CliPull MakeCliPull(const PullOptions &options, PullFile file, const PullInputs &inputs,
                    const std::optional<NozzlePlanResult> &plan)
{
    CliPull pull;
    pull.File = options.File.toStdString();
    pull.Source = std::move(file.Summary);
    pull.Rows = std::move(file.Rows);
    pull.TimesSeconds = std::move(file.TimesSeconds);
    pull.Lines = std::move(file.Lines);
    pull.RowsListed = options.Rows;
    pull.Found = FindPulls(pull.Rows, pull.TimesSeconds);
    pull.FlowNeededGph = inputs.FlowNeededGph;
    pull.Stage2Gph = Ascending(options.Stage2Gph);
    if (options.FromFile)
        pull.Warnings = WarningsOf(pull.Rows, inputs.MaxBoostPsi);

    PullFiguresResult measured = MeasurePull(inputs, pull.Rows);
    if (!measured.Figures)
        return Failed(std::move(pull), measured.Error, ReasonCode(measured.Error));

    if (options.InstalledGph) {
        pull.InstalledGph = Ascending(*options.InstalledGph);
    } else if (const std::optional<NozzlePick> &pick = PlanPick(plan)) {
        pull.InstalledGph = pick->RatingsGph;
        pull.InstalledFromPlan = true;
    } else {
        return Failed(std::move(pull), NoInstalledNozzlesMessage, ErrorCode::NoInstalledNozzles);
    }

    if (options.Controller) {
        pull.Controller = *options.Controller;
    } else {
        // In a drive of several pulls, lift-offs and part throttle between
        // them would pull the points away from what the pulls need.
        pull.SuggestedFromPulls = pull.Found.Pulls.size() >= 2;
        ProgressiveSuggestion suggestion = SuggestProgressivePoints(
            pull.SuggestedFromPulls ? FiguresOfPulls(*measured.Figures, pull.Found.Pulls) : *measured.Figures,
            pull.InstalledGph);
        if (!suggestion.Points)
            return Failed(std::move(pull), suggestion.Reason, SuggestionCode(suggestion.Reason));
        if (!std::isfinite(suggestion.Points->FullPsi))
            return Failed(std::move(pull), PullTooLargeMessage, ErrorCode::FiguresTooLargeToCheck);
        pull.Suggested = suggestion.Points;
        pull.Controller = *suggestion.Points;
    }

    PullCheckResult check = CheckPull(*measured.Figures, {pull.InstalledGph, pull.Stage2Gph}, pull.Controller);
    if (!check.Check)
        return Failed(std::move(pull), check.Error, ReasonCode(check.Error));
    pull.Check = std::move(check.Check);
    pull.PullSummaries = SummariesOfPulls(*pull.Check, pull.FlowNeededGph, pull.Found.Pulls);
    pull.WorstPull = WorstPull(pull.PullSummaries);
    return pull;
}
