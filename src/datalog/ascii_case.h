#pragma once

#include <string_view>

// Matching of column names and units, which ignores the case of ASCII
// letters and nothing else: a user's locale has no say in a file format.

bool EqualsIgnoringCase(std::string_view text, std::string_view other);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
bool ContainsIgnoringCase(std::string_view text, std::string_view part);
