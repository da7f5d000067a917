#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reads CSV as RFC 4180 has it, streaming: fields separated by a comma (or
// the separator a first line "sep=;" names, as spreadsheets write it),
// quoted fields unquoted ("" inside is one quote, and line ends inside
// belong to the field), lines ended by LF, CRLF or a lone CR. A UTF-8
// byte-order mark at the start is dropped. Blanks around a field are
// trimmed. A record longer than RecordCapacity is reported, not held.

struct CsvRecord {
    static constexpr std::size_t KeptFields = 3;

    std::size_t Line = 0;       // the physical line the record starts on, from 1
    std::size_t FieldCount = 0; // all of the record's fields
    std::array<std::string_view, KeptFields> Fields; // the first ones; valid until the next read
    bool TooLong = false;
    bool UnclosedQuote = false; // the input ended inside a quoted field

    // Every field is empty or blank: a blank line, or a spreadsheet's row of
    // empty cells.
    bool AllEmpty = true;
};

class CsvReader {
public:
    static constexpr std::size_t RecordCapacity = 4096;

    explicit CsvReader(std::istream &input);

    // Reads the next record; false at the end of the input or when reading
    // failed (Failed() then says so).
    bool Next(CsvRecord &record);

    bool Failed() const { return m_failed; }

private:
    bool Fill();
    void ReadSeparatorLine();
    void StartRecord(CsvRecord &record);
    void Append(CsvRecord &record, char c);
    void AppendPlainRun(CsvRecord &record);
    void EndField(CsvRecord &record);
    void EndRecord(CsvRecord &record);

    std::istream &m_input;
    std::vector<char> m_buffer;
    std::size_t m_position = 0;
    std::size_t m_size = 0;
    bool m_ended = false;
    bool m_failed = false;

    char m_separator = ',';
    std::size_t m_line = 1;
    bool m_afterCr = false; // the last byte ended a line with CR; an LF now belongs to it

    std::string m_text; // the fields kept, one after another
    std::array<std::pair<std::size_t, std::size_t>, CsvRecord::KeptFields> m_spans{};
    std::size_t m_fieldStart = 0;
    bool m_fieldNonBlank = false;
    std::size_t m_recordBytes = 0;
};
