#pragma once

#include <functional>

class QWidget;

// Work that the window's first paint needs but putting it on screen does not
// (fitting texts to their boxes, decoding pictures): runs once, when the
// window is first exposed, just before it is painted.
void BeforeFirstPaint(QWidget &window, std::function<void()> work);

// Work that the first look does not need (the window icon, pointer shapes):
// runs once, right after the window's first paint.
void AfterFirstPaint(QWidget &window, std::function<void()> work);
