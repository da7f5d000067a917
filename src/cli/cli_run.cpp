#include "cli_run.h"

#include "cli_options.h"
#include "cli_report.h"
#include "cli_report_json.h"
#include "cli_report_text.h"
#include "csv_batch.h"
#include "help_text.h"
#include "output_file.h"

#include "calc/calculation.h"
#include "errors/app_error.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

void PrintMessage(std::FILE *err, const QString &message)
{
    std::fprintf(err, "viveririr-cli: %s\n", message.toLocal8Bit().constData());
}

int RunCsv(const QString &path, OutputFile &output, std::FILE *err)
{
    const bool standardInput = path == QStringLiteral("-");
    CsvBatchSummary summary;
    if (standardInput) {
        // Reading through C stdio character by character would be the
        // batch's bottleneck.
        std::ios::sync_with_stdio(false);
        summary = RunCsvBatch(std::cin, output);
    } else {
        std::ifstream file(path.toLocal8Bit().constData(), std::ios::binary);
        if (!file.is_open()) {
            PrintMessage(err, QStringLiteral("cannot open %1: %2")
                                  .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
            return CliBadArguments;
        }
        summary = RunCsvBatch(file, output);
    }
    if (summary.ReadFailed) {
        PrintMessage(err, QStringLiteral("cannot read %1 to its end")
                              .arg(standardInput ? QStringLiteral("standard input") : path));
        return CliBadArguments;
    }
    return summary.FailedRows > 0 ? CliFiguresFailed : CliSuccess;
}

int RunCalculation(const CliOptions &options, OutputFile &output, std::FILE *err)
{
    if (const auto box = FirstNonNumeric(options.Rpm, options.Boost, options.Liters)) {
        std::fprintf(err, "%s\n", NonNumericMessage(*box).toLocal8Bit().constData());
        return CliBadArguments;
    }
    ViveririrInputs inputs;
    ViveririrResult figures;
    try {
        inputs = ConvertInputs(options.Rpm, options.Boost, options.Liters);
        figures = ComputeViveririr(inputs);
    } catch (const AppError &error) {
        std::fprintf(err, "Error %d: %s\n", error.number(), error.what());
        if (options.Json)
            output.Write(OverflowJson());
        return CliFiguresFailed;
    }
    const CliReport report = MakeCliReport(options, inputs, figures);
    if (options.Json)
        output.Write(ReportJson(report));
    else
        output.Write(ReportText(report).toLocal8Bit().toStdString());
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
        return RunCsv(options.CsvFile, output, err);
    case CliMode::Calculate:
        return RunCalculation(options, output, err);
    }
    return CliSuccess;
}

} // namespace

int RunCli(const QStringList &arguments, std::FILE *out, std::FILE *err)
{
    const CliOptionsResult parsed = ParseCliOptions(arguments);
    if (!parsed.Options) {
        PrintMessage(err, parsed.Error);
        return CliBadArguments;
    }
    OutputFile output(out);
    const int status = Run(*parsed.Options, output, err);
    if (!output.Finish()) {
        // A reader that stopped reading, as `head` does, wants no message.
        if (output.Error() != EPIPE)
            PrintMessage(err, QStringLiteral("cannot write the output: %1")
                                  .arg(QString::fromLocal8Bit(std::strerror(output.Error()))));
        return CliOutputFailed;
    }
    return status;
}
