/*
 * Decides which mouse releases and key presses count as link clicks; the widget calls
 * NoteDoubleClick on a double click so that the release that follows is not counted again.
 */
#include "link_clicks.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

void LinkClicks::NoteDoubleClick(const QMouseEvent &event)
{
    if (event.button() == Qt::LeftButton)
        m_releaseEndsDoubleClick = true;
}

bool LinkClicks::ReleaseClicks(const QMouseEvent &event, const QRect &area)
{
    if (event.button() != Qt::LeftButton)
        return false;
    const bool endsDoubleClick = std::exchange(m_releaseEndsDoubleClick, false);
    return !endsDoubleClick && area.contains(event.position().toPoint());
}

bool LinkClicks::KeyClicks(const QKeyEvent &event)
{
    // The keypad flag is masked off so that the keypad's Enter counts like Return.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return !event.isAutoRepeat() && modifiers == Qt::NoModifier
        && (event.key() == Qt::Key_Space || event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter);
}
