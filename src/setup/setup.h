#pragma once

#include "planner_settings.h"

#include "datalog/pull_file.h"
#include "pull/pull_controller.h"
#include "pull/pull_figures.h"
#include "pull/pull_row.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

// One car's set-up, as a set-up file holds it: everything the main window
// and the planner were given, in the program's own units (rpm, psi, gph,
// US gallons, degrees Celsius).

inline constexpr int SetupVersion = 1;

// The main window's three figures.
struct SetupEngine {
    double Rpm = 0;
    double BoostPsi = 0;
    double Liters = 0;

    bool operator==(const SetupEngine &) const = default;
};

// Which answers the set-up was made for.
struct SetupChecks {
    bool Plan = false;
    bool Evaporation = false;
    bool Pull = false;

    bool operator==(const SetupChecks &) const = default;
};

// A pull held in the set-up itself, so that the set-up reads the same on
// another machine: its rows, the times beside them where it has them (NaN
// for a blank one), and, for a log, what was read from it.
struct SetupPull {
    std::vector<PullRow> Rows;
    std::vector<double> TimesSeconds; // empty, or one per row
    std::optional<PullFileSummary> Source; // none: rows typed or pasted
    // The pull of a drive the planner shows, from 1; 0 for the whole log.
    std::size_t ChosenPull = 0;
    // Where the planner read the log, for its columns to be chosen again;
    // empty for rows typed or pasted, and for the tool's.
    QString LogPath;
};

// A pull kept for comparison ("before"), frozen with the kit it was checked
// with, so that later changes show against it: the top of the pull and the
// planner's figures, the controller and the nozzles.
struct SetupBefore {
    PullInputs Inputs;
    PullController Controller;
    std::vector<double> InstalledGph;
    std::vector<double> Stage2Gph;
    std::vector<PullRow> Rows;
    std::vector<double> TimesSeconds; // empty, or one per row
};

struct Setup {
    QString Name;
    QString Notes; // customer, car, date: the user's own words
    SetupEngine Engine;
    // The planner's inputs and display units. The pull is `Pull` below, so
    // the rows, log and source of Planner.Pull are not used, nor the
    // window's geometry and tab.
    PlannerSettings Planner;
    bool AutoProgressive = false; // progressive, at the points the check suggests
    std::optional<SetupPull> Pull; // none: the typical pull the figures give
    SetupChecks Checks;
    std::optional<SetupBefore> Before;
    // The file's object as it was read: the keys this version does not know
    // are written back as they were.
    QJsonObject AsRead;
};
