/*
 * Builds a pull's plot data. PlotOrder sorts row indices along RPM or time, and PullPlot walks
 * them in that order to make the need, delivered and matters curves. A long pull is cut into
 * columns of equal x width, and AddColumn draws each one as at most four points. A short pull
 * makes each row its own column. Against time, LongestStep sets the gap beyond which both lines
 * break. With a switched kit the delivered curve is redrawn as steps.
 */
#include "ui/planner/pull/pull_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>

namespace {

const QColor NeedColour(0x22, 0xc5, 0x5e);
const QColor DeliveredColour(0x3b, 0x82, 0xf6);
const QColor MattersColour(0xf9, 0x73, 0x16);
const QColor ThresholdColour(0xa8, 0x55, 0xf7);

// One column of a thinned curve: where its first, least, largest and last
// points are in the plot's order.
struct Column {
    std::size_t First = 0;
    std::size_t Least = 0;
    std::size_t Largest = 0;
    std::size_t Last = 0;
};

// Scans positions from to to of order, keeping the positions of the lowest and highest value. Only
// a strict < or > moves them, so the first one wins on a tie. The distinct kept positions are then
// emitted in x order. For example, values 3,1,4,1 keep all four positions, while values 5,5 keep
// both positions and give two points.
template <typename Value>
void AddColumn(std::vector<QPointF> &points, const std::vector<std::size_t> &order, std::size_t from,
               std::size_t to, const std::vector<double> &x, Value value)
{
    // The caller always passes to > from, so the column holds at least one point.
    Column column{from, from, from, from};
    for (std::size_t i = from; i < to; ++i) {
        if (value(order[i]) < value(order[column.Least]))
            column.Least = i;
        if (value(order[i]) > value(order[column.Largest]))
            column.Largest = i;
        column.Last = i;
    }
    std::array<std::size_t, 4> kept{column.First, column.Least, column.Largest, column.Last};
    // Sorting the positions puts the points back in x order, and unique drops a position picked
    // for two roles.
    std::ranges::sort(kept);
    const auto end = std::unique(kept.begin(), kept.end());
    for (auto place = kept.begin(); place != end; ++place)
        points.emplace_back(x[*place], value(order[*place]));
}

// The time between rows beyond which a line breaks: three times the
// median of the intervals between successive times; none without two.
std::optional<double> LongestStep(const std::vector<double> &sortedTimes)
{
    // Equal times give no step, so repeated samples don't pull the median to zero.
    std::vector<double> steps;
    for (std::size_t i = 1; i < sortedTimes.size(); ++i)
        if (sortedTimes[i] > sortedTimes[i - 1])
            steps.push_back(sortedTimes[i] - sortedTimes[i - 1]);
    if (steps.empty())
        return std::nullopt;
    // With an even count this takes the upper of the two middle steps, with no averaging. For
    // times 0, 0.1, 0.2 and 0.5 the steps are 0.1, 0.1 and 0.3, the median is 0.1 and the limit is
    // 0.3.
    const auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
    std::ranges::nth_element(steps, middle);
    return 3 * *middle;
}

} // namespace

std::vector<std::size_t> PlotOrder(const std::vector<PullRow> &rows, const std::vector<double> &times,
                                   PlotAxis axis)
{
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (axis == PlotAxis::Time) {
        // Times that don't line up with the rows give an empty order, so nothing is plotted.
        if (times.size() != rows.size())
            return {};
        // Rows without a time (NaN) are left out.
        std::erase_if(order, [&](std::size_t i) { return !std::isfinite(times[i]); });
        std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return times[a] < times[b]; });
        return order;
    }
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return rows[a].Rpm < rows[b].Rpm; });
    return order;
}

