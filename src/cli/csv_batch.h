#pragma once

#include <cstddef>
#include <istream>

class OutputFile;

// The batch mode: rows "rpm,boost,liters" in, one CSV row of figures out per
// row, in C number notation. Blank lines are skipped; a first row without a
// single number is a header. Streams with a fixed line buffer, so a file of
// any size runs in constant memory.

inline constexpr char CsvBatchHeader[] = "rpm,boost,liters,nozzle_gph,cfm,btu,error\n";

struct CsvBatchSummary {
    std::size_t Rows = 0;
    std::size_t FailedRows = 0;
    bool ReadFailed = false; // the input broke off; the output ends there
};

// Stops early when the output fails; the caller checks the output.
CsvBatchSummary RunCsvBatch(std::istream &input, OutputFile &output);
