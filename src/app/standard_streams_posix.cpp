/*
 * Ignoring SIGPIPE makes a write to a closed pipe fail with an error rather than end the process.
 */
#include "standard_streams.h"

#include <csignal>

void PrepareStandardStreams()
{
    std::signal(SIGPIPE, SIG_IGN);
}
