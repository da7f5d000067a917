#pragma once

#include <QLocale>
#include <QString>

// How the program reads and writes numbers in the user's locale. Digit-group
// separators are refused: in a locale that groups with '.', "2.0" would
// otherwise be read as 20.

// True when the whole text, blanks around it aside, is a number. A number
// too large for double precision still passes; converting it then overflows.
bool IsNumber(const QString &text, const QLocale &locale = QLocale());

// Converts a text that passes IsNumber to single precision. Throws the
// overflow AppError when the value lies outside the single range.
float ToSingle(const QString &text, const QLocale &locale = QLocale());

// Converts a text that passes IsNumber to double precision; a number too
// large for a double comes back as an infinity.
double ToDouble(const QString &text, const QLocale &locale = QLocale());

// The result boxes' form of a single-precision value: at most seven
// significant digits, no trailing zeros, the locale's decimal separator.
QString SingleText(float value, const QLocale &locale = QLocale());

// A double as the user would type it back: the shortest text that reads as
// the same value, no digit groups, the locale's decimal separator.
QString DoubleText(double value, const QLocale &locale = QLocale());

// Whether a text holds a number the locale wrote in scientific notation
// ("1E+09", "1e+09"): a line that does writes all its figures so.
bool HasScientificNumber(const QString &text, const QLocale &locale = QLocale());
