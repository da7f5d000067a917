// The command-line tool's batch, fed any bytes as its CSV input. Its output,
// read back by a strict RFC 4180 reader of its own, has the header and one
// record of nine fields per row: figures that read back as numbers, or an
// error with its code, and the line the row started on, never going back.
// The same input as JSON Lines gives one object per row.
#include "cli/c_number.h"
#include "cli/csv_batch.h"
#include "cli/output_file.h"
#include "fuzz_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Record = std::vector<std::string>;

std::string RunBatch(const std::string &input, BatchFormat format, CsvBatchSummary &summary)
{
    char *buffer = nullptr;
    std::size_t size = 0;
    std::FILE *memory = open_memstream(&buffer, &size);
    {
        OutputFile output(memory);
        std::istringstream stream(input);
        summary = RunCsvBatch(stream, output, format);
        FUZZ_CHECK(output.Finish());
    }
    std::fclose(memory);
    std::string written(buffer, size);
    std::free(buffer);
    return written;
}

// RFC 4180 as the batch writes it: LF line ends, a quote only to open a
// field or to close it before a comma or the line end, doubled inside.
std::vector<Record> ReadStrictly(std::string_view text)
{
    std::vector<Record> records;
    Record record;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            for (++i;; ++i) {
                FUZZ_CHECK(i < text.size());
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i];
            }
            FUZZ_CHECK(i < text.size() && (text[i] == ',' || text[i] == '\n'));
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\n') {
                FUZZ_CHECK(text[i] != '"' && text[i] != '\r');
                field += text[i++];
            }
            FUZZ_CHECK(i < text.size());
        }
        record.push_back(field);
        field.clear();
        if (text[i++] == '\n') {
            records.push_back(record);
            record.clear();
        }
    }
    return records;
}

bool NoControlBytes(const std::string &field)
{
    return std::none_of(field.begin(), field.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\r' && c != '\n') || byte == 0x7f;
    });
}

void CheckRow(const Record &row, std::size_t &lastLine)
{
    FUZZ_CHECK(row.size() == 9);
    for (int i = 0; i < 3; ++i)
        FUZZ_CHECK(NoControlBytes(row[i]));
    const std::string &error = row[6];
    const std::string &code = row[7];
    if (error.empty()) {
        FUZZ_CHECK(code.empty());
        for (int i = 3; i < 6; ++i)
            FUZZ_CHECK(ParseCNumber(row[i]).Status == CNumberStatus::Number);
    } else {
        FUZZ_CHECK((error == "not a number" && code == "not_a_number") || (error == "overflow" && code == "overflow") ||
                   (error == "expected 3 fields" && code == "wrong_field_count") ||
                   (error == "line too long" && code == "line_too_long") ||
                   (error == "a quoted field is not closed" && code == "unclosed_quote"));
        for (int i = 3; i < 6; ++i)
            FUZZ_CHECK(row[i].empty());
    }
    const CNumber line = ParseCNumber(row[8]);
    FUZZ_CHECK(line.Status == CNumberStatus::Number && line.Value > double(lastLine));
    lastLine = std::size_t(line.Value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    CsvBatchSummary summary;
    const std::string written = RunBatch(input, BatchFormat::Csv, summary);
    FUZZ_CHECK(!summary.ReadFailed);
    FUZZ_CHECK(summary.FailedRows <= summary.Rows);

    const std::vector<Record> records = ReadStrictly(written);
    FUZZ_CHECK(!records.empty());
    FUZZ_CHECK(records.front() == Record({"rpm", "boost", "liters", "nozzle_gph", "cfm", "btu", "error",
                                          "error_code", "line"}));
    FUZZ_CHECK(records.size() == summary.Rows + 1);
    std::size_t lastLine = 0;
    for (std::size_t i = 1; i < records.size(); ++i)
        CheckRow(records[i], lastLine);

    CsvBatchSummary jsonSummary;
    const std::string lines = RunBatch(input, BatchFormat::JsonLines, jsonSummary);
    FUZZ_CHECK(jsonSummary.Rows == summary.Rows && jsonSummary.FailedRows == summary.FailedRows);
    FUZZ_CHECK(std::size_t(std::count(lines.begin(), lines.end(), '\n')) == summary.Rows);
    return 0;
}
