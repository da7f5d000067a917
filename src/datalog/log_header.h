#pragma once

#include "column_roles.h"
#include "line_error.h"
#include "pull_file.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A log's header, and which of its columns are the engine speed, the
// manifold pressure and the time.

inline constexpr std::size_t NoColumn = static_cast<std::size_t>(-1);
// Loggers write a few hundred channels at most; a line of more cells is no
// header, so that looking for one stays quick whatever the file.
inline constexpr std::size_t MostHeaderColumns = 2048;

// The header's lines as a layout found them.
struct HeaderLines {
    std::string Layout = "csv";
    std::size_t NamesLine = 0;
    char Separator = ',';
    std::vector<std::string> Names;   // as written: unquoted, trimmed, valid UTF-8
    std::vector<std::string> Aliases; // a second row of names, or empty
    std::vector<std::string> Units;   // a units row, or empty
    std::size_t UnitsLine = 0;
};

// The cells of a line, valid UTF-8; no more than `most`.
std::vector<std::string> CellsOf(std::string_view line, char separator,
                                 std::size_t most = static_cast<std::size_t>(-1));

// A line of names or units rather than data: fewer than half of its
// non-blank cells are numbers.
bool IsHeaderLikeLine(std::string_view line, char separator);

// Whether any line examined held the columns the options name, to say why
// no header was found.
struct NamedColumnsSeen {
    bool Rpm = false;
    bool Boost = false;
};

// The lines below a header that may still belong to it: a repeat of the
// names, a units row, a row of aliases, the columns' numbers.
inline constexpr std::size_t LinesBelowHeader = 4;

// Whether a line and the lines below it (up to LinesBelowHeader, as given)
// form a header: an engine speed and a manifold pressure among its columns,
// or the columns the options name. The lines below are taken as a units row
// and a row of aliases where they are such rows, a repeat of the names and
// a row numbering the columns skipped; the header's own lines are filled
// in, and how many lines below it took.
bool ReadHeaderLines(std::string_view names, std::size_t namesLine, const std::vector<std::string_view> &below,
                     const std::vector<std::size_t> &belowLines, const PullFileOptions &options,
                     NamedColumnsSeen &seen, HeaderLines &header, std::size_t &linesBelowTaken);

// The same without asking for both kinds: whether the line names at least
// one candidate, to list its columns when a file is refused.
bool NamesSomeCandidate(std::string_view line);

struct LogHeader {
    HeaderLines Lines;
    std::vector<std::string> Columns; // the names, "#2" after a repeated one
    std::size_t Rpm = NoColumn;
    std::size_t Pressure = NoColumn;
    std::size_t Time = NoColumn;
    std::vector<std::size_t> OtherRpm;
    std::vector<std::size_t> OtherPressure;

    std::string UnitOfColumn(std::size_t column) const;
    PressureMeaning MeaningOfColumn(std::size_t column) const;
};

// Chooses the columns: those the options name, else the best candidates
// that the first data rows (given as lines) bear out. An error when a named
// column is missing or no candidate of a kind is left.
std::optional<LineError> ChooseColumns(LogHeader &header, const std::vector<std::string_view> &firstRows,
                                       const PullFileOptions &options);
