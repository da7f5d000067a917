#pragma once

#include "ui/planner/shared/display_units.h"
#include "plan/nozzle_plan.h"
#include "ui/planner/plan/plan_text.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// What the planner's pages work from: the shared inputs in the arithmetic's
// units (none while a box is marked or empty), the main window's air flow,
// and what earlier pages worked out for the later ones.
struct SharedFigures {
    std::optional<double> FlowNeededGph;
    std::optional<double> BoostPsi;
    std::optional<double> PumpPsi;
    std::optional<double> LineLossPsi;
    std::optional<double> Cfm; // none before a Calculate in the main window
    // The engine's Max RPM and litres, from the main window's last Calculate.
    std::optional<double> MaxRpm;
    std::optional<double> Litres;
    DisplayUnits Units;

    // From the plan page: the air/fuel ratio (none while its box is marked),
    // the plan, when there is one, and how it names nozzles.
    std::optional<double> Afr;
    std::optional<NozzlePlan> Plan;
    std::function<QString(const std::vector<double> &, const DisplayUnits &)> NozzleNames;

    // From the evaporation page: what of this mix evaporates fully.
    FullEvaporation Evaporation;
};
