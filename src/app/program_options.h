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

// Run once QApplication has removed its own options: any argument left but
// one set-up file (FILE.viveririr, first) is one this program does not know.
// Prints a message and returns the exit status.
std::optional<int> RefuseUnknownArguments(int argc, const char *const argv[]);

// The set-up file to open, as QCoreApplication::arguments() name it: on
// Windows argv holds the ANSI code page, which cannot name every folder, so
// the file is taken from there. Empty for none.
QString SetupFileArgument(const QStringList &arguments);
