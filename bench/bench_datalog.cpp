#include "datalog/pull_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

// A logger's export of a pull: ten channels, a sample every 10 ms, manifold
// pressure in kPa (absolute, so every row is converted), written in the
// header or left to the name, a few metadata lines above the header.
std::filesystem::path WriteLog(std::size_t rows, bool unitWritten)
{
    std::filesystem::path path = std::filesystem::temp_directory_path()
        / ("viveririr-bench-datalog-" + std::to_string(rows) + (unitWritten ? "" : "-unwritten") + ".csv");
    std::ofstream out(path, std::ios::binary);
    out << "Log exported by a logger\nVehicle: bench\n\n"
           "Time (s),Engine Speed (rpm),"
        << (unitWritten ? "MAP (kPa)" : "MAP")
        << ",Throttle (%),IAT (C),Coolant (C),AFR,Knock (deg),Ignition (deg),Injector Duty (%)\n";
    char line[160];
    for (std::size_t i = 0; i < rows; ++i) {
        const std::size_t step = i % 4000;
        const int length = std::snprintf(line, sizeof line, "%.2f,%zu,%.1f,%.1f,%.1f,%.1f,%.2f,%.1f,%.1f,%.1f\n",
                                         double(i) * 0.01, 2500 + step, 80 + double(step) * 0.03,
                                         double(step % 1000) / 10, 30 + double(step % 70) / 10, 90.5,
                                         11.5 + double(step % 30) / 100, double(step % 7) / 10,
                                         12 + double(step % 150) / 10, double(step % 900) / 10);
        out.write(line, length);
    }
    return path;
}

// Each log is written once and removed when the benchmarks end.
class Logs {
public:
    const std::filesystem::path &Of(std::size_t rows, bool unitWritten)
    {
        auto found = paths_.find({rows, unitWritten});
        if (found == paths_.end())
            found = paths_.emplace(std::pair(rows, unitWritten), WriteLog(rows, unitWritten)).first;
        return found->second;
    }
    Logs() = default;
    Logs(const Logs &) = delete;
    Logs &operator=(const Logs &) = delete;
    ~Logs()
    {
        for (const auto &[log, path] : paths_)
            std::filesystem::remove(path);
    }

private:
    std::map<std::pair<std::size_t, bool>, std::filesystem::path> paths_;
};

Logs logs;

// state.range(1): 1 where the unit is written, 0 where the name's own unit
// is tested against the values.
void BM_ReadLog(benchmark::State &state)
{
    const auto rows = static_cast<std::size_t>(state.range(0));
    const std::filesystem::path &path = logs.Of(rows, state.range(1) == 1);
    for (auto _ : state) {
        const PullFileResult result = ReadPullFile(path);
        benchmark::DoNotOptimize(result);
        if (!result.File || result.File->Summary.RowsRead != rows || !result.File->Summary.HasTime)
            state.SkipWithError("the log was not read whole");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadLog)->ArgsProduct({{100000, 1000000}, {1, 0}})->Unit(benchmark::kMillisecond);

} // namespace
