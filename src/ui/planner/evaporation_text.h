#pragma once

#include "display_units.h"
#include "evaporation/evaporation_check.h"

#include <QString>
#include <QStringList>

// The evaporation check in words: the lines the planner window shows and copies.

// The model and its assumptions, in a few lines.
QStringList EvaporationModelLines();

// What the check means for the user, in one or two plain sentences.
QString EvaporationSentences(const Evaporation &check, const EvaporationInputs &inputs, const DisplayUnits &units);

struct EvaporationFigures {
    QString ChargeOut;
    QString Evaporated;
    QString WaterEvaporated;
    QString Saturated;
    QString Limit;
};

EvaporationFigures DescribeEvaporation(const Evaporation &check, const DisplayUnits &units);

inline const QString ChargeOutName = QStringLiteral("Charge after injection");
inline const QString EvaporatedName = QStringLiteral("Mass evaporated");
inline const QString WaterEvaporatedName = QStringLiteral("Water evaporated");
inline const QString SaturatedName = QStringLiteral("Charge saturated");
inline const QString LimitName = QStringLiteral("Evaporates fully up to");
