#pragma once

#include "nozzle_sizes.h"
#include "pull_settings.h"
#include "plan/units.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class QSettings;

// What the planner remembers between runs, in the arithmetic's units (gph,
// psi, US gallons, degrees Celsius). The flow needed and the boost are not
// among them: they come from the main window.
struct PlannerSettings {
    std::vector<NozzleSize> Nozzles = DefaultNozzleSizes();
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
    QByteArray WindowGeometry; // empty until the window was first closed
    QString Tab;               // the name of the tab last shown
    PullSettings Pull;

    bool operator==(const PlannerSettings &) const = default;
};

// Reads the stored settings; anything missing, unreadable or outside what
// its box accepts keeps its default.
PlannerSettings LoadPlannerSettings(QSettings &store);

// Puts back the numbers of `before` that `after` holds again only as far as
// a round trip through another unit rounds: those did not change.
void KeepUnchanged(PlannerSettings &after, const PlannerSettings &before);

// Writes the settings that differ from `before`, what this planner last read
// or wrote: what another planner changed in the meantime stays.
void SavePlannerSettings(QSettings &store, const PlannerSettings &before, const PlannerSettings &after);
