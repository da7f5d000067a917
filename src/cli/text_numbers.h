#pragma once

#include <QLocale>
#include <QString>

#include <cstddef>

// Numbers for the text output, in the locale's notation and digits, every
// number of a line alike. A figure too large for its decimals keeps six
// significant digits instead of hundreds; one beyond the range of a double
// is "none", as JSON writes null for it.
class TextNumbers {
public:
    explicit TextNumbers(const QLocale &locale);

    // Figures the user entered or that come out round, such as ratings
    // and pressures: up to six significant digits.
    QString Plain(double value) const;
    QString Fixed(double value, int decimals) const;
    // A row's number, whole.
    QString Count(std::size_t count) const { return m_locale.toString(static_cast<qulonglong>(count)); }

private:
    static constexpr double LargestFixed = 1e9;
    QLocale m_locale;
};
