#include "replay_buffer.h"

#include <algorithm>
#include <ios>

ReplayBuffer::ReplayBuffer(std::string_view start, std::istream &rest) : start_(start), rest_(rest)
{
    setg(start_.data(), start_.data(), start_.data() + start_.size());
}

// The rest's bytes; a stream that broke off throws, so that the reader's
// stream says so too instead of seeming to end.
std::streamsize ReplayBuffer::FromRest(char *to, std::streamsize count)
{
    rest_.read(to, count);
    if (rest_.bad())
        throw std::ios_base::failure("the input broke off");
    return rest_.gcount();
}

// The readers read in blocks (xsgetn); a byte at a time is only for get().
ReplayBuffer::int_type ReplayBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (FromRest(&byte_, 1) == 0)
        return traits_type::eof();
    setg(&byte_, &byte_, &byte_ + 1);
    return traits_type::to_int_type(byte_);
}

std::streamsize ReplayBuffer::xsgetn(char *to, std::streamsize count)
{
    const std::streamsize held = std::min<std::streamsize>(egptr() - gptr(), count);
    std::copy_n(gptr(), held, to);
    setg(eback(), gptr() + held, egptr());
    if (held == count)
        return held;
    return held + FromRest(to + held, count - held);
}
