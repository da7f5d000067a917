#include "log_number.h"

#include <charconv>
#include <cstdint>
#include <iterator>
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

// A number of 15 digits or fewer, with 22 or fewer after the point and no
// exponent, is its digits as a whole number over a power of ten: both are
// exact doubles, and one division rounds correctly, as from_chars does.
// Most logged numbers are such; this spares them the general conversion.
std::optional<double> ShortDecimal(std::string_view text, bool decimalComma)
{
    static constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::size_t MostDigits = 15;
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        ++i;
    std::uint64_t digits = 0;
    std::size_t count = 0;
    std::size_t afterPoint = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++count;
            afterPoint += point ? 1 : 0;
        } else if (!point && (c == '.' || (decimalComma && c == ','))) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0 || count > MostDigits || afterPoint >= std::size(PowersOfTen))
        return std::nullopt;
    const double value = static_cast<double>(digits) / PowersOfTen[afterPoint];
    return negative ? -value : value;
}

} // namespace

std::optional<double> ParseLogNumber(std::string_view text, bool decimalComma)
{
    if (const std::optional<double> quick = ShortDecimal(text, decimalComma))
        return quick;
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
