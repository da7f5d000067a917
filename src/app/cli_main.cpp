#include "cli/cli_run.h"

#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    // A closed pipe is a failed write, reported by its exit status, not a
    // death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    return RunCli(arguments, stdout, stderr);
}
