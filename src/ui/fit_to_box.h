#pragma once

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The boxes of the layout are fixed, but fonts are not: the installed
// families run wider or taller than the designed ones, and a desktop may set
// a larger font resolution. Each function shrinks a control's font in one
// step, to the size at which its text fits the box both ways, and leaves a
// font that already fits alone.

void FitToBox(QLabel &label);
void FitToBox(QPushButton &button);

// Every line of the text on one line of the box, and all lines in the box.
void FitToBox(QTextEdit &text);

// One line of text as tall as the box shows; the width is the typed text's.
void FitToBox(QLineEdit &box);
