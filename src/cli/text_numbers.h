#pragma once

#include "calc/number_text.h"

#include <QLocale>
#include <QString>

#include <cstddef>
#include <type_traits>

// Numbers for the text output, in the locale's notation and digits. A
// figure too large for its decimals keeps six significant digits instead
// of hundreds; one beyond the range of a double is "none", as JSON writes
// null for it. Every number of a line is alike: a line one of whose numbers
// takes an exponent is written in six significant digits throughout
// (InOneNotation), never "500000000.00 gph" beside "1e+09 gph".
class TextNumbers {
public:
    explicit TextNumbers(const QLocale &locale);

    // Figures the user entered or that come out round, such as ratings
    // and pressures: up to six significant digits.
    QString Plain(double value) const;
    QString Fixed(double value, int decimals) const;
    // A row's number, whole.
    QString Count(std::size_t count) const { return m_locale.toString(static_cast<qulonglong>(count)); }

    // The same numbers, Fixed's as Plain's: six significant digits.
    TextNumbers Significant() const;
    const QLocale &Locale() const { return m_locale; }

private:
    static constexpr double LargestFixed = 1e9;
    QLocale m_locale;
    bool m_significant = false;
};

// A line in one notation: `line(numbers)` makes it (a text, or the cells of
// a table's row); when a number of it comes out with an exponent, it is
// made again in six significant digits.
template <typename Line>
auto InOneNotation(const TextNumbers &numbers, const Line &line)
{
    auto text = line(numbers);
    QString all;
    if constexpr (std::is_convertible_v<decltype(text), QString>) {
        all = text;
    } else {
        for (const QString &part : text)
            all += part + u' ';
    }
    if (!HasScientificNumber(all, numbers.Locale()))
        return text;
    return line(numbers.Significant());
}
