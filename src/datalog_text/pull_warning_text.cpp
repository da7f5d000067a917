/*
 * Turns the pull's warnings into pairs of a fixed key and a localized English message, with
 * numbers formatted by the given locale.
 */
#include "pull_warning_text.h"

#include <cmath>

namespace {

QString Psi(double psi, const QLocale &locale)
{
    // One decimal place: 14.66 becomes "14.7".
    return locale.toString(psi, 'f', 1);
}

// A figure typed in the main window, as short as it is exact: "20", "14.5".
QString Sized(double psi, const QLocale &locale)
{
    // Shortest round-tripping form, so the figure matches what the user typed.
    return locale.toString(psi, 'g', QLocale::FloatingPointShortest);
}

QString Whole(double value, const QLocale &locale)
{
    // Rounded to the nearest whole number, with halves going away from zero: 2.5 gives 3.
    return locale.toString(static_cast<qlonglong>(std::llround(value)));
}

} // namespace

QList<PullWarningText> PullWarningTexts(const PullWarnings &warnings, const QLocale &locale)
{
    QList<PullWarningText> texts;
    // Each warning adds text only when it is present, in a fixed order (at rest, then peak), so no
    // warnings give an empty list.
    if (const auto &rest = warnings.AtRest)
        texts.append({QStringLiteral("boost_at_rest"),
                      QStringLiteral("The log reads %1 psi of boost at rest (%2\u2013%3 rpm): check the pressure "
                                     "sensor or the log's unit.")
                          .arg(Psi(rest->MedianPsi, locale), Whole(rest->LowestRpm, locale),
                               Whole(rest->HighestRpm, locale))});
    // The sign is carried by the word "above" or "below", from Above(), while PercentOff() is
    // shown rounded.
    if (const auto &peak = warnings.Peak)
        texts.append({QStringLiteral("peak_boost_far_from_sizing"),
                      QStringLiteral("The log peaks at %1 psi, %2 % %3 the %4 psi the flow was sized for: check the "
                                     "log's unit, or size for the log's boost.")
                          .arg(Psi(peak->PeakPsi, locale), Whole(peak->PercentOff(), locale),
                               peak->Above() ? QStringLiteral("above") : QStringLiteral("below"),
                               Sized(peak->SizedPsi, locale))});
    return texts;
}
