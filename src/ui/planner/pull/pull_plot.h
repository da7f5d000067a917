#pragma once

#include "ui/planner/shared/display_units.h"
#include "ui/planner/shared/line_plot.h"
#include "pull/pull_check.h"
#include "pull/pull_row.h"
#include "setup/pull_settings.h"

#include <cstddef>
#include <vector>

// The rows in the order a plot runs along: by RPM, or by time (rows
// without a time left out), the first of equals first.
std::vector<std::size_t> PlotOrder(const std::vector<PullRow> &rows, const std::vector<double> &times,
                                   PlotAxis axis);

// The need and the flow delivered along the pull, against RPM or time, with
// the rows that matter as dots on the need and the need they start from as
// a line. `order` is PlotOrder's. A long pull is thinned to the first, least,
// largest and last point of each of a few hundred columns of the x axis, so
// that it paints as fast as a short one and looks the same. With `switched`
// (a switch or two stages) the delivered flow is drawn in steps, each row's
// flow held until the next row, as the nozzles switch: not as a ramp
// between rows. One row, or rows all at one RPM, get an axis around them.
// Against time, the lines break where the time between two rows is more
// than three times the log's median interval: samples skipped there are
// not drawn as a straight run.
PlotData PullPlot(const std::vector<PullRow> &rows, const std::vector<double> &times,
                  const std::vector<std::size_t> &order, const PullCheck &check, double mattersFromGph,
                  PlotAxis axis, const DisplayUnits &units, bool switched = false);

// Pulls up to this many rows are plotted point by point.
inline constexpr std::size_t PlottedUnthinned = 2000;
inline constexpr std::size_t PlotColumns = 500;
