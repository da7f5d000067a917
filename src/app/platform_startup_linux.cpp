#include "platform_startup.h"

#include <fontconfig/fontconfig.h>

void ConnectToCallersConsole()
{
    // Standard output and error are the terminal's, or where they were sent.
}

// Reading the system's font configuration is the longest single step of
// start-up and needs no display, so it runs on a thread of its own while the
// program connects to the display; it is then read once.
std::future<void> PreparePlatform()
{
    return std::async(std::launch::async, [] { FcInit(); });
}
