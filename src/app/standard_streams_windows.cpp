#include "standard_streams.h"

#include <cstdio>
#include <initializer_list>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

void PrepareStandardStreams()
{
    // Text mode would turn every line end into CR LF and stop reading at a
    // Ctrl+Z; the tool writes and reads what it does on Linux.
    for (std::FILE *stream : {stdin, stdout, stderr})
        _setmode(_fileno(stream), _O_BINARY);
    // The tool's manifest makes its 8-bit text UTF-8; a console shows it so.
    SetConsoleOutputCP(CP_UTF8);
}
