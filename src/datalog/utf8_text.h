#pragma once

#include <string>
#include <string_view>

// The text as valid UTF-8, so that what a file names can be shown and
// written as JSON whatever the file holds: as it is where it is UTF-8
// already, else read as Windows-1252 (the German headers of older Windows
// loggers), its five unassigned bytes as U+FFFD.
std::string ValidUtf8(std::string_view text);
