#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

// Writes the tool's output to a C stream and remembers the first failure: a
// full disk or a reader that has gone away is an error a script must see,
// not a short output with exit status 0.
// A long output (a pull's rows) is written this many rows at a time, so
// that it never builds up whole in memory.
constexpr std::size_t RowsPerPiece = 4096;

class OutputFile {
public:
    explicit OutputFile(std::FILE *stream) : m_stream(stream) {}

    // Writes the text unless an earlier write failed; false once any has.
    bool Write(std::string_view text);
    // Flushes what is buffered and checks the stream; false when anything
    // written was lost.
    bool Finish();

    bool Failed() const { return m_error != 0; }
    // The errno of the first failure.
    int Error() const { return m_error; }

private:
    void NoteFailure();

    std::FILE *m_stream;
    int m_error = 0;
};
