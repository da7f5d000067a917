#pragma once

#include "display_units.h"
#include "plan/nozzle_plan.h"

#include <QString>
#include <QStringList>

#include <string>

// The plan in words: the lines the planner window shows and copies.

// How the planner gets from the flow needed to the nozzles, for the user to check.
QStringList PlanPhysicsLines();

// The fuel-share cross-check's assumptions.
QString FuelShareAssumptions(const DisplayUnits &units);

struct PlanLines {
    QString Differential;
    QString RatingNeeded;
    QString OneAtOrAbove;
    QString OneBelow;
    QString TwoAtOrAbove;
    QString TwoBelow;
    QString FuelShare;
    QString Tank;
};

PlanLines DescribePlan(const NozzlePlan &plan, const NozzlePlanInputs &inputs, const DisplayUnits &units);

// A message of the arithmetic as a sentence: "The pump cannot spray against this boost."
QString Sentence(const std::string &message);

// The row names the lines go with, in the order the window shows them.
inline const QString DifferentialName = QStringLiteral("Pressure across the nozzle");
inline const QString RatingNeededName = QStringLiteral("Rating needed");
inline const QString OneAtOrAboveName = QStringLiteral("One nozzle, at or above");
inline const QString OneBelowName = QStringLiteral("One nozzle, below");
inline const QString TwoAtOrAboveName = QStringLiteral("Two nozzles, at or above");
inline const QString TwoBelowName = QStringLiteral("Two nozzles, below");
inline const QString FuelShareName = QStringLiteral("Share of the fuel flow");
inline const QString TankName = QStringLiteral("Tank");
