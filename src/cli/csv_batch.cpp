/*
 * Runs the batch mode. CsvReader yields records, and Compute turns each non-blank record that is
 * not the header into figures or a failure. Each row is appended to a text buffer, either as CSV
 * or as one JSON object per line. The buffer is written out whenever it passes OutputChunk, and
 * once more at the end, so memory stays bounded. The summary counts rows and failures, keeps the
 * line of the first failure, and records whether reading broke off.
 */
#include "csv_batch.h"

#include "c_number.h"
#include "cli_report_json.h"
#include "csv_reader.h"
#include "csv_writer.h"
#include "error_codes.h"
#include "json_writer.h"
#include "output_file.h"

#include "calc/viveririr.h"
#include "errors/app_error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The buffer is flushed once it reaches this size. The reserve in RunCsvBatch leaves room past it
// for the row that crosses it.
constexpr std::size_t OutputChunk = 1 << 16;

struct RowFailure {
    std::string_view Message;
    std::string_view Code;
};

constexpr RowFailure NotANumber{"not a number", ErrorCode::NotANumber};
constexpr RowFailure WrongFieldCount{"expected 3 fields", ErrorCode::WrongFieldCount};
constexpr RowFailure LineTooLong{"line too long", ErrorCode::LineTooLong};
constexpr RowFailure UnclosedQuote{"a quoted field is not closed", ErrorCode::UnclosedQuote};
constexpr RowFailure Overflow{"overflow", ErrorCode::Overflow};

// Compares without case by lowering ASCII letters in text only, so lowerCase must already be lower
// case. "RPM" matches "rpm".
bool SameLetters(std::string_view text, std::string_view lowerCase)
{
    return text.size() == lowerCase.size() &&
           std::equal(text.begin(), text.end(), lowerCase.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
           });
}

bool IsHeader(const CsvRecord &record)
{
    return record.FieldCount == 3 && SameLetters(record.Fields[0], "rpm") && SameLetters(record.Fields[1], "boost") &&
           (SameLetters(record.Fields[2], "liters") || SameLetters(record.Fields[2], "litres"));
}

// A row's figures, or why there are none.
struct RowResult {
    ViveririrResult Figures;
    std::optional<RowFailure> Failure;
};

// The checks run in order: unclosed quote, then over-long line, then field count, then each
// number. So a too-long row with two fields reports "line too long". An AppError thrown while
// storing the inputs or computing becomes an overflow.
RowResult Compute(const CsvRecord &record)
{
    if (record.UnclosedQuote)
        return {{}, UnclosedQuote};
    if (record.TooLong)
        return {{}, LineTooLong};
    if (record.FieldCount != 3)
        return {{}, WrongFieldCount};
    std::array<CNumber, 3> numbers;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = ParseCNumber(record.Fields[i]);
    for (const CNumber &number : numbers)
        if (number.Status == CNumberStatus::NotANumber)
            return {{}, NotANumber};
    try {
        ViveririrInputs inputs;
        inputs.MaxRpm = StoreSingle(numbers[0].Value);
        inputs.MaxBoost = StoreSingle(numbers[1].Value);
        inputs.EngineLiters = StoreSingle(numbers[2].Value);
        return {ComputeViveririr(inputs), std::nullopt};
    } catch (const AppError &) {
        return {{}, Overflow};
    }
}

void AppendLine(std::string &out, std::size_t line)
{
    std::array<char, 24> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), line);
    out.append(buffer.data(), result.ptr);
}

// rpm,boost,liters,nozzle_gph,cfm,btu,error,error_code,line
void AppendCsvRow(std::string &out, const CsvRecord &record, const RowResult &result)
{
    // Fields of a too-long or unclosed record are left empty. The loop still covers all three kept
    // slots, so every row starts with exactly three cells.
    const bool echo = !record.TooLong && !record.UnclosedQuote;
    for (const std::string_view field : record.Fields) {
        if (echo)
            AppendCsvField(out, field);
        out += ',';
    }
    // A failure leaves the three figure cells empty and fills error and error_code. Success fills
    // the figures and leaves both error cells empty, so each row has nine cells either way.
    if (result.Failure) {
        out += ",,,";
        AppendCsvField(out, result.Failure->Message);
        out += ',';
        out += result.Failure->Code;
    } else {
        AppendCNumber(out, result.Figures.Gph);
        out += ',';
        AppendCNumber(out, result.Figures.Cfm);
        out += ',';
        AppendCNumber(out, result.Figures.Btu);
        out += ",,";
    }
    out += ',';
    AppendLine(out, record.Line);
    out += '\n';
}

// The keys --json writes for one calculation, and the line.
void AppendJsonRow(std::string &out, const CsvRecord &record, const RowResult &result)
{
    JsonWriter json;
    json.BeginObject();
    if (result.Failure)
        WriteFailure(json, result.Failure->Message, result.Failure->Code);
    else
        WriteFigures(json, result.Figures);
    json.Field("line", record.Line);
    json.EndObject();
    out += json.Text();
    out += '\n';
}

} // namespace

CsvBatchSummary RunCsvBatch(std::istream &input, OutputFile &output, BatchFormat format)
{
    CsvBatchSummary summary;
    CsvReader reader(input);
    if (reader.Failed()) {
        summary.ReadFailed = true;
        return summary;
    }
    // JSON Lines has no header. The CSV header is written once, ahead of the first row.
    std::string out = format == BatchFormat::Csv ? CsvBatchHeader : "";
    out.reserve(OutputChunk + 2 * CsvReader::RecordCapacity);
    CsvRecord record;
    bool firstRow = true;
    // Once the output fails, reading stops; the final Write below is still called.
    while (!output.Failed() && reader.Next(record)) {
        if (record.AllEmpty && !record.TooLong && !record.UnclosedQuote)
            continue;
        // std::exchange makes only the first non-blank record a header candidate. A matching row
        // later on is data and fails as not a number.
        if (std::exchange(firstRow, false) && IsHeader(record))
            continue;
        const RowResult result = Compute(record);
        ++summary.Rows;
        // FailedRows++ == 0 is true only for the first failure, so FirstFailedLine keeps that
        // line.
        if (result.Failure && summary.FailedRows++ == 0)
            summary.FirstFailedLine = record.Line;
        if (format == BatchFormat::Csv)
            AppendCsvRow(out, record, result);
        else
            AppendJsonRow(out, record, result);
        if (out.size() >= OutputChunk) {
            output.Write(out);
            out.clear();
        }
    }
    // A read failure is recorded, and the rows read before it are still written.
    summary.ReadFailed = reader.Failed();
    output.Write(out);
    return summary;
}
