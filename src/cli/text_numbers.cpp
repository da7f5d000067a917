/*
 * Formats numbers for the text report in the given locale without group separators. Fixed falls
 * back to Plain when Significant was asked for, when a value's size is 1e9 or more, and for
 * infinities and NaN, which Plain writes as "none".
 */
#include "text_numbers.h"

#include <cmath>

TextNumbers::TextNumbers(const QLocale &locale) : m_locale(locale)
{
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

QString TextNumbers::Plain(double value) const
{
    return std::isfinite(value) ? m_locale.toString(value, 'g', 6) : QStringLiteral("none");
}

QString TextNumbers::Fixed(double value, int decimals) const
{
    // The comparison is false for NaN and infinities, so these never reach the fixed-point branch.
    return !m_significant && std::abs(value) < LargestFixed ? m_locale.toString(value, 'f', decimals) : Plain(value);
}

TextNumbers TextNumbers::Significant() const
{
    TextNumbers significant = *this;
    significant.m_significant = true;
    return significant;
}
