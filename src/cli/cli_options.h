#pragma once

#include "command_line.h"
#include "notation.h"

#include "datalog/log_units.h"
#include "datalog/pull_file.h"
#include "pull/pull_controller.h"
#include "pull/session_check.h"
#include "setup/setup.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

// What the user asked the command-line tool for. The figures and option
// values follow the user's locale for text output and C notation for JSON
// and CSV.

struct PlanOptions {
    double PumpPsi = 0;
    double LineLossPsi = 0;
    std::optional<std::vector<double>> NozzleRatingsGph; // none: the built-in list
    double Afr = 11.5;
    std::optional<double> TankGallons;
};

struct EvaporationOptions {
    double ChargeInC = 60;
    double AmbientC = 25;
    double HumidityPercent = 50;
    double MethanolPercent = 50;
};

// The pull check along a pull read from a file; the plan's pump, line loss
// and AFR apply.
// Which rows the pull check's JSON and text table hold: every row, the rows
// of the pulls found, or none (RowsShown, pull/session_check.h).

struct PullOptions {
    QString File;                             // "-" is standard input
    std::optional<PullController> Controller; // none: progressive:auto, the suggested points
    std::optional<std::vector<double>> InstalledGph; // none: the plan's one-nozzle pick at or above
    std::vector<double> Stage2Gph;            // a two-stage controller's second group
    // The log's header cells to read RPM and boost from; empty for the
    // first candidates.
    std::string RpmColumn;
    std::string BoostColumn;
    // The pressure's unit, over what the file says or its values suggest.
    std::optional<PressureReading> BoostUnit;
    // The pull a set-up holds, checked instead of reading File.
    std::optional<PullFile> Held;
    // Read from a file, not typed or pasted: a log's warnings apply.
    bool FromFile = true;
    RowsShown Rows = RowsShown::All;
};

enum class CliMode { Calculate, Csv, Help, Version };

struct CliOptions {
    CliMode Mode = CliMode::Calculate;
    bool Json = false;
    Notation Numbers;
    QString Rpm;
    QString Boost;
    QString Liters;
    QString CsvFile; // "-" is standard input
    std::optional<PlanOptions> Plan;
    std::optional<EvaporationOptions> Evaporation;
    std::optional<PullOptions> Pull;
    std::optional<Setup> FromSetup; // the set-up --setup read, before the options beside it
    QString SaveSetup;              // --save-setup's file; empty for none
};

// Either the options or what is wrong with the arguments, as one line for
// stderr.
struct CliOptionsResult {
    std::optional<CliOptions> Options;
    QString Error;
};

// The tool's options, in the order --help lists them.
const std::vector<OptionEntry> &CliOptionTable();

// The arguments as main receives them, the program's name first.
CliOptionsResult ParseCliOptions(const QStringList &arguments, const QLocale &locale = QLocale());
