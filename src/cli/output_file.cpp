/*
 * Wraps a C stream so the first write or flush failure is kept as an errno value and every later
 * write is skipped.
 */
#include "output_file.h"

#include <cerrno>

bool OutputFile::Write(std::string_view text)
{
    if (Failed())
        return false;
    // Cleared so that a value left by an earlier call is not taken for this failure's cause.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), m_stream) != text.size())
        NoteFailure();
    return !Failed();
}

bool OutputFile::Finish()
{
    errno = 0;
    if (!Failed() && (std::fflush(m_stream) != 0 || std::ferror(m_stream)))
        NoteFailure();
    return !Failed();
}

void OutputFile::NoteFailure()
{
    // A stream that fails without saying why still failed.
    m_error = errno != 0 ? errno : EIO;
}
