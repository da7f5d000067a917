#pragma once

#include "ui/planner/shared/display_units.h"
#include "ui/planner/shared/line_plot.h"
#include "plan/nozzle_plan.h"

#include <functional>
#include <vector>

// Flow at the nozzle against boost, from no boost (or the vacuum entered) to
// a little past the boost entered, for the picks that reach the flow
// needed, with the flow needed and the entered boost marked: flow falls as
// boost rises. `names` names a pick's nozzles for the legend.
PlotData FlowAgainstBoostPlot(const NozzlePlan &plan, const NozzlePlanInputs &inputs,
                              const std::function<QString(const std::vector<double> &, const DisplayUnits &)> &names,
                              const DisplayUnits &units);
