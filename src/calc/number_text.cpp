#include "number_text.h"

#include "viveririr.h"

#include <QRegularExpression>

#include <cmath>

namespace {

struct Parsed {
    bool number = false;
    double value = 0;
};

// Qt writes the signs of some right-to-left locales with direction marks and
// their exponent as several letters, and its parser reads neither back: a
// result shown as "\u061C-٢٫٥" or "٤اس+٣٠" would not pass as a number.
QString Normalised(const QString &text, const QLocale &locale)
{
    QString plain = text.trimmed();
    for (const char16_t mark : {u'\u061C', u'\u200E', u'\u200F'})
        plain.remove(QChar(mark));
    const QString exponent = locale.exponential();
    if (exponent.size() > 1)
        plain.replace(exponent, QStringLiteral("E"));
    return plain;
}

Parsed Parse(const QString &text, QLocale locale)
{
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(Normalised(text, locale), &ok);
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

double ToDouble(const QString &text, const QLocale &locale)
{
    return Parse(text, locale).value;
}

QString SingleText(float value, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(double(value), 'g', 7);
}

QString DoubleText(double value, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', QLocale::FloatingPointShortest);
}

bool HasScientificNumber(const QString &text, const QLocale &locale)
{
    // A digit, the exponent's mark and no letter after it: "1E+09", never
    // the e of a word.
    const QRegularExpression scientific(QStringLiteral("\\d") + QRegularExpression::escape(locale.exponential())
                                            + QStringLiteral("(?!\\p{L})"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    return text.contains(scientific);
}
