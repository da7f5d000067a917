#pragma once

#include <string>
#include <string_view>

// Numbers in C notation for the machine formats (CSV and JSON): a point for
// the decimal separator whatever the user's locale, and the shortest text
// that reads back to the same value.

enum class CNumberStatus { Number, NotANumber, Overflow };

struct CNumber {
    CNumberStatus Status = CNumberStatus::NotANumber;
    double Value = 0;
};

// Reads a whole text as a number: an optional sign, digits with an optional
// point, an optional exponent. Spelled-out infinities and NaN are not
// numbers; a number beyond double range is an overflow. One too small for
// it is not a number, as the window's boxes have it.
CNumber ParseCNumber(std::string_view text);

// Appends the shortest text of the value; JSON has no infinities or NaN, so
// a value that is not finite appends "null".
void AppendCNumber(std::string &out, float value);
void AppendCNumber(std::string &out, double value);
