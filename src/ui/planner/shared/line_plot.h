#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

// What a line plot shows: curves, straight markers across the plot, axis
// titles and the ranges; the y range starts at zero, the x range where it is
// told (a boost below zero is a vacuum). A curve's line breaks at a point
// that is not a number (CurveBreak): the points after it start a new line.
// The legend names the curves and markers, then says its notes.
struct PlotData {
    struct Curve {
        QString Name;
        QColor Colour;
        std::vector<QPointF> Points;
        Qt::PenStyle Style = Qt::SolidLine; // tells apart curves that coincide
        bool Dots = false;                   // a dot at each point, no line
    };
    struct Marker {
        QString Name;
        QColor Colour;
        double Value = 0;
        bool Vertical = true; // at an x value; otherwise at a y value
    };

    QString XTitle;
    QString YTitle;
    double XMin = 0;
    double XMax = 1;
    double YMax = 1;
    std::vector<Curve> Curves;
    std::vector<Marker> Markers;
    QStringList Notes;
};

// The point that breaks a curve's line.
QPointF CurveBreak();
bool IsCurveBreak(const QPointF &point);

// Paints a PlotData with the widget's palette: axes with round-numbered
// ticks, the curves, dashed markers and a legend. Painted by hand so that
// the program needs no charting library.
// Paints a plot into an area, for the screen or for the printed plan.
void PaintPlot(QPainter &painter, const QRect &area, const PlotData &data, const QPalette &colours);

// The height the legend takes under the plot.
int PlotLegendHeight(const PlotData &data, const QFontMetrics &metrics);

class LinePlot : public QWidget {
    Q_OBJECT
public:
    explicit LinePlot(QWidget *parent = nullptr);

    void SetData(PlotData plot);
    // Shown instead of the plot when there is nothing to draw.
    void SetEmpty(const QString &reason);

    const PlotData &Data() const { return m_data; }
    bool IsEmpty() const { return !m_emptyReason.isEmpty(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int LegendHeight() const;

    PlotData m_data;
    QString m_emptyReason;
};
