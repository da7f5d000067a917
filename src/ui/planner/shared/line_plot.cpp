/*
 * Draws line plots by hand. LinePlot holds either a PlotData or a reason there is nothing to plot,
 * and each setter clears the other. Its paintEvent shows the reason centred or hands the data to
 * PaintPlot, which paints into any painter and rectangle. PaintPlot makes the ranges usable, picks
 * round tick steps, and reserves room for labels, titles and the legend. It then draws grid and
 * ticks, markers, dots, lines and the legend. PlotLegendHeight serves both the size hints and
 * PaintPlot, so both reserve the same room.
 */
#include "ui/planner/shared/line_plot.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <limits>

namespace {

// From here on ticks are written in scientific notation, so that no tick
// grows long.
constexpr double LongestTick = 1e6;
// TickStep aims at five; rounding to 1, 2 or 5 never gives more than this.
constexpr int MostTicks = 20;
constexpr double DotRadius = 2.5;

QString TickText(double value, double step, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // Large values or steps get three significant digits instead of fixed decimals.
    if (std::abs(value) >= LongestTick || step >= LongestTick)
        return plain.toString(value, 'g', 3);
    if (std::abs(value) < step / 2)
        value = 0; // no "-0"
    // Enough decimals to tell ticks apart: a step of 0.2 gives ceil(0.70) = 1, 0.05 gives
    // ceil(1.30) = 2, and any step of 1 or more gives 0.
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
    return plain.toString(value, 'f', decimals);
}

// The distance between ticks for an axis from zero to `max`: 1, 2 or 5 times
// a power of ten, giving about `ticks` ticks.
double TickStep(double max, int ticks)
{
    // The negated test also catches NaN; any unusable range gets a step of 1.
    if (!(max > 0) || !std::isfinite(max) || ticks < 1)
        return 1;
    // Example: a max of 37 over 5 ticks is rough 7.4 with power 1; 7.4 exceeds 5, so the step is
    // 10. A max of 0.8 gives rough 0.16, power 0.1 and step 0.2.
    const double rough = max / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (rough <= factor * power)
            return factor * power;
    return 10 * power;
}

} // namespace

LinePlot::LinePlot(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The Base colour fills the background, and PaintPlot draws in the Text colour over it.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void LinePlot::SetData(PlotData plot)
{
    m_data = std::move(plot);
    m_emptyReason.clear();
    // Assistive tools are told what is plotted against what, since the plot itself is only pixels.
    setAccessibleDescription(m_data.YTitle + QStringLiteral(" against ") + m_data.XTitle);
    updateGeometry(); // the legend's lines
    update();
}

void LinePlot::SetEmpty(const QString &reason)
{
    m_data = {};
    m_emptyReason = reason;
    setAccessibleDescription(reason);
    update();
}

QSize LinePlot::sizeHint() const
{
    // The legend's height is added to a fixed plot size, so more entries do not shrink the plot.
    return {420, 260 + LegendHeight()};
}

QSize LinePlot::minimumSizeHint() const
{
    return {260, 180 + LegendHeight()};
}

int LinePlot::LegendHeight() const
{
    return PlotLegendHeight(m_data, fontMetrics());
}

void LinePlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_emptyReason.isEmpty()) {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, m_emptyReason);
        return;
    }
    PaintPlot(painter, rect(), m_data, palette());
}

QPointF CurveBreak()
{
    return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
}

bool IsCurveBreak(const QPointF &point)
{
    // Any non-finite coordinate breaks the line, not only CurveBreak's NaN pair, so an infinite
    // point never reaches the screen mapping.
    return !std::isfinite(point.x()) || !std::isfinite(point.y());
}

int PlotLegendHeight(const PlotData &data, const QFontMetrics &metrics)
{
    const auto entries = static_cast<int>(data.Curves.size() + data.Markers.size() + data.Notes.size());
    // One text line per curve, marker and note, plus 6 pixels: two curves, a marker and a note at
    // a 16-pixel line give 70. With no entries the legend takes no room.
    return entries > 0 ? entries * metrics.height() + 6 : 0;
}

