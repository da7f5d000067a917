#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// How the tool reads the numbers it is given: in the user's locale when it
// writes text for a person, in C notation (a point before the decimals)
// when it writes JSON or CSV, whose own numbers are in C notation.
struct Notation {
    QLocale Locale;
    bool Machine = false;
};

Notation TextNotation(const QLocale &locale);
Notation MachineNotation();

// `<name>: "<text>" is not a number`, with a hint when the text is a number
// written the other way: `"2.0" is not a number here: this locale writes
// 2,0; or set LC_ALL=C`.
QString NotANumberMessage(const QString &name, const QString &text, const Notation &notation);

// A number given for an option, read in the run's notation: its value, or
// the message naming `name` that says why it is not one (not a number, or
// beyond the range of a double).
struct OptionNumber {
    std::optional<double> Value;
    QString Error;
};
OptionNumber ReadOptionNumber(const QString &text, const QString &name, const Notation &notation);

// The text as a message shows it: quoted when it is empty or holds a blank.
QString Shown(const QString &text);
