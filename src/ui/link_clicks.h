#pragma once

#include <QRect>

class QKeyEvent;
class QMouseEvent;

// Turns the input a link receives into clicks, as links click: one for each
// click or double click of the left button (the release that ends a double
// click does not click again), and one for Space or Enter while the link has
// the keyboard focus.
class LinkClicks {
public:
    void NoteDoubleClick(const QMouseEvent &event);

    // True when the release clicks: the left button, released over the area.
    bool ReleaseClicks(const QMouseEvent &event, const QRect &area);

    static bool KeyClicks(const QKeyEvent &event);

private:
    bool m_releaseEndsDoubleClick = false;
};
