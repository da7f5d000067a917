/*
 * Finds a log's header and picks the columns to read. ReadHeaderLines tests a names line and the
 * lines below it as a header, taking a units row and an alias row; NamesSomeCandidate is a lighter
 * test of one line alone. ChooseColumns then fills LogHeader: each column's texts are scored as
 * RPM and pressure candidates, ranked against what the first data rows hold through ColumnValues,
 * and a column the options name wins over any score. Columns gets distinct names, so a repeated
 * channel can still be asked for by name.
 */
#include "log_header.h"

#include "ascii_case.h"
#include "column_roles.h"
#include "csv_cells.h"
#include "log_number.h"
#include "log_units.h"
#include "utf8_text.h"

#include <algorithm>
#include <map>

namespace {

// An empty view past a row's end, so units and alias rows may have fewer cells than the names.
std::string_view CellAt(const std::vector<std::string> &cells, std::size_t i)
{
    return i < cells.size() ? std::string_view(cells[i]) : std::string_view();
}

// One entry per name: the name's label and unit, the alias row's name, and the units row's unit
// only where the name carries none; cells of those rows past the names add nothing.
std::vector<ColumnTexts> TextsOf(const HeaderLines &lines)
{
    std::vector<ColumnTexts> texts;
    texts.reserve(lines.Names.size());
    for (std::size_t i = 0; i < lines.Names.size(); ++i) {
        const ColumnLabel label = LabelOf(lines.Names[i]);
        const ColumnLabel alias = LabelOf(CellAt(lines.Aliases, i));
        std::string_view unit = label.Unit;
        if (unit.empty())
            unit = UnitOf(CellAt(lines.Units, i));
        texts.push_back({label.Name, alias.Name, unit, label.Absolute});
    }
    return texts;
}

template <typename Score>
bool AnyScores(const std::vector<ColumnTexts> &texts, Score score)
{
    return std::any_of(texts.begin(), texts.end(), [&](const ColumnTexts &column) { return score(column) > 0; });
}

// "MAP", "MAP#2": a repeated name told apart by its place among its kind.
std::vector<std::string> DistinctNames(const std::vector<std::string> &names)
{
    // Counts each name as it comes: "MAP", "RPM", "MAP" gives "MAP", "RPM", "MAP#2"; the first
    // copy keeps its name and blank names never get a suffix.
    std::map<std::string, int> seen;
    std::vector<std::string> distinct;
    distinct.reserve(names.size());
    for (const std::string &name : names) {
        const int count = ++seen[name];
        distinct.push_back(count == 1 || name.empty() ? name : name + "#" + std::to_string(count));
    }
    return distinct;
}

// The column named, an exact match first, then in any case, then by alias.
std::size_t Named(const LogHeader &header, std::string_view name)
{
    // Columns holds the distinct names, so "MAP#2" finds the second MAP; an alias counts only
    // where the alias row reaches the column and is not blank.
    const std::vector<std::string> &columns = header.Columns;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == name)
            return i;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (EqualsIgnoringCase(columns[i], name))
            return i;
    for (std::size_t i = 0; i < header.Lines.Aliases.size() && i < columns.size(); ++i)
        if (!header.Lines.Aliases[i].empty() && EqualsIgnoringCase(header.Lines.Aliases[i], name))
            return i;
    return NoColumn;
}

// What the first data rows hold in a column.
struct ColumnValues {
    std::size_t Numbers = 0;
    bool Changes = false;
    bool Rises = false; // as a time does: up overall, never down by much
    std::optional<double> First;
    std::optional<double> Last;
    std::size_t Falls = 0;

    void Add(double number)
    {
        ++Numbers;
        if (First && number != *First)
            Changes = true;
        if (Last && number < *Last)
            ++Falls;
        if (!First)
            First = number;
        Last = number;
        // Recomputed on every value, so it covers all rows so far: ten values climbing from 0 to 8
        // with one dip give 10 <= 10, rising; the same dip among four values gives 10 > 4, not
        // rising.
        Rises = *Last > *First && Falls * 10 <= Numbers;
    }
};

// The values of every column of the first data rows, each row split once.
std::vector<ColumnValues> ValuesOf(const std::vector<std::string_view> &rows, std::size_t columns, char separator)
{
    // One entry per header column; cells past that count are ignored and a short row leaves its
    // missing columns untouched.
    std::vector<ColumnValues> values(columns);
    for (const std::string_view row : rows) {
        CellCursor cursor(row, separator);
        Cell cell;
        for (std::size_t i = 0; i < columns && cursor.Next(cell); ++i) {
            std::optional<double> number = ParseLogNumber(cell.Text, separator != ',');
            // A clock time counts as a number too, so a time-of-day column can be seen to rise.
            if (!number)
                number = ClockSeconds(cell.Text);
            if (number)
                values[i].Add(*number);
        }
    }
    return values;
}

