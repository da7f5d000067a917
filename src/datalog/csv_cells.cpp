/*
 * Splits one line of a log into fields. ChooseSeparator picks the separator from a line, then a
 * CellCursor built with it hands out the fields one by one, and CellText makes a quoted field's
 * doubled quotes single. ClosingQuote is shared by both, so a separator inside quotes never counts
 * or splits. Spaces are blanks, and so are tabs unless tabs separate.
 */
#include "csv_cells.h"

#include <algorithm>
#include <array>

namespace {

constexpr char Quote = '"';

// Where the quoted text from `from` on ends: the quote that is not doubled;
// npos when the line ends first.
std::size_t ClosingQuote(std::string_view line, std::size_t from)
{
    // A doubled quote is stepped over whole. In the text a""b" searched from 0, the quote at 1 has
    // another at 2, so the search goes on from 3 and returns 4.
    while (true) {
        const std::size_t quote = line.find(Quote, from);
        if (quote == std::string_view::npos || quote + 1 >= line.size() || line[quote + 1] != Quote)
            return quote;
        from = quote + 2;
    }
}

} // namespace

std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void CellCursor::EndFieldAt(std::size_t end)
{
    // An end at the line's size means no separator followed, so this was the last field. Otherwise
    // the next field begins past the separator, so a trailing separator still yields one empty
    // field.
    if (end >= line_.size())
        done_ = true;
    else
        position_ = end + 1;
}

bool CellCursor::Next(Cell &cell)
{
    if (done_)
        return false;
    std::size_t start = position_;
    while (start < line_.size() && IsBlank(line_[start]))
        ++start;
    std::size_t scanFrom = start;
    if (start < line_.size() && line_[start] == Quote) {
        const std::size_t close = ClosingQuote(line_, start + 1);
        // An unclosed quote takes the rest of the line as this field, and it is the last one.
        if (close == std::string_view::npos) {
            cell = {TrimBlanks(line_.substr(start + 1)), true};
            done_ = true;
            return true;
        }
        std::size_t after = close + 1;
        while (after < line_.size() && IsBlank(line_[after]))
            ++after;
        if (after >= line_.size() || line_[after] == separator_) {
            cell = {TrimBlanks(line_.substr(start + 1, close - start - 1)), true};
            EndFieldAt(after);
            return true;
        }
        // Text after the closing quote: the field is taken as written.
        scanFrom = after;
    }
    const std::size_t end = std::min(line_.find(separator_, scanFrom), line_.size());
    cell = {TrimBlanks(line_.substr(start, end - start)), false};
    EndFieldAt(end);
    return true;
}

char ChooseSeparator(std::string_view line)
{
    constexpr std::array<char, 3> Separators = {',', ';', '\t'};
    std::array<std::size_t, 3> counts{};
    bool fieldStart = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Spaces before a field are skipped, so a quote after them still opens a quoted field.
        if (fieldStart && c == ' ')
            continue;
        if (fieldStart && c == Quote) {
            i = ClosingQuote(line, i + 1);
            if (i == std::string_view::npos)
                break;
            fieldStart = false;
            continue;
        }
        fieldStart = false;
        for (std::size_t s = 0; s < Separators.size(); ++s) {
            if (c == Separators[s]) {
                ++counts[s];
                fieldStart = true;
            }
        }
    }
    // The strict comparison keeps the earlier separator on a tie, and a line with none gives a
    // comma.
    std::size_t best = 0;
    for (std::size_t s = 1; s < Separators.size(); ++s)
        if (counts[s] > counts[best])
            best = s;
    return Separators[best];
}

std::string CellText(const Cell &cell)
{
    std::string text;
    text.reserve(cell.Text.size());
    for (std::size_t i = 0; i < cell.Text.size(); ++i) {
        text += cell.Text[i];
        // Only quoted cells are changed. For example, a""b becomes a"b.
        if (cell.Quoted && cell.Text[i] == Quote && i + 1 < cell.Text.size() && cell.Text[i + 1] == Quote)
            ++i;
    }
    return text;
}

bool IsBlankLine(std::string_view line, char separator)
{
    // When tab separates, a line of tabs holds empty fields, so it is not blank.
    return line.find_first_not_of(separator == '\t' ? " " : " \t") == std::string_view::npos;
}
