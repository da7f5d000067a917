/*
 * Compares text with case ignored by lowering the letters A to Z only; any other byte must match
 * exactly.
 */
#include "ascii_case.h"

namespace {

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool EqualsIgnoringCase(std::string_view text, std::string_view other)
{
    // Texts of different lengths never match, so the loop can index both by the same position.
    if (text.size() != other.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Lower(text[i]) != Lower(other[i]))
            return false;
    return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    // Tries each start where part still fits; an empty part matches at position 0, and a part
    // longer than the text matches nowhere.
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
        if (EqualsIgnoringCase(text.substr(i, part.size()), part))
            return true;
    return false;
}
