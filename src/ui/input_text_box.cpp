/*
 * Keeps Alt-modified character keys out of the line edit by ignoring them, so they travel on to
 * the window; all other keys are handled as usual.
 */
#include "input_text_box.h"

#include <QKeyEvent>

namespace {

bool IsAltCharacter(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier)
        && !modifiers.testFlag(Qt::GroupSwitchModifier) && !event.text().isEmpty();
}

} // namespace

void InputTextBox::keyPressEvent(QKeyEvent *event)
{
    if (IsAltCharacter(*event)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
