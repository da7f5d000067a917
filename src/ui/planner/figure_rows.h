#pragma once

#include <QStringList>

class QFormLayout;
class QLabel;
class QWidget;

// The planner's sections show their figures as rows of name and value labels.

// A label for a sentence or a value: wraps, and the user can select and copy it.
QLabel *TextLabel(QWidget *parent);

// Adds a row "Name: value" and returns its value label.
QLabel *AddFigureRow(QFormLayout &rows, const QString &name, const char *objectName);

// The rows as plain lines, "Name: value".
QStringList FigureRowsText(const QFormLayout &rows);
