#include "standard_streams.h"

#include "cli/cli_run.h"

#include <QString>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    PrepareStandardStreams();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    return RunCli(arguments, stdout, stderr);
}
