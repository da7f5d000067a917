#include "look.h"

#include "contrast.h"
#include "png_pixmap.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace {
constexpr double TwipsPerPixel = 15.0;

int Pixels(int twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}

// The families to ask for, in order of preference. A font asked for with
// more than one family gathers the system's fallback fonts at once when
// first loaded, which costs as much as loading the font; the others stand
// in for a missing first choice, so with it installed it is asked for alone
// and fallbacks are looked up only for a character it lacks.
QStringList FirstInstalled(QStringList families)
{
    if (QFontDatabase::families().contains(families.first()))
        families.resize(1);
    return families;
}
} // namespace

QRect Twips(int left, int top, int width, int height)
{
    return {Pixels(left), Pixels(top), Pixels(width), Pixels(height)};
}

QFont SansFont(qreal pointSize, bool bold)
{
    QFont font;
    static const QStringList families = FirstInstalled(
        {QStringLiteral("Liberation Sans"), QStringLiteral("MS Sans Serif"), QStringLiteral("Arial")});
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont SerifFont(qreal pointSize, bool bold)
{
    QFont font;
    static const QStringList families =
        FirstInstalled({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")});
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void PaintWindow(QWidget &window, const QColor &background)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, background);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

void Paint(QWidget &widget, const QColor &background, const QColor &text)
{
    QPalette palette = widget.palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, background);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void PaintNote(QWidget &note)
{
    const QPalette system = QApplication::palette();
    const QColor background = system.color(QPalette::ButtonText);
    const QColor text = system.color(QPalette::HighlightedText);
    if (ContrastRatio(background, text) >= ReadableContrast)
        Paint(note, background, text);
    else
        Paint(note, Qt::black, Qt::white);
}

QCursor HandCursor()
{
    // The finger tip of the artwork.
    return QCursor(ReadPng(QStringLiteral(":/viveririr/hand.png")), 8, 1);
}
