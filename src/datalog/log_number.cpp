#include "log_number.h"

#include <charconv>
#include <string>
#include <system_error>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

// Where the decimal separator stands, npos without one; false when the text
// is not a number in C notation.
bool CheckNotation(std::string_view text, bool decimalComma, std::size_t &separator)
{
    separator = std::string_view::npos;
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    const std::size_t integerEnd = SkipDigits(text, i);
    std::size_t digits = integerEnd - i;
    i = integerEnd;
    if (i < text.size() && (text[i] == '.' || (decimalComma && text[i] == ','))) {
        separator = i;
        const std::size_t fractionEnd = SkipDigits(text, i + 1);
        digits += fractionEnd - i - 1;
        i = fractionEnd;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponentEnd = SkipDigits(text, i);
        if (exponentEnd == i)
            return false;
        i = exponentEnd;
    }
    return i == text.size();
}

} // namespace

std::optional<double> ParseLogNumber(std::string_view text, bool decimalComma)
{
    std::size_t separator = 0;
    if (!CheckNotation(text, decimalComma, separator))
        return std::nullopt;
    // from_chars takes neither a plus sign nor a decimal comma.
    std::string pointed;
    if (separator != std::string_view::npos && text[separator] == ',') {
        pointed = text;
        pointed[separator] = '.';
        text = pointed;
    }
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
