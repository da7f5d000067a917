#pragma once

#include "ui/planner/shared/display_units.h"

#include <QString>

// What a real engine gives: the limits the log reader skips implausible
// samples by. Rows typed or pasted into the pull table keep to them, and no
// tab plans for a boost below a full vacuum; the assumed pull and the
// arithmetic keep none.

// "below zero", "above 20,000"; empty within the limits.
QString RpmBeyondAnEngine(double rpm, const DisplayUnits &units);
// "below -1.01 bar, a full vacuum", "above 150 psi", in the units shown;
// empty within them.
QString BoostBeyondAnEngine(double psi, const DisplayUnits &units);
// "below -14.7 psi, a full vacuum", in the units shown; empty at a full
// vacuum or above it.
QString BoostBelowAFullVacuum(double psi, const DisplayUnits &units);
