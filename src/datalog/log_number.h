#pragma once

#include <optional>
#include <string_view>

// Reads a whole field as a number in C notation, never in the user's
// locale: an optional sign, digits with an optional decimal point, an
// optional exponent. With decimalComma a comma may stand for the point, as
// spreadsheets write numbers in many locales. Infinities, NaN, hexadecimal
// and numbers beyond the range of a double are not numbers.
std::optional<double> ParseLogNumber(std::string_view text, bool decimalComma);
