#pragma once

#include "link_clicks.h"

#include <QTextEdit>

// A read-only, borderless text that acts as a link: a click, a double click,
// or Space or Enter while it has the focus runs its command once.
class ClickableTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit ClickableTextBox(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    LinkClicks m_clicks;
};
