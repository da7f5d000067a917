#include "pull_json.h"

#include "cli_report_json.h"
#include "json_writer.h"
#include "output_file.h"
#include "pull_report.h"

#include "datalog_text/pull_warning_text.h"

#include <cmath>
#include <optional>
#include <variant>

namespace {

void WriteRatings(JsonWriter &json, std::string_view key, const std::vector<double> &ratingsGph)
{
    json.Key(key);
    json.BeginArray();
    for (const double rating : ratingsGph)
        json.Number(rating);
    json.EndArray();
}

void WriteLines(JsonWriter &json, std::string_view key, const std::vector<std::size_t> &lines)
{
    json.Key(key);
    json.BeginArray();
    for (const std::size_t line : lines)
        json.Number(line);
    json.EndArray();
}

void WriteTexts(JsonWriter &json, std::string_view key, const std::vector<std::string> &texts)
{
    json.Key(key);
    json.BeginArray();
    for (const std::string &text : texts)
        json.String(text);
    json.EndArray();
}

void WriteSource(JsonWriter &json, const CliPull &pull)
{
    const PullFileSummary &source = pull.Source;
    json.Key("source");
    json.BeginObject();
    json.Field("file", pull.File);
    json.Field("layout", source.Layout);
    json.Field("rows_read", source.RowsRead);
    json.Field("rows_skipped", source.RowsSkipped);
    WriteLines(json, "skipped_lines", source.SkippedLines);
    json.Field("implausible_rows", source.RowsImplausible);
    WriteLines(json, "implausible_lines", source.ImplausibleLines);
    // Plain rows have no header cells to name.
    if (source.RpmColumn)
        json.Field("rpm_column", *source.RpmColumn);
    if (source.BoostColumn)
        json.Field("boost_column", *source.BoostColumn);
    WriteTexts(json, "rpm_candidates", source.RpmCandidates);
    WriteTexts(json, "boost_candidates", source.BoostCandidates);
    json.Field("boost_unit", source.BoostUnit);
    json.Field("boost_unit_inferred", source.BoostUnitInferred);
    json.Field("absolute", source.Absolute);
    json.Field("separator", std::string_view(&source.Separator, 1));
    json.EndObject();
}

void WriteController(JsonWriter &json, const PullController &controller)
{
    json.Key("controller");
    json.BeginObject();
    if (const auto *boostSwitch = std::get_if<SwitchController>(&controller)) {
        json.Field("type", "switch");
        json.Field("on_psi", boostSwitch->OnPsi);
    } else if (const auto *twoStage = std::get_if<TwoStageController>(&controller)) {
        json.Field("type", "two-stage");
        json.Field("on_psi", twoStage->OnPsi);
        json.Field("second_psi", twoStage->SecondPsi);
    } else if (const auto *progressive = std::get_if<ProgressiveController>(&controller)) {
        json.Field("type", "progressive");
        json.Field("start_psi", progressive->StartPsi);
        json.Field("full_psi", progressive->FullPsi);
    }
    json.EndObject();
}

// pull: with the rows of the pulls only, the pull the row is in and the
// row's number in the whole log, both from 1.
struct RowPlace {
    std::size_t Pull = 0;
    std::size_t Row = 0;
};

void WriteRow(JsonWriter &json, const PullRow &row, const PullRowCheck &check, std::optional<RowPlace> place)
{
    json.BeginObject();
    if (place) {
        json.Field("pull", place->Pull);
        json.Field("row", place->Row);
    }
    json.Field("rpm", row.Rpm);
    json.Field("boost_psi", row.BoostPsi);
    json.Field("need_gph", check.NeedGph);
    json.Field("duty", check.Duty);
    json.Field("delivered_gph", check.DeliveredGph);
    json.Field("coverage_percent", check.CoveragePercent);
    json.Field("fuel_share_percent", check.FuelSharePercent);
    json.EndObject();
}

void WriteRows(JsonWriter &json, const CliPull &pull, OutputFile &output)
{
    json.Key("rows");
    json.BeginArray();
    const std::vector<PullRowCheck> &checks = pull.Check->Rows;
    std::size_t written = 0;
    // Once the output has failed, the rest would be lost too.
    const auto write = [&](std::size_t i, std::optional<RowPlace> place) {
        WriteRow(json, pull.Rows[i], checks[i], place);
        return ++written % RowsPerPiece != 0 || output.Write(json.Take());
    };
    if (pull.RowsListed == RowsShown::All) {
        for (std::size_t i = 0; i < checks.size(); ++i)
            if (!write(i, std::nullopt))
                break;
    } else if (pull.RowsListed == RowsShown::Pulls) {
        bool writing = true;
        for (std::size_t p = 0; p < pull.Found.Pulls.size() && writing; ++p)
            for (std::size_t i = pull.Found.Pulls[p].First; i <= pull.Found.Pulls[p].Last && writing; ++i)
                writing = write(i, RowPlace{p + 1, i + 1});
    }
    json.EndArray();
}

// "worst_coverage_percent" and "worst_row", or nulls.
void WriteCoverage(JsonWriter &json, std::string_view which, const std::optional<RowCoverage> &coverage)
{
    const std::string name(which);
    json.Field(name + "_coverage_percent", coverage ? std::optional<double>(coverage->Percent) : std::nullopt);
    json.Key(name + "_row");
    if (coverage)
        json.Number(coverage->Row);
    else
        json.Null();
}

// Always written, empty where the log fits: scripts need not test for it.
void WriteWarnings(JsonWriter &json, const PullWarnings &warnings)
{
    json.Key("warnings");
    json.BeginArray();
    for (const PullWarningText &warning : PullWarningTexts(warnings, QLocale::c())) {
        json.BeginObject();
        json.Field("code", warning.Code.toStdString());
        json.Field("text", warning.Text.toStdString());
        json.EndObject();
    }
    json.EndArray();
}

void WriteSummary(JsonWriter &json, const PullSummary &summary)
{
    json.Key("summary");
    json.BeginObject();
    json.Field("rows_that_matter", summary.RowsThatMatter);
    WriteCoverage(json, "worst", summary.Worst);
    WriteCoverage(json, "best", summary.Best);
    json.Field("rows_below_90", summary.RowsBelow90);
    json.EndObject();
}

std::optional<double> SecondsAt(const CliPull &pull, std::size_t row)
{
    if (pull.TimesSeconds.empty() || std::isnan(pull.TimesSeconds[row]))
        return std::nullopt;
    return pull.TimesSeconds[row];
}

std::optional<std::size_t> LineAt(const CliPull &pull, std::size_t row)
{
    return pull.Lines.empty() ? std::nullopt : std::optional<std::size_t>(pull.Lines[row]);
}

// Each pull found, with its own summary once checked; the worst; the bumps.
void WritePulls(JsonWriter &json, const CliPull &pull)
{
    json.Key("pulls");
    json.BeginArray();
    for (std::size_t p = 0; p < pull.Found.Pulls.size(); ++p) {
        const PullFacts facts = FactsOf(pull.Rows, pull.Found.Pulls[p]);
        json.BeginObject();
        json.Field("first_line", LineAt(pull, facts.Span.First));
        json.Field("last_line", LineAt(pull, facts.Span.Last));
        json.Field("first_time_s", SecondsAt(pull, facts.Span.First));
        json.Field("last_time_s", SecondsAt(pull, facts.Span.Last));
        json.Field("rpm_from", facts.RpmFrom);
        json.Field("rpm_to", facts.RpmTo);
        json.Field("peak_boost_psi", facts.PeakBoostPsi);
        json.Field("peak_boost_rpm", facts.PeakBoostRpm);
        if (p < pull.PullSummaries.size()) {
            WriteSummary(json, pull.PullSummaries[p]);
        } else {
            json.Key("summary");
            json.Null();
        }
        json.EndObject();
    }
    json.EndArray();
    json.Key("worst_pull");
    if (pull.WorstPull)
        json.Number(*pull.WorstPull + 1);
    else
        json.Null();
    json.Field("bumps", pull.Found.Bumps);
}

} // namespace

void WritePullJson(JsonWriter &json, const CliPull &pull, OutputFile &output)
{
    json.Key("pull");
    json.BeginObject();
    // The source comes first, failed check or not: a misread shows where it
    // makes the check fail.
    WriteSource(json, pull);
    if (!pull.Check) {
        WriteFailure(json, pull.Error, pull.ErrorCode);
        WriteWarnings(json, pull.Warnings);
        WritePulls(json, pull);
        json.EndObject();
        return;
    }
    WriteController(json, pull.Controller);
    WriteRatings(json, "installed_gph", pull.InstalledGph);
    if (std::holds_alternative<TwoStageController>(pull.Controller))
        WriteRatings(json, "stage2_gph", pull.Stage2Gph);
    if (pull.Suggested) {
        json.Key("suggested");
        json.BeginObject();
        json.Field("start_psi", pull.Suggested->StartPsi);
        json.Field("full_psi", pull.Suggested->FullPsi);
        json.Field("from", pull.SuggestedFromPulls ? "pulls" : "rows");
        json.EndObject();
    }
    WriteRows(json, pull, output);
    WriteSummary(json, pull.Check->Summary);
    WriteWarnings(json, pull.Warnings);
    WritePulls(json, pull);
    json.EndObject();
}