// The candidates of a kind, best first, a column the rows never give a
// number in left out, one logged in fewer than half of them put after those
// logged in more, one whose value never changes after all the others.
template <typename Score>
std::vector<std::size_t> Candidates(const std::vector<ColumnTexts> &texts, Score score,
                                    const std::vector<ColumnValues> &values, std::size_t rowsSeen)
{
    // Points from the score, lowered by the rows: with 20 rows seen, a column numbered in only 8
    // loses 500, one holding the same value in more than one row loses 1000. With no rows nothing
    // is dropped or lowered.
    std::vector<std::pair<int, std::size_t>> scored;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        int points = score(texts[i]);
        if (points <= 0)
            continue;
        if (rowsSeen > 0) {
            if (values[i].Numbers == 0)
                continue;
            if (2 * values[i].Numbers < rowsSeen)
                points -= 500;
            if (values[i].Numbers > 1 && !values[i].Changes)
                points -= 1000;
        }
        scored.emplace_back(points, i);
    }
    // Stable, so equal scores keep column order and the leftmost comes first.
    std::stable_sort(scored.begin(), scored.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<std::size_t> columns;
    columns.reserve(scored.size());
    for (const auto &[points, column] : scored)
        columns.push_back(column);
    return columns;
}

// "", "", "1", "2", "3"...: the columns numbered from 1, blanks aside.
bool IsColumnNumbering(const std::vector<std::string> &cells)
{
    std::size_t next = 1;
    for (const std::string &cell : cells) {
        if (cell.empty())
            continue;
        if (cell != std::to_string(next))
            return false;
        ++next;
    }
    // Needs 1, 2 and 3 at least, so a row of only "1" and "2" is not taken for a numbering.
    return next > 3;
}

} // namespace

std::vector<std::string> CellsOf(std::string_view line, char separator, std::size_t most)
{
    std::vector<std::string> cells;
    CellCursor cursor(line, separator);
    Cell cell;
    while (cells.size() < most && cursor.Next(cell))
        cells.push_back(ValidUtf8(CellText(cell)));
    return cells;
}

bool IsHeaderLikeLine(std::string_view line, char separator)
{
    std::size_t filled = 0;
    std::size_t numbers = 0;
    CellCursor cursor(line, separator);
    Cell cell;
    while (cursor.Next(cell)) {
        if (cell.Text.empty())
            continue;
        ++filled;
        if (ParseLogNumber(cell.Text, separator != ',') || ClockSeconds(cell.Text))
            ++numbers;
    }
    // Blank cells count for neither side: "RPM,MAP,12" has 1 number in 3 filled cells and is
    // header-like, "0.5,1200,x" has 2 of 3 and is not; an all-blank line is not.
    return filled > 0 && 2 * numbers < filled;
}

bool ReadHeaderLines(std::string_view names, std::size_t namesLine, const std::vector<std::string_view> &below,
                     const std::vector<std::size_t> &belowLines, const PullFileOptions &options,
                     NamedColumnsSeen &seen, HeaderLines &header, std::size_t &linesBelowTaken)
{
    header.NamesLine = namesLine;
    // The separator comes from the names line alone and splits the lines below as well.
    header.Separator = ChooseSeparator(names);
    // One cell past the limit is read, so too wide a line is refused without splitting all of it.
    header.Names = CellsOf(names, header.Separator, MostHeaderColumns + 1);
    if (header.Names.size() > MostHeaderColumns)
        return false;
    header.Units.clear();
    header.Aliases.clear();
    header.UnitsLine = 0;
    linesBelowTaken = 0;
    std::size_t rowsOfNames = 0;
    // At most one units row and one alias row; skipped repeats and numberings do not count toward
    // the two but add to linesBelowTaken, so the data starts after them.
    for (std::size_t k = 0; k < below.size() && rowsOfNames < 2; ++k) {
        std::vector<std::string> cells = CellsOf(below[k], header.Separator);
        // Some loggers write the names twice, or number the columns under
        // their units: neither is a row of data.
        if (cells == header.Names || IsColumnNumbering(cells)) {
            ++linesBelowTaken;
            continue;
        }
        if (!IsHeaderLikeLine(below[k], header.Separator))
            break;
        // A row of units or aliases has no column the names lack.
        while (!cells.empty() && cells.back().empty())
            cells.pop_back();
        // Trailing blanks go first, so "bar,,," under three names still fits.
        if (cells.size() > header.Names.size())
            break;
        const bool units = std::any_of(cells.begin(), cells.end(), [](const std::string &c) { return LooksLikeUnit(c); });
        // The first row with any unit-like cell becomes the units row; another row, or a second
        // unit-like one, becomes the alias row if none is set; a third stops the search.
        if (units && header.Units.empty()) {
            header.Units = std::move(cells);
            header.UnitsLine = belowLines[k];
        } else if (header.Aliases.empty()) {
            header.Aliases = std::move(cells);
        } else {
            break;
        }
        ++linesBelowTaken;
        ++rowsOfNames;
    }
    LogHeader named;
    named.Lines = header;
    named.Columns = DistinctNames(header.Names);
    const std::string_view rpmName = TrimBlanks(options.RpmColumn);
    const std::string_view boostName = TrimBlanks(options.BoostColumn);
    const bool rpmNamed = !rpmName.empty() && Named(named, rpmName) != NoColumn;
    const bool boostNamed = !boostName.empty() && Named(named, boostName) != NoColumn;
    // seen keeps what earlier lines showed, even lines that formed no header.
    seen.Rpm = seen.Rpm || rpmNamed;
    seen.Boost = seen.Boost || boostNamed;
    const std::vector<ColumnTexts> texts = TextsOf(header);
    // The names line names a column itself: a row of channel ids above the
    // names is no header, though the names below it would make one.
    std::vector<ColumnTexts> own;
    for (const std::string &name : header.Names) {
        const ColumnLabel label = LabelOf(name);
        own.push_back({label.Name, {}, label.Unit, label.Absolute});
    }
    // Where the names line alone has no candidate and names no option column, the rows below
    // cannot make it a header.
    if (!rpmNamed && !boostNamed && !AnyScores(own, RpmScore) && !AnyScores(own, PressureScore))
        return false;
    // Each kind is met by a named option column or any scoring column, aliases and units included;
    // both kinds are needed.
    return (rpmNamed || AnyScores(texts, RpmScore)) && (boostNamed || AnyScores(texts, PressureScore));
}

