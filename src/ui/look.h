#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QRect>

class QWidget;

// The windows are laid out in twips, fifteen to a device-independent pixel,
// so that they scale with the screen.
QRect Twips(int left, int top, int width, int height);

// The layout's two typefaces. The metric-compatible Liberation families come
// first: where they are installed they measure as the designed fonts do, and
// the font matcher finds them without falling back through the others.
QFont SansFont(qreal pointSize, bool bold = false);
QFont SerifFont(qreal pointSize, bool bold = true);

// Gives a window a plain background; its controls keep their own colours.
void PaintWindow(QWidget &window, const QColor &background);

// Sets the colours a widget paints its background and text with.
void Paint(QWidget &widget, const QColor &background, const QColor &text);

// Paints one of the notes under the buttons: in the system's button-text
// colour with its highlight-text colour on top, as long as the two can be
// read (a dark theme makes them white on white); otherwise in the pair a
// light theme gives, white on black.
void PaintNote(QWidget &note);

// The pointing hand shown over the links.
QCursor HandCursor();
