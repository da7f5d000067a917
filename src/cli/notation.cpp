/*
 * Sets how command-line numbers are read, in the user's locale for text output and in C notation
 * for JSON and CSV, and explains a text that fails. When a text is not a number, Hint tries it in
 * the other notation. If it reads there, Hint suggests the form this run expects, rewriting C
 * notation in the locale's own symbols.
 */
#include "notation.h"

#include "calc/number_text.h"

#include <cmath>

namespace {

// A number in C notation written with the locale's digits, signs, decimal
// separator and exponent, character for character as the user typed it.
QString InLocale(const QString &cText, const QLocale &locale)
{
    // Each character is replaced one for one, so with a decimal-comma locale "2.5" becomes "2,5";
    // characters it does not know pass through.
    QString text;
    for (const QChar c : cText) {
        if (c.isDigit())
            text += locale.toString(c.digitValue());
        else if (c == u'.')
            text += locale.decimalPoint();
        else if (c == u'-')
            text += locale.negativeSign();
        else if (c == u'+')
            text += locale.positiveSign();
        else if (c == u'e' || c == u'E')
            text += locale.exponential();
        else
            text += c;
    }
    return text;
}

// The hint for a text that is a number in the other notation, or nothing.
QString Hint(const QString &text, const Notation &notation)
{
    const QLocale c = QLocale::c();
    const QString trimmed = text.trimmed();
    // A machine run reads C notation, so its only hint is for a decimal comma: "2,5" reads as 2.5
    // and the hint shows that. Every comma is replaced, so "1,000,5" becomes "1.000.5", which is
    // no number and gives no hint.
    if (notation.Machine) {
        QString point = trimmed;
        point.replace(u',', u'.');
        if (IsNumber(point, c))
            return QStringLiteral(" in C notation, which --json and --csv read: %1").arg(point);
        return {};
    }
    // A C-notation text in a locale run: the hint shows it in the locale's symbols and names
    // LC_ALL=C as the other way.
    if (IsNumber(trimmed, c))
        return QStringLiteral(" here: this locale writes %1; or set LC_ALL=C").arg(InLocale(trimmed, notation.Locale));
    // A comma may be a decimal point in a locale that writes another. The locale form is offered
    // only when it in turn reads in that locale.
    QString point = trimmed;
    point.replace(u',', u'.');
    if (IsNumber(point, c) && IsNumber(InLocale(point, notation.Locale), notation.Locale))
        return QStringLiteral(" here: this locale writes %1").arg(InLocale(point, notation.Locale));
    return {};
}

} // namespace

Notation TextNotation(const QLocale &locale)
{
    return {locale, false};
}

Notation MachineNotation()
{
    return {QLocale::c(), true};
}

QString NotANumberMessage(const QString &name, const QString &text, const Notation &notation)
{
    return QStringLiteral("%1: \"%2\" is not a number%3").arg(name, text, Hint(text, notation));
}

OptionNumber ReadOptionNumber(const QString &text, const QString &name, const Notation &notation)
{
    if (!IsNumber(text, notation.Locale))
        return {std::nullopt, NotANumberMessage(name, text, notation)};
    const double value = ToDouble(text, notation.Locale);
    // A non-finite value, such as one past the double range, is refused with its own message
    // rather than returned.
    if (!std::isfinite(value))
        return {std::nullopt,
                QStringLiteral("%1: \"%2\" is too large; expected a number up to about 1.8e308").arg(name, text)};
    return {value, {}};
}

QString Shown(const QString &text)
{
    // An empty value shows as "" and "2 5" shows quoted, so the reader sees where the text starts
    // and ends.
    if (text.isEmpty() || text.contains(u' ') || text.contains(u'\t'))
        return u'"' + text + u'"';
    return text;
}
