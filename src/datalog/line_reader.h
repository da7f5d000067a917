#pragma once

#include <cstddef>
#include <istream>
#include <string_view>
#include <vector>

// Physical lines of a text stream, in a fixed buffer: a file of any size is
// read in constant memory. A UTF-8 byte-order mark at the start is skipped;
// a line ends at LF, and a CR before it is dropped; where the first line
// end within a line's capacity is a CR alone, as old Mac programs write,
// every line ends at CR.

// Lines longer than this (their end excluded) are no rows of a log; they are
// reported as too long, not read into memory. Wide logs with a few hundred
// channels still fit.
inline constexpr std::size_t LogLineCapacity = std::size_t(1) << 16;

struct PhysicalLine {
    std::string_view Text;  // empty when TooLong; valid until the next Next()
    std::size_t Number = 0; // 1-based
    bool TooLong = false;
};

class LineReader {
public:
    // capacity is at least 4 bytes; smaller values are raised to it.
    explicit LineReader(std::istream &input, std::size_t capacity = LogLineCapacity);

    // The next line; false at the end of the input or when it broke off.
    bool Next(PhysicalLine &line);
    // The input broke off (a read error), as opposed to ending.
    bool Failed() const { return failed_; }
    // The number of the last line returned.
    std::size_t LineNumber() const { return number_; }

private:
    bool Fill();
    bool SkipPastLineEnd();
    bool ChooseLineEnd();

    std::istream &input_;
    std::size_t capacity_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t number_ = 0;
    bool started_ = false;
    bool lineEndChosen_ = false;
    char lineEnd_ = '\n';
    bool ended_ = false;
    bool failed_ = false;
};
