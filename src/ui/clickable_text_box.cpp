/*
 * Shows read-only text, centred, with no frame, margin or scroll bars, and emits clicked on
 * LinkClicks' verdict for mouse releases within the viewport and for key presses.
 */
#include "clickable_text_box.h"

#include "link_accessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlockFormat>
#include <QTextCursor>

ClickableTextBox::ClickableTextBox(const QString &text, QWidget *parent)
    : QTextEdit(parent)
{
    InstallLinkAccessibility();
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(0);
    setPlainText(text);

    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // Merging over the whole document centres every paragraph of the text.
    all.mergeBlockFormat(centred);
}

void ClickableTextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_clicks.NoteDoubleClick(*event);
    QTextEdit::mouseDoubleClickEvent(event);
}

void ClickableTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    // The viewport's rectangle, not the widget's, because a text edit's mouse events arrive in
    // viewport coordinates.
    if (m_clicks.ReleaseClicks(*event, viewport()->rect()))
        emit clicked();
}

void ClickableTextBox::keyPressEvent(QKeyEvent *event)
{
    // A key that LinkClicks counts as a click is not passed on; any other key reaches the text
    // edit as usual.
    if (LinkClicks::KeyClicks(*event))
        emit clicked();
    else
        QTextEdit::keyPressEvent(event);
}
