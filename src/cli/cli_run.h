#pragma once

#include <QStringList>

#include <cstdio>

// The command-line tool: runs what the arguments ask for, writes the results
// to `out` and messages to `err`, and returns the exit status.

enum CliStatus : int {
    CliSuccess = 0,
    CliFiguresFailed = 1,  // the figures overflow; in a batch, any row failed
    CliBadArguments = 2,   // an unusable option, value, figure or input file
    CliNotPossible = 3,    // a plan or check that cannot be made
    CliOutputFailed = 4,   // the output could not be written
};

// The arguments as main receives them, the program's name first.
int RunCli(const QStringList &arguments, std::FILE *out, std::FILE *err);
