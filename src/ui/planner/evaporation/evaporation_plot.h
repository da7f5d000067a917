#pragma once

#include "ui/planner/shared/display_units.h"
#include "evaporation/evaporation_check.h"
#include "ui/planner/shared/line_plot.h"

#include <optional>

// The share of the injected mass that evaporates against the flow, from no
// flow to twice the flow entered, with that flow and the full-evaporation
// limit marked. Flows at which the check cannot be made are left out.
PlotData EvaporatedShareAgainstFlowPlot(const EvaporationInputs &inputs, std::optional<double> limitGph,
                                        const DisplayUnits &units);
