/*
 * Keyboard-driven steps the planner's tests share, each sending real key events to the widget that
 * has the focus.
 */
#include "planner_helpers.h"

#include "gui_helpers.h"
#include "ui/planner/shared/display_units.h"
#include "ui/planner/shared/number_field.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

void Retype(NumberField *field, const QString &text)
{
    field->Box()->setFocus();
    // Select-all followed by Backspace empties the box through the same key handling a user
    // triggers, before the new text is typed.
    field->Box()->selectAll();
    QTest::keyClick(field->Box(), Qt::Key_Backspace);
    Type(field->Box(), text);
}

void ChooseByKeys(QComboBox *choice, int index)
{
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(choice, Qt::Key_Down);
}

QString Shown(const QWidget *window, const char *name)
{
    const auto *label = window->findChild<QLabel *>(QLatin1String(name));
    return label ? PlainText(label->text()) : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}
