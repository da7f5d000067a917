#pragma once

// Makes standard input, output and error carry the command-line tool's bytes
// as they are, the same on every platform: a closed pipe is a failed write
// that the tool reports, not a death by signal; on Windows no line end is
// changed and the console shows the UTF-8 the tool writes. Each platform's
// file (standard_streams_posix.cpp, standard_streams_windows.cpp) does it
// its own way. Call first thing in main.
void PrepareStandardStreams();
