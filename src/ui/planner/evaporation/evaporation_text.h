#pragma once

#include "ui/planner/shared/display_units.h"
#include "evaporation/evaporation_check.h"

#include <QString>
#include <QStringList>

// The evaporation check in words: the texts the planner window shows, copies
// and prints.

// The model and its assumptions, in a few lines, in the user's notation.
QStringList EvaporationModelLines(const DisplayUnits &units);

// What the check means for the user, in one or two plain sentences.
QString EvaporationSentences(const Evaporation &check, const EvaporationInputs &inputs, const DisplayUnits &units);

// The largest flow of the mix that evaporates fully, as the limit row shows it.
QString LimitText(const Evaporation &check, const DisplayUnits &units);

// One flow's row of the grid.
struct EvaporationCells {
    QString ChargeOut;
    QString Evaporated;
    QString WaterEvaporated;
};

EvaporationCells DescribeEvaporation(const Evaporation &check, const DisplayUnits &units);

inline const QString ChargeOutName = QStringLiteral("Charge after injection");
inline const QString EvaporatedName = QStringLiteral("Mass evaporated");
inline const QString WaterEvaporatedName = QStringLiteral("Water evaporated");
inline const QString LimitName = QStringLiteral("Evaporates fully up to");
