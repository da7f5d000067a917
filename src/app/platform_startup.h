#pragma once

#include <future>

// The start-up steps whose work differs between platforms. Each platform's
// file (platform_startup_linux.cpp, platform_startup_windows.cpp) does them
// its own way.

// Makes what the program prints reach the user who started it from a command
// prompt, as the same bytes on every platform. Called only when there is
// something to print: on Windows a windowed program has no console of its
// own and borrows its caller's, which a program started from the desktop
// must not do.
void ConnectToCallersConsole();

// Starts what the platform needs done before the first widget lays out text
// and what can run while the program connects to the display. Wait for the
// result before making the first widget.
std::future<void> PreparePlatform();
