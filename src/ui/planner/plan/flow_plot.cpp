/*
 * Builds the data for a plot of nozzle flow against boost. FlowAgainstBoostPlot first chooses a
 * boost range from the boost entered, then FlowCurve samples each pick's summed rating across that
 * range, taking the flow at whatever pressure is left once boost and line loss come off the pump
 * pressure. A curve is added only for each of the one-nozzle and two-nozzle picks at or above the
 * need that exists. The flow needed and the boost entered are added as markers, and the top of the
 * flow axis is set from the highest of all these values.
 */
#include "ui/planner/plan/flow_plot.h"

#include <algorithm>
#include <cmath>

namespace {

// Number of intervals across the boost range. The loop runs from step 0 through 60 inclusive, so
// each curve has 61 points.
constexpr int BoostSteps = 60;
// The range's upper end never falls below this many psi, so a boost of zero or near zero still
// gets a plot of readable width.
constexpr double MinimumBoostRangePsi = 5;
// How far past the boost entered the range reaches: 8 psi entered gives a top of 10 psi.
constexpr double BoostRangeFactor = 1.25;

struct BoostRange {
    double LowPsi;
    double HighPsi;
};

PlotData::Curve FlowCurve(const QString &name, const QColor &colour, const NozzlePick &pick,
                          const NozzlePlanInputs &inputs, BoostRange range, const DisplayUnits &units)
{
    // The pick's ratings are summed, and the curve treats that sum as one nozzle.
    double rating = 0;
    for (const double size : pick.RatingsGph)
        rating += size;
    PlotData::Curve curve{name, colour, {}};
    for (int step = 0; step <= BoostSteps; ++step) {
        // Points are evenly spaced: with a range of -10 to 10 psi, step 30 of 60 gives 0 psi.
        const double boost = range.LowPsi + (range.HighPsi - range.LowPsi) * step / BoostSteps;
        // The differential is the pump pressure less boost and line loss, so each step up in boost
        // lowers the flow.
        const double flow = FlowAtDifferential(rating, inputs.PumpPsi - boost - inputs.LineLossPsi);
        // Points are stored in display units, so the axis limits below are converted the same way.
        curve.Points.emplace_back(PressureFromPsi(boost, units.Pressure), FlowFromGph(flow, units.Flow));
    }
    return curve;
}

} // namespace

PlotData FlowAgainstBoostPlot(const NozzlePlan &plan, const NozzlePlanInputs &inputs,
                              const std::function<QString(const std::vector<double> &, const DisplayUnits &)> &names,
                              const DisplayUnits &units)
{
    // A vacuum entered stays in sight, as far left as boost runs right.
    const double highPsi = std::max(std::abs(inputs.BoostPsi) * BoostRangeFactor, MinimumBoostRangePsi);
    // Example: a boost of -4 psi gives highPsi = max(5, 5) = 5 and a range of -5 to 5. A boost of
    // 12 gives 15 and a range of 0 to 15.
    const BoostRange range{inputs.BoostPsi < 0 ? -highPsi : 0, highPsi};
    PlotData data;
    data.XTitle = QStringLiteral("Boost (%1)").arg(PressureUnitName(units.Pressure));
    data.YTitle = QStringLiteral("Flow at the nozzle (%1)").arg(FlowUnitName(units.Flow));
    data.XMin = PressureFromPsi(range.LowPsi, units.Pressure);
    data.XMax = PressureFromPsi(range.HighPsi, units.Pressure);
    const auto name = [&](const QString &count, const NozzlePick &pick) {
        return PlainText(count + QStringLiteral(": ") + names(pick.RatingsGph, units));
    };
    if (plan.OneNozzle.AtOrAbove)
        data.Curves.push_back(FlowCurve(name(QStringLiteral("One nozzle"), *plan.OneNozzle.AtOrAbove),
                                        QColor(0x3b, 0x82, 0xf6), *plan.OneNozzle.AtOrAbove, inputs, range, units));
    if (plan.TwoNozzles.AtOrAbove) {
        data.Curves.push_back(FlowCurve(name(QStringLiteral("Two nozzles"), *plan.TwoNozzles.AtOrAbove),
                                        QColor(0xf9, 0x73, 0x16), *plan.TwoNozzles.AtOrAbove, inputs, range, units));
        // The two curves differ in line style as well as in colour.
        data.Curves.back().Style = Qt::DashDotLine;
    }
    const double needed = FlowFromGph(inputs.FlowNeededGph, units.Flow);
    // The flow needed is a flow and the boost entered is a pressure. The last field, false here
    // and true below, is what tells the two markers apart.
    data.Markers.push_back({QStringLiteral("Flow needed"), QColor(0x22, 0xc5, 0x5e), needed, false});
    data.Markers.push_back({QStringLiteral("Boost entered"), QColor(0xa8, 0x55, 0xf7),
                            PressureFromPsi(inputs.BoostPsi, units.Pressure), true});
    // Starting from the need keeps the need line in view even when there is no curve or every flow
    // lies below it. The 10% above the highest value leaves headroom.
    double highest = needed;
    for (const PlotData::Curve &curve : data.Curves)
        for (const QPointF &point : curve.Points)
            highest = std::max(highest, point.y());
    data.YMax = highest * 1.1;
    return data;
}
