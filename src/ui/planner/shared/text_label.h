#pragma once

class QLabel;
class QWidget;

// A label for a sentence or a value in the planner's answers: wraps, and the
// user can select and copy it.
QLabel *TextLabel(QWidget *parent);
