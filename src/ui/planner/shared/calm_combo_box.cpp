#include "ui/planner/shared/calm_combo_box.h"

#include <QWheelEvent>

CalmComboBox::CalmComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // The wheel gives no focus either.
    setFocusPolicy(Qt::StrongFocus);
}

void CalmComboBox::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore(); // on to the scroll area around it
}
