/*
 * Hands mouse events to LinkClicks, which decides from a release within the label and any noted
 * double click whether clicked is emitted; QLabel still receives every event.
 */
#include "clickable_label.h"

#include "link_accessible.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget *parent)
    : QLabel(parent)
{
    InstallLinkAccessibility();
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_clicks.NoteDoubleClick(*event);
    QLabel::mouseDoubleClickEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_clicks.ReleaseClicks(*event, rect()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
