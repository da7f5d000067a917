#pragma once

#include "log_units.h"
#include "pull_row_sink.h"
#include "pull/pull_row.h"

#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads a pull from a file: either a datalog as loggers and tuning tools
// export it (a CSV of time, RPM, boost and more, one row per sample) or
// plain "rpm,boost" rows in psi. Plain C++ without Qt, shared by the window
// and the command-line tool. It streams: beyond the rows kept, memory stays
// constant whatever the file's size.
//
// Some tools mark their exports (HP Tuners' VCM Scanner, ME7Logger,
// Haltech's NSP): such a file is read by its own layout, whatever the
// length of its preamble. Any other datalog is told by its header: the
// first line, among the first HeaderSearchLines non-blank lines, that names
// an engine speed and a manifold pressure, with a units row and a row of
// aliases below it taken into account (a repeat of the names and a row
// numbering the columns skipped), or a header of time, channel, value and
// unit columns over one reading a line (long_layout.h). Lines above it are
// the log's metadata. Each line examined for the header is split by its own
// separator (comma, semicolon or tab, the most frequent outside quotes);
// the header's separator then holds for the rest of the file, and where it
// is not a comma, numbers may have a decimal comma. Columns are chosen by
// score (column_roles.h); the first data rows put columns logged in fewer
// than half of them after the others, rule out columns that never change
// and times that do not rise.
//
// Units come from the header cells ("Name (unit)", "Name [unit]"), else
// from the units row. Absolute or gauge is what the unit's qualifier says
// (psia, "kPa (abs)"), else the name's (abs, rel, MGP), else the name's
// meaning (MAP is absolute, boost gauge), else the unit's custom (psi is
// gauge, the metric units absolute), which alone the values may turn, where
// it cannot be. Where no unit is written, the name's own unit is read
// (unit_inference.h) unless the values rule it out; where they leave no one
// unit, the file is refused rather than guessed. A unit given in the
// options wins over all of them. Pressures are converted to gauge psi, an
// absolute one less 14.7 psi. A data row whose RPM or pressure is blank or
// not a number is skipped and counted; a row beyond what a real engine does
// (log_units.h) is skipped and counted apart.
//
// A file without such a header, or whose first line is "rpm,boost", is read
// as plain rows: C notation, gauge psi, an optional header row, blank lines
// and CRLF allowed; there a line that is not two numbers is an error.
//
// A stream that begins with TunerStudio's binary mark ("MLVLG" and a NUL) is
// its binary log (mlg_log.h): its fields are the header's columns, chosen and
// read as a text log's are; its rows' lines are its blocks' numbers.

inline constexpr std::size_t HeaderSearchLines = 50;
// The name pasted text is read under: rows that came from no file.
inline constexpr std::string_view PastedTextName = "the pasted rows";
inline constexpr std::size_t SkippedLinesKept = 5;

struct PullFileOptions {
    // The header cells to read RPM and boost from, as written (case does not
    // matter; "MAP#2" for the second of two named alike, a channel's declared
    // name where the layout has no header row); empty for the best
    // candidate. Naming a column the header lacks is an error.
    std::string RpmColumn;
    std::string BoostColumn;
    // The pressure's unit, whatever the file says (plain rows included).
    std::optional<PressureReading> BoostUnit;
    // The unit where the file writes none, instead of one inferred from the
    // values: pasted text takes the table's.
    std::optional<PressureReading> UnwrittenBoostUnit;
};

// What was read, for the user to check.
struct PullFileSummary {
    std::string File;                      // the name the caller gave
    // "csv" for an unmarked log, "rows" for plain rows, "long" for a log of
    // one reading a line, else the layout recognised: "hptuners",
    // "me7logger", "haltech-nsp", "mlg" (TunerStudio's binary log).
    std::string Layout = "rows";
    std::size_t RowsRead = 0;              // the rows kept
    std::size_t RowsSkipped = 0;           // unreadable: no RPM or pressure
    std::vector<std::size_t> SkippedLines; // the first five, 1-based physical lines (blocks of a binary log)
    std::size_t RowsImplausible = 0;       // beyond a real engine's readings
    std::vector<std::size_t> ImplausibleLines; // the first five
    // The header cells read, as written: unquoted, trimmed, unit included
    // ("Boost (psi)"), "#2" after a repeated name; none for plain rows.
    std::optional<std::string> RpmColumn;
    std::optional<std::string> BoostColumn;
    // The other candidates of each kind, best first, as written.
    std::vector<std::string> RpmCandidates;
    std::vector<std::string> BoostCandidates;
    std::string BoostUnit = "psi"; // as written, the option's, or inferred
    bool BoostUnitInferred = false;  // from the values, none being written
    bool BoostUnitGiven = false;     // from the options, over the file's
    bool Absolute = false;         // the pressure read was absolute; 14.7 psi taken off
    char Separator = ',';          // ',', ';' or '\t'
    bool HasTime = false;
    std::optional<std::string> TimeColumn; // as written, when HasTime
    // Every column, as written, blank ones included, in order, "#2" after a
    // repeated name; empty for plain rows. The texts above and these are
    // valid UTF-8, so either can be offered as a column name and is found
    // again.
    std::vector<std::string> Columns;
};

struct PullFile {
    std::vector<PullRow> Rows; // in file order; boost in gauge psi
    // Beside the rows when Summary.HasTime, in seconds; NaN for a row whose
    // time is blank or not a number. Empty otherwise.
    std::vector<double> TimesSeconds;
    // Beside the rows, the 1-based line each came from (for a binary log,
    // its data block); empty where rows have no lines.
    std::vector<std::size_t> Lines;
    PullFileSummary Summary;
};

// Either the file read or why it cannot be: a message naming the file and,
// where one is to blame, its 1-based physical line ("run3.csv, line 3: ...").
struct PullFileResult {
    std::optional<PullFile> File;
    std::string Error;
    // What would read a refused file: naming its columns (they are listed
    // here) or its pressure unit. The tool and the window each say how.
    enum class Remedy { None, NameColumns, NameUnit };
    Remedy Fix = Remedy::None;
    // The refused log's columns where its header was read, and those the
    // reader took (empty where it found none).
    std::vector<std::string> Columns;
    std::string RpmColumn;
    std::string BoostColumn;
};

// Reads the file at path; its name in the summary and the messages is the
// path as given.
PullFileResult ReadPullFile(const std::filesystem::path &path, const PullFileOptions &options = {});
// Reads a stream (standard input, pasted text) under the given name.
PullFileResult ReadPullFile(std::istream &input, const std::string &name, const PullFileOptions &options = {});

// The same, handing the rows on to sink as they are read instead of holding
// them: the result's file holds the summary alone. Where the file is
// refused, some rows may have been handed on before.
PullFileResult ReadPullFile(const std::filesystem::path &path, const PullFileOptions &options, PullRowSink &sink);
PullFileResult ReadPullFile(std::istream &input, const std::string &name, const PullFileOptions &options,
                            PullRowSink &sink);
