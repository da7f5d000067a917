#pragma once

#include "line_reader.h"

#include <cstddef>
#include <deque>
#include <string>

// A log's lines as the reader takes them: some read ahead (the lines looked
// through for the header, the first data rows looked at to choose the
// columns) and served again in order, then the rest straight from the
// stream. Only the lines read ahead are held in memory.
class LineSource {
public:
    explicit LineSource(LineReader &reader) : reader_(reader) {}

    // The next line, a held one first; its text is valid until the next call.
    bool Next(PhysicalLine &line);
    // Reads one more line from the stream and holds it to be served again;
    // false at the end. The held line is the last of Held().
    bool ReadAhead();
    // Serves the held lines again from the one at index on.
    void ServeFrom(std::size_t index) { next_ = index; }

    struct HeldLine {
        std::string Text;
        std::size_t Number = 0;
        bool TooLong = false;
    };
    const std::deque<HeldLine> &Held() const { return held_; }
    const LineReader &Reader() const { return reader_; }

private:
    LineReader &reader_;
    std::deque<HeldLine> held_;
    std::size_t next_ = 0;
};
