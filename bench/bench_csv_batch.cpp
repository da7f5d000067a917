#include "cli/csv_batch.h"
#include "cli/output_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <istream>
#include <streambuf>
#include <string>

namespace {

constexpr int RowCount = 100000;

// Rows as a dyno sheet or a parts list would give them: RPM in the usual
// range, boost with a decimal, displacement to a tenth of a litre.
std::string RealisticRows()
{
    std::string rows = "rpm,boost,liters\n";
    unsigned state = 12345;
    auto next = [&state](unsigned range) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % range;
    };
    char line[64];
    for (int i = 0; i < RowCount; ++i) {
        const int length = std::snprintf(line, sizeof line, "%u,%u.%u,%u.%u\n", 3000 + next(5000), next(35),
                                         next(10), 1 + next(7), next(10));
        rows.append(line, std::size_t(length));
    }
    return rows;
}

// Reads a string in place, without the copy an istringstream makes.
class MemoryBuffer : public std::streambuf {
public:
    explicit MemoryBuffer(std::string &text) { setg(text.data(), text.data(), text.data() + text.size()); }
};

void BM_CsvBatch(benchmark::State &state)
{
    std::string rows = RealisticRows();
    std::FILE *sink = std::fopen("/dev/null", "w");
    OutputFile output(sink);
    for (auto _ : state) {
        MemoryBuffer buffer(rows);
        std::istream input(&buffer);
        const CsvBatchSummary summary = RunCsvBatch(input, output);
        benchmark::DoNotOptimize(summary);
        if (summary.Rows != std::size_t(RowCount) || summary.FailedRows != 0)
            state.SkipWithError("the batch did not compute every row");
    }
    output.Finish();
    std::fclose(sink);
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_CsvBatch)->Unit(benchmark::kMillisecond);

} // namespace
