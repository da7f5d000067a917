/*
 * Prepares paper for a printout and prints it page by page. LocalPaper picks Letter or A4 from the
 * default locale; UsePaper widens the margins to at least 15 mm, ties the document's layout to the
 * device and returns the body size with two lines kept free for a footer. PrintPages cuts the
 * document into slices of document.pageSize() and draws each on its own page under a footer, so it
 * expects the document laid out at the size UsePaper returned.
 */
#include "ui/planner/printout_paper.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace {

// The least margins a page gets.
constexpr double PaperMarginMm = 15;

} // namespace

QPageSize LocalPaper()
{
    const QLocale locale;
    // Letter for a US measurement system or for Canada; A4 everywhere else.
    const bool letter = locale.measurementSystem() == QLocale::ImperialUSSystem
        || locale.territory() == QLocale::Canada;
    return {letter ? QPageSize::Letter : QPageSize::A4};
}

QSizeF UsePaper(QTextDocument &document, QPagedPaintDevice &paper)
{
    const QMarginsF margins = paper.pageLayout().margins(QPageLayout::Millimeter);
    // Each margin keeps the device's value where that is wider than 15 mm.
    paper.setPageMargins(QMarginsF(std::max(margins.left(), PaperMarginMm), std::max(margins.top(), PaperMarginMm),
                                   std::max(margins.right(), PaperMarginMm), std::max(margins.bottom(), PaperMarginMm)),
                         QPageLayout::Millimeter);
    // The layout then measures text at the printer's resolution, so the printed lines break where
    // they were laid out.
    document.documentLayout()->setPaintDevice(&paper);
    const QRect body = paper.pageLayout().paintRectPixels(paper.logicalDpiY());
    // Two lines of the default font at the paper's resolution: with 50-pixel lines, a 3000-pixel
    // body leaves 2900 for the document.
    const double foot = 2 * QFontMetricsF(document.defaultFont(), &paper).height();
    return {double(body.width()), body.height() - foot};
}

void PrintPages(const QTextDocument &document, QPagedPaintDevice &paper, const QString &title)
{
    QPainter painter(&paper);
    // A painter that could not start, as when the file cannot be opened, draws nothing.
    if (!painter.isActive())
        return;
    const QSizeF page = document.pageSize();
    const int pages = document.pageCount();
    const QFont font(document.defaultFont(), &paper);
    for (int number = 0; number < pages; ++number) {
        if (number > 0)
            paper.newPage();
        // Page n is the slice of the document from n times the page height down.
        const QRectF view(0, number * page.height(), page.width(), page.height());
        painter.save();
        // Shifting up brings the slice to the top of the sheet; the clip keeps lines of the next
        // page from showing.
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Black text whatever the palette, for dark on white.
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The footer is the strip between the body and the bottom of the paper, with "title, page
        // 2 of 3" set at its bottom right.
        const QRectF foot(0, page.height(), page.width(), paper.height() - page.height());
        painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("%1, page %2 of %3").arg(title).arg(number + 1).arg(pages));
    }
}
