#pragma once

#include <QStringList>

// The command-line tool's arguments as they were given. Windows hands argv
// over in the ANSI code page, which cannot name every file (a folder named
// "測試" arrives as "??"); each platform's file (command_line_posix.cpp,
// command_line_windows.cpp) reads them its own way.
QStringList CommandLineArguments(int argc, char *argv[]);
