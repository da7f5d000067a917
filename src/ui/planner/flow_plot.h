#pragma once

#include "display_units.h"
#include "line_plot.h"
#include "plan/nozzle_plan.h"

// Flow at the nozzle against boost, from no boost to a little past the boost
// entered, for the picks that reach the flow needed, with the flow needed
// and the entered boost marked: flow falls as boost rises.
PlotData FlowAgainstBoostPlot(const NozzlePlan &plan, const NozzlePlanInputs &inputs, const DisplayUnits &units);
