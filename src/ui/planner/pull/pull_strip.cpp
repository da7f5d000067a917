/*
 * Paints the strip from what SetPulls last stored: the rows of the whole log, each pull's span of
 * rows and which pull is shown. SetPulls only stores these and asks for a repaint. paintEvent
 * frames the bar, then outlines every pull in the highlight colour and fills the shown one.
 */
#include "ui/planner/pull/pull_strip.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <utility>

PullStrip::PullStrip(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Where the pull shown lies in the whole log"));
}

void PullStrip::SetPulls(std::size_t rows, std::vector<RowSpan> pulls, std::optional<std::size_t> shown)
{
    m_rows = rows;
    m_pulls = std::move(pulls);
    m_shown = shown;
    update();
}

QSize PullStrip::sizeHint() const
{
    return {fontMetrics().averageCharWidth() * 20, fontMetrics().height() * 2 / 3};
}

void PullStrip::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    const QRect bar = rect().adjusted(0, 1, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRect(bar);
    // With no rows there is nothing to place: only the empty frame is drawn, and the division
    // below never meets zero.
    if (m_rows == 0)
        return;
    // Each row gets an equal share of the bar's width. For example, 500 rows on a 250-pixel bar
    // give 0.5 pixels a row, so a pull over rows 100 to 199 starts 50 pixels in and is 50 pixels
    // wide.
    const double perRow = double(bar.width()) / double(m_rows);
    for (std::size_t pull = 0; pull < m_pulls.size(); ++pull) {
        const int left = bar.left() + int(perRow * double(m_pulls[pull].First));
        // A pull is never drawn narrower than 2 pixels, so a few rows in a long log still show.
        const int width = std::max(2, int(perRow * double(m_pulls[pull].Last - m_pulls[pull].First + 1)));
        const QRect block(left, bar.top(), width, bar.height());
        const bool shown = m_shown && *m_shown == pull;
        painter.setPen(palette().color(QPalette::Highlight));
        painter.setBrush(shown ? QBrush(palette().color(QPalette::Highlight)) : QBrush(Qt::NoBrush));
        painter.drawRect(block);
    }
}
