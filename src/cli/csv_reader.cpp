/*
 * Streams CSV out of an istream one record at a time through a fixed chunk buffer. The constructor
 * fills the first chunk and skips a byte-order mark and a sep= line. Next then runs a small state
 * machine over the bytes, calling Fill when the chunk runs out. Append and AppendPlainRun copy
 * bytes into m_text, EndField records the trimmed span of each kept field, and EndRecord turns
 * those spans into views. The views point into m_text, which StartRecord clears, so a record is
 * good only until the next call of Next.
 */
#include "csv_reader.h"

#include <algorithm>

namespace {

constexpr std::size_t ChunkSize = 1 << 16;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view SeparatorLineStart = "sep=";

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

} // namespace

CsvReader::CsvReader(std::istream &input) : m_input(input), m_buffer(ChunkSize)
{
    m_text.reserve(RecordCapacity + 1);
    if (!Fill())
        return;
    const std::string_view start(m_buffer.data(), m_size);
    if (start.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        m_position = ByteOrderMark.size();
    ReadSeparatorLine();
}

// A short read marks the end, so later calls return false without touching the stream. Only a bad
// stream marks failure; end of file alone does not.
bool CsvReader::Fill()
{
    if (m_ended)
        return false;
    m_input.read(m_buffer.data(), std::streamsize(m_buffer.size()));
    m_size = std::size_t(m_input.gcount());
    m_position = 0;
    if (m_input.bad())
        m_failed = true;
    if (m_size < m_buffer.size())
        m_ended = true;
    return m_size > 0;
}

// A first line "sep=;" names the separator, as spreadsheets write it. The
// first chunk holds the whole line: a chunk is shorter only at the end.
void CsvReader::ReadSeparatorLine()
{
    const std::string_view rest(m_buffer.data() + m_position, m_size - m_position);
    const std::size_t separatorAt = SeparatorLineStart.size();
    if (rest.size() <= separatorAt || rest.substr(0, separatorAt) != SeparatorLineStart)
        return;
    const char separator = rest[separatorAt];
    if (separator == '"' || IsLineEnd(separator))
        return;
    std::size_t end = separatorAt + 1;
    if (end < rest.size() && !IsLineEnd(rest[end]))
        return;
    if (end < rest.size() && rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n')
        ++end;
    m_separator = separator;
    // min keeps the position inside the chunk when the input ends right after the separator
    // character.
    m_position += std::min(end + 1, rest.size());
    m_line = 2;
}

void CsvReader::StartRecord(CsvRecord &record)
{
    record = CsvRecord();
    record.Line = m_line;
    m_text.clear();
    m_fieldStart = 0;
    m_fieldNonBlank = false;
    m_recordBytes = 0;
}

void CsvReader::Append(CsvRecord &record, char c)
{
    // Past RecordCapacity the record is only flagged and nothing more is kept. Its bytes are still
    // counted and read through to the line end.
    if (++m_recordBytes > RecordCapacity) {
        record.TooLong = true;
        return;
    }
    if (c != ' ' && c != '\t')
        m_fieldNonBlank = true;
    // Bytes of fields past the third are counted but not kept, since only three fields are handed
    // out.
    if (record.FieldCount < CsvRecord::KeptFields)
        m_text += c;
}

void CsvReader::EndField(CsvRecord &record)
{
    if (m_fieldNonBlank)
        record.AllEmpty = false;
    if (record.FieldCount < CsvRecord::KeptFields) {
        std::size_t first = m_fieldStart;
        std::size_t last = m_text.size();
        // Trimming works on the kept text, so blanks inside quotes are trimmed as well. Only
        // spaces and tabs count as blanks.
        while (first < last && (m_text[first] == ' ' || m_text[first] == '\t'))
            ++first;
        while (last > first && (m_text[last - 1] == ' ' || m_text[last - 1] == '\t'))
            --last;
        m_spans[record.FieldCount] = {first, last};
        m_fieldStart = m_text.size();
    }
    ++record.FieldCount;
    m_fieldNonBlank = false;
}

void CsvReader::EndRecord(CsvRecord &record)
{
    EndField(record);
    // Views are taken only now, after every append, because appending to m_text may move its
    // storage.
    for (std::size_t i = 0; i < CsvRecord::KeptFields && i < record.FieldCount; ++i)
        record.Fields[i] = std::string_view(m_text).substr(m_spans[i].first, m_spans[i].second - m_spans[i].first);
}

bool CsvReader::Next(CsvRecord &record)
{
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
    State state = State::FieldStart;
    bool started = false;
    while (true) {
        // At the end of input an unfinished record is still returned, flagged when it stopped
        // inside quotes. If the last record already ended with a line end, started is false and
        // the call reports the end.
        if (m_position == m_size && !Fill()) {
            if (!started)
                return false;
            record.UnclosedQuote = state == State::Quoted;
            EndRecord(record);
            return true;
        }
        const char c = m_buffer[m_position++];
        // An LF right after a CR is part of the same line end. It is tested before a record is
        // started, so a CRLF that ended the previous record, or that is split across chunks,
        // starts no empty record. Inside quotes the LF is kept as text.
        if (m_afterCr) {
            m_afterCr = false;
            if (c == '\n') {
                if (state == State::Quoted)
                    Append(record, c);
                continue;
            }
        }
        if (!started) {
            StartRecord(record);
            started = true;
        }
        // Lines are counted at every physical line end, inside quotes or not, so the next record's
        // Line stays right after a field that spans lines.
        if (IsLineEnd(c)) {
            ++m_line;
            m_afterCr = c == '\r';
        }
        switch (state) {
        case State::Quoted:
            if (c == '"')
                state = State::QuoteInQuoted;
            else
                Append(record, c);
            continue;
        // A doubled quote is one literal quote. Anything else after the closing quote falls
        // through as unquoted text, and a separator or line end there ends the field.
        case State::QuoteInQuoted:
            if (c == '"') {
                Append(record, c);
                state = State::Quoted;
                continue;
            }
            // Past the closing quote, anything before the separator is kept as it comes.
            break;
        case State::FieldStart:
            if (c == '"' ) {
                state = State::Quoted;
                continue;
            }
            // Leading blanks are skipped before a field starts, so a quote after them still opens
            // a quoted field. When the separator is itself a space or tab, it still ends the
            // field.
            if ((c == ' ' || c == '\t') && c != m_separator)
                continue;
            break;
        case State::Unquoted:
            break;
        }
        if (c == m_separator) {
            EndField(record);
            state = State::FieldStart;
        } else if (IsLineEnd(c)) {
            EndRecord(record);
            return true;
        } else {
            Append(record, c);
            state = State::Unquoted;
            // After the first plain byte, the rest of the run is copied in one go. A run split
            // across chunks is picked up again on the next pass through Unquoted.
            AppendPlainRun(record);
        }
    }
}

// The rest of an unquoted field up to its end or the chunk's, at once: most
// of the input is such runs.
void CsvReader::AppendPlainRun(CsvRecord &record)
{
    const char *const begin = m_buffer.data() + m_position;
    const char *const end = m_buffer.data() + m_size;
    const char *stop = begin;
    while (stop != end && *stop != m_separator && !IsLineEnd(*stop))
        ++stop;
    const auto size = std::size_t(stop - begin);
    // A run after a quoted field's closing quote may be all that is not blank.
    if (!m_fieldNonBlank)
        m_fieldNonBlank = std::any_of(begin, stop, [](char c) { return c != ' ' && c != '\t'; });
    m_position += size;
    m_recordBytes += size;
    // The whole run is counted at once. A record that crosses RecordCapacity inside a run is
    // flagged and that run is dropped, not kept in part.
    if (m_recordBytes > RecordCapacity)
        record.TooLong = true;
    else if (record.FieldCount < CsvRecord::KeptFields)
        m_text.append(begin, size);
}
