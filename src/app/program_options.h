#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The window program's own command-line options. --help and --version are
// answered from argv before QApplication exists, so they work without a
// display; everything else is left to Qt, which takes its standard options
// (-platform, -style, ...) out of argv.

// Prints the help or the version when the arguments ask for either and
// returns the exit status; nothing when the program should start.
std::optional<int> AnswerHelpOrVersion(int argc, const char *const argv[]);

// Both take QCoreApplication::arguments(): Qt's own options are gone from
// them, and on Windows they come from the wide command line, where argv
// holds the ANSI code page, which cannot name every folder.

// Any argument left but one set-up file (FILE.viveririr, first) is one this
// program does not know: prints a message and returns the exit status.
std::optional<int> RefuseUnknownArguments(const QStringList &arguments);

// The set-up file to open; empty for none.
QString SetupFileArgument(const QStringList &arguments);
