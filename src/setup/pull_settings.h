#pragma once

#include "pull/pull_row.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

class QSettings;

// What the Pull tab remembers, in psi and gph: the controller with its set
// points, the nozzles, the pull and how the plot shows it.

enum class ControllerKind { Switch, TwoStage, Progressive };
enum class PlotAxis { Rpm, Time };

// Where the pull came from: the typical pull assumed from the main window's
// figures, rows the user typed, pasted or edited (kept in the settings), or
// a log read again when the planner opens.
enum class PullSource { Assumed, Rows, Log };

// A log as it was opened: its path and the header cells chosen for RPM and
// boost (empty for the reader's own choice).
struct PullLog {
    QString Path;
    QString RpmColumn;
    QString BoostColumn;
    QString BoostUnit; // a --boost-unit choice ("kpa-abs"), empty for the file's own

    bool operator==(const PullLog &) const = default;
};

// Rows are kept in the settings up to this many; a longer pull is
// remembered by its log, or not at all.
inline constexpr std::size_t MaxStoredPullRows = 10000;

struct PullSettings {
    ControllerKind Controller = ControllerKind::Switch;
    double SwitchPsi = 5;
    double Stage1Psi = 5;
    double Stage2Psi = 15;
    double StartPsi = 5;
    double FullPsi = 20;
    // None: the plan's one-nozzle pick at or above the need.
    std::optional<std::vector<double>> InstalledGph;
    std::vector<double> Stage2Gph;
    PullSource Source = PullSource::Assumed;
    std::vector<PullRow> Rows; // with PullSource::Rows
    PullLog Log;               // with PullSource::Log
    PlotAxis Against = PlotAxis::Rpm;

    bool operator==(const PullSettings &) const = default;
};

// Reads and writes the keys of the Pull tab in the store's current group;
// as for the other settings, anything unreadable or outside what its box
// accepts keeps its default, and only what changed is written.
PullSettings LoadPullSettings(const QSettings &store);
void SavePullSettings(QSettings &store, const PullSettings &before, const PullSettings &after);

// Puts back the set points of `before` that `after` holds again only as far
// as a round trip through another unit rounds.
void KeepUnchangedSetPoints(PullSettings &after, const PullSettings &before, double tolerance);
