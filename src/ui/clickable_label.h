#pragma once

#include "link_clicks.h"

#include <QLabel>

// A picture or text that acts as a link: a click or a double click runs its
// command once, and so does the press action of assistive technology. Keys
// do nothing: the banner holds the focus when the main window opens, and a
// user who types the figures and presses Enter before clicking into a box
// must not land on the vendor's site.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    LinkClicks m_clicks;
};
