#include "text_label.h"

#include "wrapped_text_label.h"

// Makes a WrappedTextLabel showing plain text that can be selected with the mouse.
QLabel *TextLabel(QWidget *parent)
{
    auto *label = new WrappedTextLabel(parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setTextFormat(Qt::PlainText);
    return label;
}
