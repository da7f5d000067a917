#pragma once

#include <cstddef>
#include <istream>

class OutputFile;

// The batch mode: rows "rpm,boost,liters" in (read as csv_reader.h says),
// one row of figures out per row, in C number notation, as CSV or as JSON
// Lines. Blank rows, and rows of empty cells, are skipped; a first row that
// names the three columns (rpm, boost, liters or litres, in any case) is a
// header; every other row is data, and fails as data when it is not three
// numbers. Streams, so a file of any size runs in constant memory.

inline constexpr char CsvBatchHeader[] = "rpm,boost,liters,nozzle_gph,cfm,btu,error,error_code,line\n";

enum class BatchFormat { Csv, JsonLines };

struct CsvBatchSummary {
    std::size_t Rows = 0;
    std::size_t FailedRows = 0;
    std::size_t FirstFailedLine = 0; // the input line of the first row that failed
    bool ReadFailed = false;         // the input broke off; the output ends there
};

// Stops early when the output fails; the caller checks the output. Writes
// nothing when the input cannot be read at all.
CsvBatchSummary RunCsvBatch(std::istream &input, OutputFile &output, BatchFormat format = BatchFormat::Csv);
