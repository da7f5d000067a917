#pragma once

#include <future>

// Reading the system's font configuration is the longest single step of
// start-up and needs no display, so it runs on a thread of its own while the
// program connects to the display. Wait for it before making the first
// widget that lays out text: the configuration is then read once.
std::future<void> StartReadingFontConfig();
