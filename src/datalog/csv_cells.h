#pragma once

#include <string>
#include <string_view>

// The fields of one line of a log: separated by a comma, semicolon or tab,
// optionally quoted with '"' (a doubled quote inside stands for one; a
// quoted field ends with its line), blanks around a field and inside its
// quotes trimmed.

struct Cell {
    std::string_view Text; // trimmed; a quoted field's doubled quotes still doubled
    bool Quoted = false;
};

class CellCursor {
public:
    CellCursor(std::string_view line, char separator) : line_(line), separator_(separator) {}

    // The next field; false after the last. A line has at least one field,
    // and a separator at its end is followed by an empty one.
    bool Next(Cell &cell);

private:
    bool IsBlank(char c) const { return c == ' ' || (c == '\t' && separator_ != '\t'); }
    void EndFieldAt(std::size_t end);

    std::string_view line_;
    char separator_;
    std::size_t position_ = 0;
    bool done_ = false;
};

// The separator of a line: the one of the three that occurs most often
// outside quotes; on a tie a comma, then a semicolon, then a tab.
char ChooseSeparator(std::string_view line);

// A field's text with a quoted field's doubled quotes made single.
std::string CellText(const Cell &cell);

// The text without the blanks (spaces and tabs) around it.
std::string_view TrimBlanks(std::string_view text);

// A line of nothing but spaces and tabs, where tabs do not separate fields.
bool IsBlankLine(std::string_view line, char separator);
