#pragma once

#include "ui/planner/shared/display_units.h"

#include <QString>

// What a real engine gives, for rows typed or pasted into the pull table:
// the limits the log reader skips implausible samples by. The assumed pull
// and the arithmetic keep none.

// "below zero", "above 20,000"; empty within the limits.
QString RpmBeyondAnEngine(double rpm, const DisplayUnits &units);
// "below -1.01 bar", "above 150 psi", in the units shown; empty within them.
QString BoostBeyondAnEngine(double psi, const DisplayUnits &units);
