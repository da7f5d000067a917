/*
 * Rules for number boxes. Each returns an empty string when the value passes and a message when it
 * fails; NaN fails all three, since its comparisons are false.
 */
#include "input_rules.h"

QString AboveZero(double value)
{
    return value > 0 ? QString() : QStringLiteral("Must be above zero");
}

QString NotBelowZero(double value)
{
    return value >= 0 ? QString() : QStringLiteral("Must not be below zero");
}

QString ZeroToHundred(double value)
{
    return value >= 0 && value <= 100 ? QString() : QStringLiteral("Must be 0 to 100");
}
