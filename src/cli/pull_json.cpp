/*
 * Writes the pull check into the report's JSON as one "pull" object. The source summary always
 * comes first. A failed check then gives its error and code, the warnings and the pulls found. A
 * checked one adds the controller, nozzle ratings, any suggested points, each row, the summary,
 * the warnings and the pulls. Rows are the only part that can grow long, so WriteRows passes the
 * writer's text to the output every RowsPerPiece rows, while the rest stays in the writer for the
 * caller. Every helper writes a key and its value into whatever object is open.
 */
#include "pull_json.h"

#include "cli_report_json.h"
#include "json_writer.h"
#include "output_file.h"
#include "pull_report.h"

#include "datalog_text/pull_warning_text.h"

#include <optional>
#include <variant>

namespace {

// Ratings are written in the order held; an empty list gives [].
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

// Records how the file was read, including which lines were skipped or implausible, so a misread
// can be traced to its lines.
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
    // The separator is a single char; a one-character view over it writes it as a JSON string, so
    // a tab comes out as "\t".
    json.Field("separator", std::string_view(&source.Separator, 1));
    json.EndObject();
}

void WriteController(JsonWriter &json, const PullController &controller)
{
    json.Key("controller");
    json.BeginObject();
    // get_if finds the alternative held, and each controller type writes its own psi keys, so
    // scripts can branch on "type".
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

// With the rows of the pulls only, the pull the row is in and the row's
// number in the whole log, both from 1.
void WriteRow(JsonWriter &json, const SessionRow &row, bool placed)
{
    // Without placement the pull and row keys are left out, not written as null.
    json.BeginObject();
    if (placed) {
        json.Field("pull", row.Pull);
        json.Field("row", row.Row);
    }
    json.Field("rpm", row.Values.Rpm);
    json.Field("boost_psi", row.Values.BoostPsi);
    json.Field("need_gph", row.Check.NeedGph);
    json.Field("duty", row.Check.Duty);
    json.Field("delivered_gph", row.Check.DeliveredGph);
    json.Field("coverage_percent", row.Check.CoveragePercent);
    json.Field("fuel_share_percent", row.Check.FuelSharePercent);
    json.EndObject();
}

void WriteRows(JsonWriter &json, const CliPull &pull, OutputFile &output)
{
    json.Key("rows");
    json.BeginArray();
    // Placement applies only when the rows listed are those of the pulls.
    const bool placed = pull.RowsListed == RowsShown::Pulls;
    std::size_t written = 0;
    for (const SessionRow &row : pull.Session.Rows) {
        WriteRow(json, row, placed);
        // Once the output has failed, the rest would be lost too.
        if (++written % RowsPerPiece == 0 && !output.Write(json.Take()))
            break;
    }
    json.EndArray();
}

// "worst_coverage_percent" and "worst_row", or nulls.
void WriteCoverage(JsonWriter &json, std::string_view which, const std::optional<RowCoverage> &coverage)
{
    // The prefix builds the keys, so "worst" gives "worst_coverage_percent" and "worst_row"; a
    // missing coverage writes both as null.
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
    // Texts are rendered for the C locale, the notation the JSON's own numbers use.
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

// Each pull found, with its own summary once checked; the worst; the bumps.
void WritePulls(JsonWriter &json, const CliPull &pull)
{
    json.Key("pulls");
    json.BeginArray();
    for (const SessionPull &found : pull.Session.Pulls) {
        const PullFacts &facts = found.Facts;
        json.BeginObject();
        json.Field("first_line", found.FirstLine);
        json.Field("last_line", found.LastLine);
        json.Field("first_time_s", found.FirstSeconds);
        json.Field("last_time_s", found.LastSeconds);
        json.Field("rpm_from", facts.RpmFrom);
        json.Field("rpm_to", facts.RpmTo);
        json.Field("peak_boost_psi", facts.PeakBoostPsi);
        json.Field("peak_boost_rpm", facts.PeakBoostRpm);
        // A pull without a summary still gets the key, as null, so every pull object has the same
        // keys.
        if (found.Summary) {
            WriteSummary(json, *found.Summary);
        } else {
            json.Key("summary");
            json.Null();
        }
        json.EndObject();
    }
    json.EndArray();
    json.Key("worst_pull");
    if (pull.Session.WorstPull)
        json.Number(*pull.Session.WorstPull + 1);
    else
        json.Null();
    json.Field("bumps", pull.Session.Bumps);
}

} // namespace

void WritePullJson(JsonWriter &json, const CliPull &pull, OutputFile &output)
{
    json.Key("pull");
    json.BeginObject();
    // The source comes first, failed check or not: a misread shows where it
    // makes the check fail.
    WriteSource(json, pull);
    // A failed check still lists warnings and pulls, but writes no controller, ratings, rows or
    // summary.
    if (!pull.Checked()) {
        WriteFailure(json, pull.Error, pull.ErrorCode);
        WriteWarnings(json, pull.Warnings);
        WritePulls(json, pull);
        json.EndObject();
        return;
    }
    WriteController(json, pull.Controller);
    WriteRatings(json, "installed_gph", pull.InstalledGph);
    // Stage-two ratings are written only for a two-stage controller.
    if (std::holds_alternative<TwoStageController>(pull.Controller))
        WriteRatings(json, "stage2_gph", pull.Stage2Gph);
    if (pull.Suggested) {
        json.Key("suggested");
        json.BeginObject();
        json.Field("start_psi", pull.Suggested->StartPsi);
        json.Field("full_psi", pull.Suggested->FullPsi);
        // "pulls" when the points came from the pulls' rows alone (two or more pulls found), else
        // "rows".
        json.Field("from", pull.SuggestedFromPulls ? "pulls" : "rows");
        json.EndObject();
    }
    WriteRows(json, pull, output);
    // Reached only when Checked() is true, which this code relies on to mean the session's summary
    // is present.
    WriteSummary(json, *pull.Session.Summary);
    WriteWarnings(json, pull.Warnings);
    WritePulls(json, pull);
    json.EndObject();
}
