#include "ui/planner/shared/wrapped_text_label.h"

#include <QResizeEvent>

#include <algorithm>

WrappedTextLabel::WrappedTextLabel(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
}

QSize WrappedTextLabel::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    // Until the label has a width, only QLabel's own hint counts. After that, the minimum height
    // covers the text wrapped at the current width.
    if (width() > 0)
        size.setHeight(std::max(size.height(), heightForWidth(width())));
    return size;
}

void WrappedTextLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // The height it needs follows the width: the layout asks again.
    if (event->oldSize().width() != event->size().width())
        updateGeometry();
}
