/*
 * Runs the command-line tool and maps each outcome to an exit status, with messages sent to stderr
 * under the tool's name. Help and version only write text. The CSV mode streams a batch from a
 * file or standard input and ends with a summary. The calculation mode reads the three figures,
 * refuses boosts its checks cannot take, reads or reuses the pull, saves a set-up when asked, and
 * writes the report as text or JSON. All output goes through one OutputFile whose Finish is
 * checked at the end, so a failed write overrides the run's status.
 */
#include "cli_run.h"

#include "cli_options.h"
#include "cli_report.h"
#include "cli_report_json.h"
#include "cli_report_text.h"
#include "csv_batch.h"
#include "error_codes.h"
#include "figures.h"
#include "help_text.h"
#include "output_file.h"
#include "pull_source.h"
#include "setup_of_run.h"

#include "datalog/log_units.h"
#include "evaporation/evaporation_check.h"
#include "setup/setup_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

void PrintMessage(std::FILE *err, const QString &message)
{
    std::fprintf(err, "viveririr-cli: %s\n", message.toLocal8Bit().constData());
}

// 1204 as "1,204", as the batch's summary writes counts.
QString Grouped(std::size_t count)
{
    QString digits = QString::number(count);
    // Inserts a comma every three digits from the right: "1204" gets one at index 1, giving
    // "1,204". With fewer than four digits the loop does not run.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

QString Rows(std::size_t count)
{
    // A count of 1 gives "1 row"; 0 or 2 give "rows".
    return Grouped(count) + (count == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
}

// What the batch did, for stderr once it is done.
QString BatchSummary(const CsvBatchSummary &summary)
{
    if (summary.Rows == 0)
        return QStringLiteral("no rows read");
    if (summary.FailedRows == 0)
        return Rows(summary.Rows) + QStringLiteral(" read, all computed");
    return QStringLiteral("%1 of %2 failed (first at line %3)")
        .arg(Grouped(summary.FailedRows), Rows(summary.Rows), Grouped(summary.FirstFailedLine));
}

int RunCsv(const CliOptions &options, OutputFile &output, std::FILE *err)
{
    const QString &path = options.CsvFile;
    const BatchFormat format = options.Json ? BatchFormat::JsonLines : BatchFormat::Csv;
    // Only the exact text "-" means standard input.
    const bool standardInput = path == QStringLiteral("-");
    CsvBatchSummary summary;
    if (standardInput) {
        // Reading through C stdio character by character would be the
        // batch's bottleneck.
        std::ios::sync_with_stdio(false);
        summary = RunCsvBatch(std::cin, output, format);
    } else {
        const QByteArray localPath = path.toLocal8Bit();
        std::error_code ignored;
        // A folder is turned away before opening. The error code is ignored, so a failed check
        // just falls through to the open attempt.
        if (std::filesystem::is_directory(localPath.constData(), ignored)) {
            PrintMessage(err, QStringLiteral("--csv %1: is a folder; expected a file").arg(path));
            return CliBadArguments;
        }
        // Opened in binary so the batch sees the bytes as they are.
        std::ifstream file(localPath.constData(), std::ios::binary);
        if (!file.is_open()) {
            PrintMessage(err, QStringLiteral("cannot open %1: %2")
                                  .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
            return CliBadArguments;
        }
        summary = RunCsvBatch(file, output, format);
    }
    // A read that stopped early gives a bad-arguments exit and skips the summary, even when some
    // rows were already written.
    if (summary.ReadFailed) {
        PrintMessage(err, QStringLiteral("cannot read %1 to its end")
                              .arg(standardInput ? QStringLiteral("standard input") : path));
        return CliBadArguments;
    }
    // The summary is the last word, after every row has been written.
    if (!output.Finish())
        return CliOutputFailed;
    PrintMessage(err, BatchSummary(summary));
    // Any failed row turns the exit into the figures-failed status.
    return summary.FailedRows > 0 ? CliFiguresFailed : CliSuccess;
}

// The figure an input the evaporation check refuses comes from.
QString RefusedFigure(EvaporationInput input, const CliOptions &options, const CliReport &report)
{
    switch (input) {
    case EvaporationInput::Boost:
        // The boost is quoted as the user typed it, trimmed. The air flow is a computed figure, so
        // it is formatted in the user's locale.
        return QStringLiteral(" with BOOST ") + options.Boost.trimmed();
    case EvaporationInput::AirFlow:
        return QStringLiteral(" with CFM ") + options.Numbers.Locale.toString(double(report.Figures.Cfm));
    default:
        return {};
    }
}

// The figures alone take any boost, as the window's do; a plan (and with
// it a pull check) is made for none below a full vacuum, and the
// evaporation check has no air to evaporate into there. Empty when the
// checks asked for can be made with the boost.
QString BoostRefusal(const CliOptions &options, const ViveririrInputs &inputs)
{
    // The check is a negated less-than, so a NaN boost also returns empty here.
    if (!(double(inputs.MaxBoost) < LowestPlausibleBoostPsi))
        return {};
    const QString boost = options.Boost.trimmed();
    // The plan comes first: with both --pump and --evaporation, only the plan's refusal is
    // reported.
    if (options.Plan)
        return QStringLiteral("--pump with BOOST %1: the boost is below %2 psi, a full vacuum")
            .arg(boost, options.Numbers.Locale.toString(LowestPlausibleBoostPsi));
    if (options.Evaporation)
        return QStringLiteral("--evaporation with BOOST %1: %2")
            .arg(boost, QString::fromStdString(BoostBelowVacuumMessage));
    return {};
}

int RunCalculation(const CliOptions &options, OutputFile &output, std::FILE *err)
{
    const FiguresRead figures = ReadFigures(options.Rpm, options.Boost, options.Liters, options.Numbers);
    if (!figures.Inputs) {
        PrintMessage(err, figures.Error);
        // Input that cannot be read is a bad argument. Only an overflow is a figures failure, and
        // only then does --json also write a failure object.
        if (!figures.Overflow)
            return CliBadArguments;
        if (options.Json)
            output.Write(FailureJson(figures.Error.toStdString(), ErrorCode::Overflow));
        return CliFiguresFailed;
    }
    if (const QString refused = BoostRefusal(options, *figures.Inputs); !refused.isEmpty()) {
        PrintMessage(err, refused);
        return CliBadArguments;
    }
    // A set-up's rows are held; a set-up saved keeps every row read. Else
    // the pull is checked as it is read.
    std::optional<PullFile> pull;
    // A set-up's held pull comes first. When saving a set-up, the pull is read whole now so the
    // set-up can keep it. Otherwise pull stays empty and the check reads the source itself.
    if (options.Pull && options.Pull->Held) {
        pull = options.Pull->Held;
    } else if (options.Pull && !options.SaveSetup.isEmpty()) {
        PullFileResult read = ReadPullSource(*options.Pull);
        if (!read.File) {
            PrintMessage(err, PullSourceError(read));
            return CliBadArguments;
        }
        pull = std::move(read.File);
    }
    const std::optional<Setup> used = options.SaveSetup.isEmpty() ? std::nullopt
                                                                   : std::optional(SetupOfRun(options, pull));
    const CliReport report = MakeCliReport(options, *figures.Inputs, figures.Results, std::move(pull));
    // A pull source that could not be read during the check ends the run before anything is
    // written.
    if (report.Pull && report.Pull->Unread) {
        PrintMessage(err, PullSourceError(*report.Pull->Unread));
        return CliBadArguments;
    }
    // A refused evaporation input also ends the run before output, and the message names the
    // figure it refused.
    if (report.Evaporation && report.Evaporation->RefusedInput) {
        PrintMessage(err, QStringLiteral("--evaporation%1: %2")
                              .arg(RefusedFigure(*report.Evaporation->RefusedInput, options, report),
                                   QString::fromStdString(report.Evaporation->Error)));
        return CliBadArguments;
    }
    // The set-up is saved only after the inputs passed these checks and before the report is
    // written; a failed save stops the run with no report.
    if (used) {
        if (const QString error = SaveSetupFile(options.SaveSetup, *used); !error.isEmpty()) {
            PrintMessage(err, QStringLiteral("--save-setup: ") + error);
            return CliOutputFailed;
        }
    }
    if (options.Json)
        WriteReportJson(report, output);
    else
        WriteReportText(report, options.Numbers.Locale, output);
    // Plan, evaporation and pull failures all leave the report written; each prints its reason and
    // sets the not-possible status.
    int status = CliSuccess;
    if (report.Plan && !report.Plan->Plan) {
        PrintMessage(err, QStringLiteral("no plan: %1").arg(QString::fromStdString(report.Plan->Error)));
        status = CliNotPossible;
    }
    if (report.Evaporation && !report.Evaporation->Check) {
        PrintMessage(err, QStringLiteral("no evaporation check: %1")
                              .arg(QString::fromStdString(report.Evaporation->Error)));
        status = CliNotPossible;
    }
    if (report.Pull && !report.Pull->Checked()) {
        PrintMessage(err, QStringLiteral("no pull check: %1").arg(QString::fromStdString(report.Pull->Error)));
        status = CliNotPossible;
    }
    return status;
}

int Run(const CliOptions &options, OutputFile &output, std::FILE *err)
{
    switch (options.Mode) {
    case CliMode::Help:
        output.Write(HelpText());
        return CliSuccess;
    case CliMode::Version:
        output.Write(VersionText());
        return CliSuccess;
    case CliMode::Csv:
        return RunCsv(options, output, err);
    case CliMode::Calculate:
        return RunCalculation(options, output, err);
    }
    // Reached only for a mode outside the four cases.
    return CliSuccess;
}

} // namespace

int RunCli(const QStringList &arguments, std::FILE *out, std::FILE *err)
{
    // Parsed with the default QLocale.
    const CliOptionsResult parsed = ParseCliOptions(arguments);
    if (!parsed.Options) {
        PrintMessage(err, parsed.Error);
        return CliBadArguments;
    }
    OutputFile output(out);
    const int status = Run(*parsed.Options, output, err);
    // Finish is checked even after a failing status from Run, and a failed write replaces that
    // status.
    if (!output.Finish()) {
        // A reader that stopped reading, as `head` does, wants no message.
        if (output.Error() != EPIPE)
            PrintMessage(err, QStringLiteral("cannot write the output: %1")
                                  .arg(QString::fromLocal8Bit(std::strerror(output.Error()))));
        return CliOutputFailed;
    }
    return status;
}