void PaintPlot(QPainter &painter, const QRect &bounds, const PlotData &data, const QPalette &colours)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(painter.font());
    const QColor text = colours.color(QPalette::Text);

    // Unusable ranges are replaced so toScreen never divides by zero or a non-finite span: an XMax
    // not above XMin becomes XMin + 1, and a YMax not above zero becomes 1.
    const double xMin = std::isfinite(data.XMin) ? data.XMin : 0;
    const double xMax = data.XMax > xMin && std::isfinite(data.XMax) ? data.XMax : xMin + 1;
    const double yMax = data.YMax > 0 && std::isfinite(data.YMax) ? data.YMax : 1;
    const double xStep = TickStep(xMax - xMin, 5);
    const double yStep = TickStep(yMax, 5);
    const QLocale locale;

    const int line = metrics.height();
    const int yLabelWidth = metrics.horizontalAdvance(TickText(yMax, yStep, locale)) + 6;
    const int rightMargin = metrics.horizontalAdvance(QStringLiteral("00"));
    // The legend goes under the axis title, clear of the curves and markers.
    const int legendHeight = PlotLegendHeight(data, metrics);
    // On the left sit a line for the rotated Y title, the tick labels sized from yMax's label, and
    // a gap. Below sit a line of x tick labels, a line for the X title, 8 pixels and the legend.
    // Half a line at the top leaves room for the topmost y label, which is centred on the top
    // edge.
    const QRect area =
        bounds.adjusted(line + yLabelWidth + 6, line / 2 + 2, -rightMargin, -(2 * line + 8 + legendHeight));
    // When the area is too small, nothing at all is painted, not even the axes.
    if (area.width() < 20 || area.height() < 20)
        return;
    // Screen y grows downward, so y is measured up from area.bottom(), and y = 0 is the bottom
    // edge.
    const auto toScreen = [&](double x, double y) {
        return QPointF(area.left() + (x - xMin) / (xMax - xMin) * area.width(),
                       area.bottom() - y / yMax * area.height());
    };

    // Grid, ticks and axis titles.
    QColor grid = text;
    grid.setAlphaF(0.15);
    // The first tick is the first multiple of xStep at or after xMin; the tolerance keeps a tick
    // on xMin when the division lands a hair above a whole number.
    const double firstX = std::ceil(xMin / xStep - 1e-9) * xStep;
    for (int tick = 0; tick <= MostTicks; ++tick) {
        const double x = firstX + tick * xStep;
        // The tolerance lets the last tick fall on xMax despite rounding in firstX + tick * xStep.
        if (x > xMax + (xMax - xMin) * 1e-9)
            break;
        const QPointF bottom = toScreen(x, 0);
        painter.setPen(grid);
        painter.drawLine(bottom, toScreen(x, yMax));
        painter.setPen(text);
        const QString label = TickText(x, xStep, locale);
        const int width = metrics.horizontalAdvance(label) + 4;
        painter.drawText(QRectF(bottom.x() - width / 2.0, area.bottom() + 3, width, line),
                         Qt::AlignHCenter | Qt::AlignTop, label);
    }
    for (int tick = 0; tick <= MostTicks; ++tick) {
        const double y = tick * yStep;
        if (y > yMax * (1 + 1e-9))
            break;
        const QPointF left = toScreen(xMin, y);
        painter.setPen(grid);
        painter.drawLine(left, toScreen(xMax, y));
        painter.setPen(text);
        painter.drawText(QRectF(area.left() - yLabelWidth - 4, left.y() - line / 2.0, yLabelWidth, line),
                         Qt::AlignRight | Qt::AlignVCenter, TickText(y, yStep, locale));
    }
    painter.setPen(text);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    painter.drawText(QRect(area.left(), area.bottom() + line + 4, area.width(), line), Qt::AlignHCenter,
                     data.XTitle);
    painter.save();
    // After a quarter turn counter-clockwise about a point on the left edge at the plot's
    // mid-height, a rectangle centred on x = 0 spans the plot's height. The title therefore reads
    // bottom to top along the axis.
    painter.translate(bounds.left() + 2, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-area.height() / 2, 0, area.height(), line), Qt::AlignHCenter, data.YTitle);
    painter.restore();

    // Markers, then curves over them.
    painter.save();
    // The clip cuts curves and markers off at the axes; the extra pixel keeps lines lying on an
    // axis from being halved.
    painter.setClipRect(area.adjusted(-1, -1, 1, 1));
    for (const PlotData::Marker &marker : data.Markers) {
        painter.setPen(QPen(marker.Colour, 1.5, Qt::DashLine));
        if (marker.Vertical)
            painter.drawLine(toScreen(marker.Value, 0), toScreen(marker.Value, yMax));
        else
            painter.drawLine(toScreen(xMin, marker.Value), toScreen(xMax, marker.Value));
    }
    // Dots first, lines over them: on a log, dots at nearly every row would
    // otherwise hide the line they mark.
    for (const PlotData::Curve &curve : data.Curves) {
        if (!curve.Dots)
            continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(curve.Colour);
        for (const QPointF &point : curve.Points)
            if (!IsCurveBreak(point))
                painter.drawEllipse(toScreen(point.x(), point.y()), DotRadius, DotRadius);
        painter.setBrush(Qt::NoBrush);
    }
    for (const PlotData::Curve &curve : data.Curves) {
        if (curve.Points.empty() || curve.Dots)
            continue;
        QPainterPath path;
        bool drawing = false;
        for (const QPointF &point : curve.Points) {
            // After a break the next point starts a new subpath with moveTo instead of joining
            // across the gap.
            if (IsCurveBreak(point)) {
                drawing = false;
                continue;
            }
            if (drawing)
                path.lineTo(toScreen(point.x(), point.y()));
            else
                path.moveTo(toScreen(point.x(), point.y()));
            drawing = true;
        }
        painter.setPen(QPen(curve.Colour, 2, curve.Style));
        painter.drawPath(path);
    }
    painter.restore();

    struct Entry {
        QString name;
        QColor colour;
        Qt::PenStyle style;
        bool dots;
    };
    // Legend rows follow the order PlotLegendHeight counts: curves, then markers, then notes.
    std::vector<Entry> entries;
    for (const PlotData::Curve &curve : data.Curves)
        entries.push_back({curve.Name, curve.Colour, curve.Style, curve.Dots});
    for (const PlotData::Marker &marker : data.Markers)
        entries.push_back({marker.Name, marker.Colour, Qt::DashLine, false});
    int legendWidth = 0;
    for (const Entry &entry : entries)
        legendWidth = std::max(legendWidth, metrics.horizontalAdvance(entry.name));
    // This leaves room for the sample line from 4 to 26 pixels and a name from 30. Notes have no
    // sample, so they need only their own width and a margin.
    legendWidth += 34;
    for (const QString &note : data.Notes)
        legendWidth = std::max(legendWidth, metrics.horizontalAdvance(note) + 8);
    // The legend goes in the rows reserved under the X title when the area was computed.
    const QRect legend(area.left(), area.bottom() + 2 * line + 8, legendWidth, legendHeight);
    int y = legend.top() + 3;
    for (const Entry &entry : entries) {
        if (entry.dots) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(entry.colour);
            for (const int x : {legend.left() + 8, legend.left() + 15, legend.left() + 22})
                painter.drawEllipse(QPointF(x, y + line / 2.0), DotRadius, DotRadius);
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.setPen(QPen(entry.colour, 2, entry.style));
            painter.drawLine(legend.left() + 4, y + line / 2, legend.left() + 26, y + line / 2);
        }
        painter.setPen(text);
        painter.drawText(QRect(legend.left() + 30, y, legendWidth - 32, line), Qt::AlignLeft | Qt::AlignVCenter,
                         entry.name);
        y += line;
    }
    painter.setPen(text);
    for (const QString &note : data.Notes) {
        painter.drawText(QRect(legend.left() + 4, y, legendWidth - 6, line), Qt::AlignLeft | Qt::AlignVCenter, note);
        y += line;
    }
}
