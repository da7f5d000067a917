#pragma once

#include <QString>

class NumberField;
class QComboBox;
class QWidget;

// Shared steps of the planner's tests, done with real keys.

// Empties the box and types the text into it.
void Retype(NumberField *field, const QString &text);

// Picks an entry of a choice with Home and Down, as a keyboard user does.
void ChooseByKeys(QComboBox *choice, int index);

// The text of the window's label of that name as the clipboard would take it
// (plain blanks between figures and units), or a text naming the missing
// label.
QString Shown(const QWidget *window, const char *name);