bool NamesSomeCandidate(std::string_view line)
{
    HeaderLines header;
    header.Separator = ChooseSeparator(line);
    header.Names = CellsOf(line, header.Separator, MostHeaderColumns + 1);
    // Only the names are scored here, and fewer than two cells is no header.
    if (header.Names.size() < 2 || header.Names.size() > MostHeaderColumns)
        return false;
    const std::vector<ColumnTexts> texts = TextsOf(header);
    return AnyScores(texts, RpmScore) || AnyScores(texts, PressureScore);
}

std::string LogHeader::UnitOfColumn(std::size_t column) const
{
    // The unit in the column's own name wins over the units row; a column past both gives an empty
    // unit.
    const std::string_view unit = LabelOf(CellAt(Lines.Names, column)).Unit;
    return std::string(unit.empty() ? UnitOf(CellAt(Lines.Units, column)) : unit);
}

PressureMeaning LogHeader::MeaningOfColumn(std::size_t column) const
{
    const ColumnLabel label = LabelOf(CellAt(Lines.Names, column));
    return PressureMeaningOf({label.Name, LabelOf(CellAt(Lines.Aliases, column)).Name, {}, label.Absolute});
}

std::optional<LineError> ChooseColumns(LogHeader &header, const std::vector<std::string_view> &firstRows,
                                       const PullFileOptions &options)
{
    // Refilled each call, so Named below finds "MAP#2" as well as the first MAP.
    header.Columns = DistinctNames(header.Lines.Names);
    const std::vector<ColumnTexts> texts = TextsOf(header.Lines);
    const char separator = header.Lines.Separator;
    const std::vector<ColumnValues> values = ValuesOf(firstRows, texts.size(), separator);
    const bool rowsSeen = !firstRows.empty();
    std::vector<std::size_t> rpm = Candidates(texts, RpmScore, values, firstRows.size());
    std::vector<std::size_t> pressure = Candidates(texts, PressureScore, values, firstRows.size());

    const std::string_view rpmName = TrimBlanks(options.RpmColumn);
    const std::string_view boostName = TrimBlanks(options.BoostColumn);
    const std::size_t line = header.Lines.NamesLine;
    // A named column must exist but is used whatever its score or values; otherwise the
    // best-ranked candidate is taken.
    if (!rpmName.empty()) {
        header.Rpm = Named(header, rpmName);
        if (header.Rpm == NoColumn)
            return LineError{line, "the header has no RPM column \"" + std::string(rpmName) + "\""};
    } else if (!rpm.empty()) {
        header.Rpm = rpm.front();
    }
    if (!boostName.empty()) {
        header.Pressure = Named(header, boostName);
        if (header.Pressure == NoColumn)
            return LineError{line, "the header has no boost column \"" + std::string(boostName) + "\""};
    } else {
        // The best pressure candidate that is not already the RPM column.
        for (const std::size_t column : pressure)
            if (column != header.Rpm) {
                header.Pressure = column;
                break;
            }
    }
    // The remaining candidates keep their ranked order; OtherPressure also leaves out the RPM
    // column.
    for (const std::size_t column : rpm)
        if (column != header.Rpm)
            header.OtherRpm.push_back(column);
    for (const std::size_t column : pressure)
        if (column != header.Pressure && column != header.Rpm)
            header.OtherPressure.push_back(column);
    if (header.Rpm == NoColumn)
        return LineError{line, "no RPM column whose rows hold numbers"};
    if (header.Pressure == NoColumn)
        return LineError{line, "no boost or manifold pressure column whose rows hold numbers"};

    // The first time column whose values rise.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i == header.Rpm || i == header.Pressure || !IsTimeColumn(texts[i]))
            continue;
        // A time column for whose unit SecondsPerTimeUnit gives nothing is passed over; with no
        // column left, Time stays NoColumn.
        if (!SecondsPerTimeUnit(header.UnitOfColumn(i)))
            continue;
        if (!rowsSeen || values[i].Rises) {
            header.Time = i;
            break;
        }
    }
    return std::nullopt;
}
