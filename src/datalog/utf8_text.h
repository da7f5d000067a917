#pragma once

#include <string>
#include <string_view>

// The text with every byte that is not part of a well-formed UTF-8 sequence
// replaced by U+FFFD, so that what a file names can be shown and written
// as JSON whatever the file holds.
std::string ValidUtf8(std::string_view text);
