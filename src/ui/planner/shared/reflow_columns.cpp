/*
 * Keeps a list of parts and rebuilds a single box layout from it whenever the arrangement flips.
 * On every resize and layout request, Follow compares the width with RowWidth, which is the parts'
 * minimum widths plus the spacing between them. Arrange then sorts the parts by row or stack place
 * and adds them again.
 */
#include "ui/planner/shared/reflow_columns.h"

#include <QBoxLayout>
#include <QResizeEvent>

#include <algorithm>

ReflowColumns::ReflowColumns(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void ReflowColumns::AddPart(QWidget *part, int rowPlace, int stackPlace, int rowStretch)
{
    part->setParent(this);
    m_parts.push_back({part, rowPlace, stackPlace, rowStretch});
    Arrange(m_stacked);
}

int ReflowColumns::RowWidth() const
{
    int width = 0;
    for (const Part &part : m_parts)
        width += std::max(part.widget->minimumSizeHint().width(), part.widget->minimumWidth());
    // Spacing is counted between parts only, so three parts add two spacings.
    return width + m_layout->spacing() * std::max(0, static_cast<int>(m_parts.size()) - 1);
}

QSize ReflowColumns::minimumSizeHint() const
{
    QSize size(0, 0);
    for (const Part &part : m_parts) {
        // Width is the widest part's in both arrangements. Stacked, the heights add up with a
        // spacing each; side by side, the tallest part counts.
        const QSize own = part.widget->minimumSizeHint().expandedTo(part.widget->minimumSize());
        size.setWidth(std::max(size.width(), own.width()));
        size.setHeight(m_stacked ? size.height() + own.height() + m_layout->spacing()
                                 : std::max(size.height(), own.height()));
    }
    return size;
}

void ReflowColumns::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Follow(event->size().width());
}

bool ReflowColumns::event(QEvent *event)
{
    // A part's minimum width can grow without any resize, as when its answers lengthen; checking
    // here lets the parts stack then.
    if (event->type() == QEvent::LayoutRequest)
        Follow(width());
    return QWidget::event(event);
}

void ReflowColumns::Follow(int width)
{
    const bool stacked = width < RowWidth();
    // The layout is rebuilt only when the arrangement flips, so resizing within one arrangement
    // leaves it alone.
    if (stacked != m_stacked)
        Arrange(stacked);
}

void ReflowColumns::Arrange(bool stacked)
{
    m_stacked = stacked;
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);
    std::vector<Part> order = m_parts;
    std::sort(order.begin(), order.end(), [stacked](const Part &a, const Part &b) {
        return stacked ? a.stackPlace < b.stackPlace : a.rowPlace < b.rowPlace;
    });
    m_layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    for (const Part &part : order)
        m_layout->addWidget(part.widget, stacked ? (&part == &order.back() ? 1 : 0) : part.rowStretch);
    // The minimum size hint depends on m_stacked, so the parent layout must ask for it again.
    updateGeometry();
}
