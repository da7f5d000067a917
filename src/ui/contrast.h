#pragma once

class QColor;

// The contrast ratio of two colours as the web's accessibility guidelines
// (WCAG 2) define it, from 1 (the same) to 21 (black and white). Body text
// needs at least 4.5 to be read comfortably.
double ContrastRatio(const QColor &first, const QColor &second);

inline constexpr double ReadableContrast = 4.5;
