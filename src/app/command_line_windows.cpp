/*
 * Ignores argv and splits the process's wide command line instead, so names outside the ANSI code
 * page arrive intact.
 */
#include "command_line.h"

#include <windows.h>

#include <shellapi.h>

QStringList CommandLineArguments(int, char *[])
{
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    for (int i = 0; i < count; ++i)
        arguments += QString::fromWCharArray(wide[i]);
    // The array from CommandLineToArgvW is freed once every entry has been copied into a QString.
    LocalFree(wide);
    return arguments;
}
