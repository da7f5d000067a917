#pragma once

#include "plan/nozzle_plan.h"
#include "plan/units.h"

#include <optional>
#include <vector>

class QSettings;

// What the planner remembers between runs, in the arithmetic's units (gph,
// psi, US gallons, degrees Celsius). The flow needed and the boost are not
// among them: they come from the main window.
struct PlannerSettings {
    std::vector<double> NozzleRatingsGph = DefaultNozzleRatingsGph();
    std::optional<double> PumpPsi;
    double LineLossPsi = 0;
    double Afr = 11.5;
    std::optional<double> TankGallons;
    double ChargeInC = 60;
    double AmbientC = 25;
    double HumidityPercent = 50;
    double MethanolPercent = 50;
    FlowUnit Flow = FlowUnit::Gph;
    PressureUnit Pressure = PressureUnit::Psi;
    TemperatureUnit Temperature = TemperatureUnit::Celsius;

    bool operator==(const PlannerSettings &) const = default;
};

// Reads the stored settings; anything missing or unreadable keeps its default.
PlannerSettings LoadPlannerSettings(QSettings &store);
void SavePlannerSettings(QSettings &store, const PlannerSettings &settings);
