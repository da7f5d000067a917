/*
 * Builds the evaporation plot by running the check at FlowSteps evenly spaced flows from a 48th of
 * twice the entered flow up to twice it, leaving out zero flow. These points skip the limit
 * search, since only the evaporated share is drawn. Markers show the entered flow and, when given,
 * the full-evaporation limit, all in the display flow unit.
 */
#include "ui/planner/evaporation/evaporation_plot.h"

namespace {

constexpr int FlowSteps = 48;

} // namespace

PlotData EvaporatedShareAgainstFlowPlot(const EvaporationInputs &inputs, std::optional<double> limitGph,
                                        const DisplayUnits &units)
{
    const double rangeGph = 2 * inputs.FlowGph;
    PlotData data;
    data.XTitle = QStringLiteral("Flow (%1)").arg(FlowUnitName(units.Flow));
    data.YTitle = QStringLiteral("Evaporated (% of mass)");
    data.XMax = FlowFromGph(rangeGph, units.Flow);
    data.YMax = 100;
    PlotData::Curve curve{QStringLiteral("Share evaporated"), QColor(0x3b, 0x82, 0xf6), {}};
    for (int step = 1; step <= FlowSteps; ++step) {
        EvaporationInputs at = inputs;
        // Step starts at 1, so zero flow is never checked; an entered 4 gph gives a range of 8 gph
        // and points from 0.167 to 8 gph.
        at.FlowGph = rangeGph * step / FlowSteps;
        const EvaporationResult result = CheckEvaporation(at, EvaporationLimit::Skip);
        // Flows the check refuses are dropped, not drawn as zero.
        if (result.Check)
            curve.Points.emplace_back(FlowFromGph(at.FlowGph, units.Flow), result.Check->EvaporatedPercent);
    }
    data.Curves.push_back(std::move(curve));
    data.Markers.push_back({QStringLiteral("Flow needed"), QColor(0x22, 0xc5, 0x5e),
                            FlowFromGph(inputs.FlowGph, units.Flow), true});
    if (limitGph)
        data.Markers.push_back({QStringLiteral("Full-evaporation limit"), QColor(0xef, 0x44, 0x44),
                                FlowFromGph(*limitGph, units.Flow), true});
    return data;
}
