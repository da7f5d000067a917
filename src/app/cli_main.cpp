/*
 * Prepares the standard streams first, then exits with RunCli's status for the arguments, stdout
 * and stderr.
 */
#include "command_line.h"
#include "standard_streams.h"

#include "cli/cli_run.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    PrepareStandardStreams();
    return RunCli(CommandLineArguments(argc, argv), stdout, stderr);
}
