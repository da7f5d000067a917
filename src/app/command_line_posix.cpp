/*
 * Converts every argv entry, the program name included, from the local 8-bit encoding.
 */
#include "command_line.h"

QStringList CommandLineArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    return arguments;
}
