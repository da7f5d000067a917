#include "line_reader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// Pasted text and short logs need no more; longer input grows the buffer.
constexpr std::size_t FirstBufferSize = 8192;

} // namespace

LineReader::LineReader(std::istream &input, std::size_t capacity)
    : input_(input), capacity_(std::max<std::size_t>(capacity, 4)), buffer_(std::min(FirstBufferSize, 2 * capacity_))
{
}

// Moves what is left of the buffer to its front, doubles the buffer until it
// holds twice the capacity, and reads more after what is left; false when
// nothing more came. There is always room: a line that fills more than the
// capacity is dropped.
bool LineReader::Fill()
{
    if (ended_)
        return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (buffer_.size() < 2 * capacity_)
        buffer_.resize(std::min(2 * buffer_.size(), 2 * capacity_));
    input_.read(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
    const auto got = static_cast<std::size_t>(input_.gcount());
    end_ += got;
    if (input_.bad())
        failed_ = true;
    if (input_.bad() || input_.fail())
        ended_ = true;
    if (!started_) {
        started_ = true;
        if (std::string_view(buffer_.data(), end_).substr(0, ByteOrderMark.size()) == ByteOrderMark)
            begin_ = ByteOrderMark.size();
    }
    return got > 0;
}

// Drops the input up to and including the next LF; false when the input
// ended first.
bool LineReader::SkipPastLineEnd()
{
    begin_ = end_ = 0;
    while (Fill()) {
        const void *newline = std::memchr(buffer_.data(), lineEnd_, end_);
        if (newline) {
            begin_ = static_cast<std::size_t>(static_cast<const char *>(newline) - buffer_.data()) + 1;
            return true;
        }
        end_ = 0;
    }
    return false;
}

// The line end the file uses, from its first within a line's capacity: a
// CR that is not followed by an LF makes CR the end of every line. False
// while more input is needed to tell.
bool LineReader::ChooseLineEnd()
{
    const std::string_view text(buffer_.data() + begin_, end_ - begin_);
    const std::size_t first = text.substr(0, capacity_ + 1).find_first_of("\r\n");
    if (first == std::string_view::npos)
        return text.size() > capacity_ || ended_;
    if (text[first] == '\n')
        return true;
    if (first + 1 == text.size() && !ended_)
        return false; // the LF may come with the next read
    if (first + 1 == text.size() || text[first + 1] != '\n')
        lineEnd_ = '\r';
    return true;
}

bool LineReader::Next(PhysicalLine &line)
{
    while (true) {
        if (!lineEndChosen_) {
            lineEndChosen_ = ChooseLineEnd();
            if (!lineEndChosen_) {
                Fill();
                continue;
            }
        }
        const char *from = buffer_.data() + begin_;
        const std::size_t size = end_ - begin_;
        const void *newline = size > 0 ? std::memchr(from, lineEnd_, size) : nullptr;
        std::size_t length = size;
        if (newline) {
            length = static_cast<std::size_t>(static_cast<const char *>(newline) - from);
        } else if (size > capacity_) {
            // A line longer than any kept: skip the rest of it. One the
            // input broke off in is no line at all.
            if (!SkipPastLineEnd() && failed_)
                return false;
            line = {{}, ++number_, true};
            return true;
        } else if (!ended_) {
            Fill();
            continue;
        } else if (size == 0 || failed_) {
            return false;
        }
        begin_ += newline ? length + 1 : length;
        line.Number = ++number_;
        line.TooLong = length > capacity_;
        if (line.TooLong)
            length = 0;
        line.Text = std::string_view(from, length);
        if (!line.Text.empty() && line.Text.back() == '\r')
            line.Text.remove_suffix(1);
        return true;
    }
}
