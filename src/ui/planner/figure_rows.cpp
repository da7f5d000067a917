/*
 * Makes the read-only, wrapping, selectable plain-text labels the planner's sections use. It adds
 * them to a form layout as name and value rows, and reads those rows back as plain lines in row
 * order.
 */
#include "figure_rows.h"

#include "wrapped_text_label.h"

#include <QFormLayout>
#include <QLabel>

QLabel *TextLabel(QWidget *parent)
{
    auto *label = new WrappedTextLabel(parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Plain text, so a value is never interpreted as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *AddFigureRow(QFormLayout &rows, const QString &name, const char *objectName)
{
    // The label belongs to the layout's widget, and the row's name also becomes its accessible
    // name.
    QLabel *value = TextLabel(rows.parentWidget());
    value->setObjectName(QLatin1String(objectName));
    value->setAccessibleName(name);
    rows.addRow(name + QLatin1Char(':'), value);
    return value;
}

QStringList FigureRowsText(const QFormLayout &rows)
{
    QStringList lines;
    for (int row = 0; row < rows.rowCount(); ++row) {
        // Each row must hold a QLabel in both roles, as AddFigureRow makes it. The name label
        // already ends in its colon.
        const auto *name = qobject_cast<QLabel *>(rows.itemAt(row, QFormLayout::LabelRole)->widget());
        const auto *value = qobject_cast<QLabel *>(rows.itemAt(row, QFormLayout::FieldRole)->widget());
        lines << name->text() + QLatin1Char(' ') + value->text();
    }
    return lines;
}
