// The command-line tool's batch, fed any bytes as its CSV input: every
// output row keeps the seven columns, and every figure it writes reads back
// as a number.
#include "cli/c_number.h"
#include "cli/csv_batch.h"
#include "cli/output_file.h"
#include "fuzz_input.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

std::string RunBatch(const std::string &input, CsvBatchSummary &summary)
{
    char *buffer = nullptr;
    std::size_t size = 0;
    std::FILE *memory = open_memstream(&buffer, &size);
    {
        OutputFile output(memory);
        std::istringstream stream(input);
        summary = RunCsvBatch(stream, output);
        FUZZ_CHECK(output.Finish());
    }
    std::fclose(memory);
    std::string written(buffer, size);
    std::free(buffer);
    return written;
}

void CheckRow(std::string_view row)
{
    std::string_view fields[7];
    for (int i = 0; i < 6; ++i) {
        const auto comma = row.find(',');
        FUZZ_CHECK(comma != std::string_view::npos);
        fields[i] = row.substr(0, comma);
        row.remove_prefix(comma + 1);
    }
    FUZZ_CHECK(row.find(',') == std::string_view::npos);
    fields[6] = row;
    if (fields[6].empty()) {
        for (int i = 3; i < 6; ++i)
            FUZZ_CHECK(ParseCNumber(fields[i]).Status == CNumberStatus::Number);
    } else {
        FUZZ_CHECK(fields[6] == "not a number" || fields[6] == "overflow" || fields[6] == "expected 3 fields"
                   || fields[6] == "line too long");
        for (int i = 3; i < 6; ++i)
            FUZZ_CHECK(fields[i].empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    CsvBatchSummary summary;
    const std::string written = RunBatch(input, summary);
    FUZZ_CHECK(!summary.ReadFailed);
    FUZZ_CHECK(summary.FailedRows <= summary.Rows);

    std::string_view rest = written;
    FUZZ_CHECK(rest.substr(0, std::string_view(CsvBatchHeader).size()) == CsvBatchHeader);
    rest.remove_prefix(std::string_view(CsvBatchHeader).size());
    std::size_t rows = 0;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        FUZZ_CHECK(end != std::string_view::npos);
        CheckRow(rest.substr(0, end));
        rest.remove_prefix(end + 1);
        ++rows;
    }
    FUZZ_CHECK(rows == summary.Rows);
    return 0;
}
