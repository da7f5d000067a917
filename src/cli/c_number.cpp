#include "c_number.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// from_chars leaves the value untouched when it is out of range, for an
// overflow and an underflow alike; the number's decimal magnitude tells
// them apart: the place of its first significant digit plus its exponent.
bool Overflows(std::string_view text)
{
    std::size_t i = (text.front() == '-') ? 1 : 0;
    long long magnitude = 0;
    bool significant = false;
    bool point = false;
    for (; i < text.size() && (IsDigit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.') {
            point = true;
        } else if (!significant && text[i] == '0') {
            if (point)
                --magnitude;
        } else {
            significant = true;
            if (!point)
                ++magnitude;
        }
    }
    if (i < text.size()) {
        // The exponent; its digits beyond what any double needs only make
        // the verdict surer, so stop adding there.
        ++i;
        const bool negative = text[i] == '-';
        if (text[i] == '-' || text[i] == '+')
            ++i;
        long long exponent = 0;
        for (; i < text.size() && exponent < 100000; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0;
}

template <typename T>
void AppendShortest(std::string &out, T value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

} // namespace

CNumber ParseCNumber(std::string_view text)
{
    // from_chars takes a minus sign but no plus, and spelled-out values.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    const std::string_view unsignedText = (!plus && !text.empty() && text.front() == '-') ? text.substr(1) : text;
    if (unsignedText.empty() || !(IsDigit(unsignedText.front()) || unsignedText.front() == '.'))
        return {};
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size())
        return {};
    if (error == std::errc::result_out_of_range && Overflows(text))
        return {CNumberStatus::Overflow, text.front() == '-' ? -HUGE_VAL : HUGE_VAL};
    if (error != std::errc())
        return {};
    return {CNumberStatus::Number, value};
}

void AppendCNumber(std::string &out, float value)
{
    AppendShortest(out, value);
}

void AppendCNumber(std::string &out, double value)
{
    AppendShortest(out, value);
}
