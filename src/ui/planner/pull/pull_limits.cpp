/*
 * Turns the limits shared with the log reader into short phrases that say how an RPM or boost lies
 * outside them, in the user's units, or gives an empty string within them.
 */
#include "ui/planner/pull/pull_limits.h"

#include "datalog/log_units.h"

QString RpmBeyondAnEngine(double rpm, const DisplayUnits &units)
{
    if (rpm < 0)
        return QStringLiteral("below zero");
    if (!PlausibleRpm(rpm))
        return QStringLiteral("above %1").arg(units.Locale.toString(HighestPlausibleRpm, 'f', 0));
    return {};
}

QString BoostBeyondAnEngine(double psi, const DisplayUnits &units)
{
    // The vacuum floor is checked first, so a boost below it gets that phrase.
    if (QString below = BoostBelowAFullVacuum(psi, units); !below.isEmpty())
        return below;
    if (psi > HighestPlausibleBoostPsi)
        return QStringLiteral("above %1").arg(PressureText(HighestPlausibleBoostPsi, units));
    return {};
}

QString BoostBelowAFullVacuum(double psi, const DisplayUnits &units)
{
    if (psi < LowestPlausibleBoostPsi)
        return QStringLiteral("below %1, a full vacuum").arg(PressureText(LowestPlausibleBoostPsi, units));
    return {};
}
