#include "ui/planner/plan_printout.h"

#include "ui/planner/shared/display_units.h"

#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace {

// The plot's picture, sized for a page and drawn at twice its size so that
// it prints sharp.
constexpr QSize PlotOnPage(640, 360);
constexpr int Sharpness = 2;

QImage PlotImage(const PlotData &plot, const QFont &font)
{
    QImage image(PlotOnPage * Sharpness, QImage::Format_RGB32);
    image.setDevicePixelRatio(Sharpness);
    image.fill(Qt::white);
    QPalette colours;
    colours.setColor(QPalette::Text, Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    PaintPlot(painter, QRect(QPoint(0, 0), PlotOnPage), plot, colours);
    return image;
}

void AddLines(QTextCursor &cursor, const QStringList &lines)
{
    for (const QString &line : lines) {
        cursor.insertBlock();
        cursor.insertText(PlainText(line));
    }
}

} // namespace

QPageSize LocalPaper()
{
    const QLocale locale;
    const bool letter = locale.measurementSystem() == QLocale::ImperialUSSystem
        || locale.territory() == QLocale::Canada;
    return {letter ? QPageSize::Letter : QPageSize::A4};
}

void BuildPrintout(QTextDocument &document, const QStringList &heading, const std::vector<PrintedSection> &sections,
                   const QStringList &explanations)
{
    document.clear();
    QTextCursor cursor(&document);
    QTextCharFormat title;
    title.setFontPointSize(16);
    title.setFontWeight(QFont::Bold);
    QTextCharFormat sectionTitle;
    sectionTitle.setFontPointSize(13);
    sectionTitle.setFontWeight(QFont::Bold);
    const QTextCharFormat plain;

    cursor.setCharFormat(title);
    cursor.insertText(heading.value(0));
    cursor.setCharFormat(plain);
    AddLines(cursor, heading.mid(1));
    int number = 0;
    for (const PrintedSection &section : sections) {
        cursor.insertBlock();
        cursor.insertBlock();
        cursor.setCharFormat(sectionTitle);
        cursor.insertText(section.Title);
        cursor.setCharFormat(plain);
        AddLines(cursor, section.Lines);
        if (!section.HasPlot)
            continue;
        const QUrl name(QStringLiteral("plot%1.png").arg(++number));
        document.addResource(QTextDocument::ImageResource, name, PlotImage(section.Plot, document.defaultFont()));
        QTextImageFormat image;
        image.setName(name.toString());
        image.setWidth(PlotOnPage.width());
        image.setHeight(PlotOnPage.height());
        cursor.insertBlock();
        cursor.insertImage(image);
    }
    if (explanations.isEmpty())
        return;
    cursor.insertBlock();
    cursor.insertBlock();
    cursor.setCharFormat(sectionTitle);
    cursor.insertText(QStringLiteral("How this is computed"));
    cursor.setCharFormat(plain);
    AddLines(cursor, explanations);
}
