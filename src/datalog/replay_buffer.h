#pragma once

#include <istream>
#include <streambuf>
#include <string>
#include <string_view>

// A stream's first bytes, already read to tell what the stream holds, served
// again ahead of the rest of it: standard input cannot be rewound. Reads go
// straight through to the stream, in the sizes asked; where the stream
// breaks off (a read error, not its end), so does this one.
class ReplayBuffer : public std::streambuf {
public:
    ReplayBuffer(std::string_view start, std::istream &rest);

protected:
    int_type underflow() override;
    std::streamsize xsgetn(char *to, std::streamsize count) override;

private:
    std::streamsize FromRest(char *to, std::streamsize count);

    std::string start_;
    std::istream &rest_;
    char byte_ = 0;
};
