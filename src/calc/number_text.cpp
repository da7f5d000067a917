#include "number_text.h"

#include "viveririr.h"

#include <cmath>

namespace {

struct Parsed {
    bool number = false;
    double value = 0;
};

Parsed Parse(const QString &text, QLocale locale)
{
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    // The parser accepts spelled-out "inf" and "nan", which are not numbers a
    // user means; it refuses a text too large for a double but still hands
    // back an infinity, which is a number that overflows.
    if (ok)
        return {std::isfinite(value), value};
    return {std::isinf(value), value};
}

} // namespace

bool IsNumber(const QString &text, const QLocale &locale)
{
    return Parse(text, locale).number;
}

float ToSingle(const QString &text, const QLocale &locale)
{
    return StoreSingle(Parse(text, locale).value);
}

QString SingleText(float value, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(double(value), 'g', 7);
}
