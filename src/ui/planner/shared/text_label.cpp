/*
 * Makes a WrappedTextLabel that shows its text as plain text the user can select with the mouse.
 */
#include "ui/planner/shared/text_label.h"

#include "ui/planner/shared/wrapped_text_label.h"

QLabel *TextLabel(QWidget *parent)
{
    auto *label = new WrappedTextLabel(parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setTextFormat(Qt::PlainText);
    return label;
}
