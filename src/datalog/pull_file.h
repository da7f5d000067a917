#pragma once

#include "pull/pull_row.h"

#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

// Reads a pull from a file: either a datalog as loggers and tuning tools
// export it (a CSV of time, RPM, boost and more, one row per sample) or
// plain "rpm,boost" rows in psi. Plain C++ without Qt, shared by the window
// and the command-line tool. It streams: beyond the rows kept, memory stays
// constant whatever the file's size.
//
// A datalog is told by its header: the first line, among the first
// HeaderSearchLines non-blank lines, that names both an RPM column and a
// pressure column. Lines above it are skipped as the log's metadata. Each
// line examined for the header is split by its own separator (comma,
// semicolon or tab, the most frequent outside quotes); the header's
// separator then holds for the rest of the file, and where it is not a
// comma, numbers may have a decimal comma. Units come from the header cells
// (`Name (unit)`, `Name [unit]`), else from a units row right below the
// header, else the defaults (psi gauge, kPa absolute). Pressures are
// converted to gauge psi. A data row whose RPM or pressure is blank or not a
// number is skipped and counted.
//
// A file without such a header is read as plain rows "rpm,boost": C notation,
// an optional header row, blank lines and CRLF allowed; there a line that is
// not two numbers is an error.

inline constexpr std::size_t HeaderSearchLines = 50;
inline constexpr std::size_t SkippedLinesKept = 5;

struct PullFileOptions {
    // The header cells to read RPM and boost from, as written (case does not
    // matter); empty for the first candidate. Naming a column the header
    // lacks is an error.
    std::string RpmColumn;
    std::string BoostColumn;
};

// What was read, for the user to check.
struct PullFileSummary {
    std::string File;                      // the name the caller gave
    std::size_t RowsRead = 0;              // the rows kept
    std::size_t RowsSkipped = 0;
    std::vector<std::size_t> SkippedLines; // the first five, 1-based physical lines
    // The header cells read, as written: unquoted, trimmed, unit included
    // ("Boost (psi)"); none for plain rows.
    std::optional<std::string> RpmColumn;
    std::optional<std::string> BoostColumn;
    std::string BoostUnit = "psi"; // as written, or the default used
    bool Absolute = false;         // the pressure read was absolute; 14.7 psi taken off
    char Separator = ',';          // ',', ';' or '\t'
    bool HasTime = false;
    // Every cell of the header, as written, blank ones included, in order;
    // empty for plain rows. The texts above and these are valid UTF-8 (any
    // byte that is not becomes U+FFFD), so either can be offered as a
    // column name and is found again.
    std::vector<std::string> Columns;
};

struct PullFile {
    std::vector<PullRow> Rows; // in file order; boost in gauge psi
    // Beside the rows when Summary.HasTime, in seconds; NaN for a row whose
    // time is blank or not a number. Empty otherwise.
    std::vector<double> TimesSeconds;
    PullFileSummary Summary;
};

// Either the file read or why it cannot be: a message naming the file and,
// where one is to blame, its 1-based physical line ("run3.csv, line 3: ...").
struct PullFileResult {
    std::optional<PullFile> File;
    std::string Error;
};

// Reads the file at path; its name in the summary and the messages is the
// path as given.
PullFileResult ReadPullFile(const std::filesystem::path &path, const PullFileOptions &options = {});
// Reads a stream (standard input, pasted text) under the given name.
PullFileResult ReadPullFile(std::istream &input, const std::string &name, const PullFileOptions &options = {});
