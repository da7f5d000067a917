#pragma once

#include "ui/planner/shared/display_units.h"
#include "plan/nozzle_plan.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The plan in words: the texts the planner window shows, copies and prints.

// How the planner gets from the flow needed to the nozzles, for the user to check.
QStringList PlanPhysicsLines();

// The fuel-share cross-check's assumptions, in the user's notation.
QString FuelShareAssumptions(const DisplayUnits &units);

// Names the nozzles of a pick as the list shows them: "1.25 + 1.5 gph", the
// sizes known by their rating written in the units given.
using NozzleNames = std::function<QString(const std::vector<double> &ratingsGph, const DisplayUnits &units)>;

// A pick as a row of the picks grid; all empty when there is no such pick.
struct PickCells {
    QString Nozzles;
    QString Flow;
    QString Percent;
    QString PumpForNeed; // the pump pressure at which it delivers the flow needed
};

// What the tank row waits for, when it cannot say its minutes.
enum class TankBox { Empty, Readable, Unreadable };

struct PlanLines {
    QString Differential;
    QString RatingNeeded;
    PickCells OneAtOrAbove;
    PickCells OneBelow;
    PickCells TwoAtOrAbove;
    PickCells TwoBelow;
    QString FuelShare;
    QString Tank;
};

// `cfm` is the main window's air flow, none before a Calculate there.
PlanLines DescribePlan(const NozzlePlan &plan, const NozzlePlanInputs &inputs, std::optional<double> cfm,
                       TankBox tank, const NozzleNames &names, const DisplayUnits &units);

// What the evaporation check says of a flow of this mix, for the pick to
// buy: none before it has been made.
struct FullEvaporation {
    std::optional<double> LimitGph; // the most that evaporates fully, when found
    bool NoFlow = false;            // the incoming air is too wet for any
};

// The answer in one line: the pick to buy, how much it flows, and when it
// flows more than evaporates fully; or that no size reaches the need.
QString PickToBuyText(const std::optional<PickToBuy> &pick, const FullEvaporation &evaporation,
                      const NozzleNames &names, const DisplayUnits &units);

// Why there is no plan, and the least pump pressure that sprays when the
// pump cannot.
QString NoPlanText(const NozzlePlanInputs &inputs, const std::string &error, const DisplayUnits &units);

// A message of the arithmetic as a sentence: "No flow to plan for."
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
inline const QString EmptyListText = QStringLiteral("The list of nozzle sizes is empty: add the sizes you can buy.");