PlotData PullPlot(const std::vector<PullRow> &rows, const std::vector<double> &times,
                  const std::vector<std::size_t> &order, const PullCheck &check, double mattersFromGph,
                  PlotAxis axis, const DisplayUnits &units, bool switched)
{
    const bool byTime = axis == PlotAxis::Time;
    PlotData data;
    data.XTitle = byTime ? QStringLiteral("Time (s)") : QStringLiteral("RPM");
    data.YTitle = QStringLiteral("Flow (%1)").arg(FlowUnitName(units.Flow));
    PlotData::Curve need{QStringLiteral("Need"), NeedColour, {}};
    PlotData::Curve delivered{QStringLiteral("Delivered"), DeliveredColour, {}};
    delivered.Style = Qt::DashLine;
    PlotData::Curve matters{QStringLiteral("Rows that matter"), MattersColour, {}};
    matters.Dots = true;
    const auto flow = [&](double gph) { return FlowFromGph(gph, units.Flow); };
    // check.Rows is indexed by row index, so it must hold one entry per row.
    const auto needOf = [&](std::size_t row) { return flow(check.Rows[row].NeedGph); };
    const auto deliveredOf = [&](std::size_t row) { return flow(check.Rows[row].DeliveredGph); };
    const auto mattersAt = [&](std::size_t row) { return check.Rows[row].NeedGph >= mattersFromGph; };

    // x follows the plot order, so it ascends.
    std::vector<double> x(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        x[i] = byTime ? times[order[i]] : rows[order[i]].Rpm;
    if (!order.empty()) {
        data.XMin = x.front();
        data.XMax = x.back();
        // With one row at 3000 rpm, the axis runs from 2500 to 3500. At 200 rpm it runs from 0 to
        // 700.
        if (!(data.XMax > data.XMin)) {
            // No span to draw along: room on either side, never below 0 rpm.
            const double room = byTime ? 1 : 500;
            data.XMin = byTime ? x.front() - room : std::max(0.0, x.front() - room);
            data.XMax = x.front() + room;
        }
    }
    const std::optional<double> longestStep = byTime ? LongestStep(x) : std::nullopt;
    // When columns equals the row count, each point is its own column and nothing is thinned.
    const std::size_t columns = order.size() <= PlottedUnthinned ? order.size() : PlotColumns;
    const double width = data.XMax - data.XMin;
    std::size_t from = 0;
    while (from < order.size()) {
        // The points of one column of the x axis.
        const auto columnOf = [&](std::size_t i) {
            if (columns == order.size())
                return i;
            // x at XMax maps to columns itself, so it is clamped into the last column. Width is
            // never zero here, since an axis without a span was widened above.
            return std::min(columns - 1, static_cast<std::size_t>((x[i] - data.XMin) / width * static_cast<double>(columns)));
        };
        std::size_t to = from + 1;
        // x ascends, so the points of a column form one contiguous run.
        while (to < order.size() && columnOf(to) == columnOf(from))
            ++to;
        // The gap is checked only at a column's first point, so gaps inside a thinned column don't
        // break the line.
        if (longestStep && from > 0 && x[from] - x[from - 1] > *longestStep)
            for (PlotData::Curve *curve : {&need, &delivered})
                curve->Points.push_back(CurveBreak());
        AddColumn(need.Points, order, from, to, x, needOf);
        AddColumn(delivered.Points, order, from, to, x, deliveredOf);
        // Each column gets one dot, the highest need among its rows that matter.
        std::optional<std::size_t> dot;
        for (std::size_t i = from; i < to; ++i)
            if (mattersAt(order[i]) && (!dot || needOf(order[i]) > needOf(order[*dot])))
                dot = i;
        if (dot)
            matters.Points.emplace_back(x[*dot], needOf(order[*dot]));
        from = to;
    }
    // Steps are drawn only when the pull is unthinned. Before each point a corner at its x and the
    // previous y is added: (1000, 2) then (1500, 3) becomes (1000, 2), (1500, 2), (1500, 3).
    // Breaks and repeated x get no corner.
    if (switched && columns == order.size()) {
        std::vector<QPointF> steps;
        steps.reserve(2 * delivered.Points.size());
        for (const QPointF &point : delivered.Points) {
            if (!steps.empty() && !IsCurveBreak(point) && !IsCurveBreak(steps.back()) && steps.back().x() != point.x())
                steps.emplace_back(point.x(), steps.back().y());
            steps.push_back(point);
        }
        delivered.Points = std::move(steps);
    }
    // The top starts from the threshold, so the marker line is always in view, and 10% is added
    // above the highest point.
    double highest = flow(mattersFromGph);
    for (const PlotData::Curve *curve : {&need, &delivered})
        for (const QPointF &point : curve->Points)
            highest = std::max(highest, point.y());
    data.YMax = highest * 1.1;
    data.Curves = {std::move(need), std::move(delivered), std::move(matters)};
    data.Markers.push_back({QStringLiteral("A quarter of the top's need"), ThresholdColour, flow(mattersFromGph), false});
    return data;
}
