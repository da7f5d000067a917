#include "ui/planner/plan_printout.h"

#include "ui/planner/shared/display_units.h"

#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <utility>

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

// Text before ": " longer than this is a sentence, not a row's name.
constexpr qsizetype LongestName = 48;

std::optional<std::pair<QString, QString>> NameAndValue(const QString &line)
{
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    if (colon <= 0 || colon > LongestName)
        return std::nullopt;
    return std::pair{line.left(colon), line.mid(colon + 2)};
}

// Gives the grid's row `name` its Before value; false when no row has it.
bool AddBefore(PrintedBlock &grid, const QString &name, const QString &value)
{
    const auto row = std::find_if(grid.Rows.begin(), grid.Rows.end(), [&](const QStringList &cells) {
        return cells.front().compare(name, Qt::CaseInsensitive) == 0;
    });
    if (row == grid.Rows.end())
        return false;
    row->resize(3);
    (*row)[2] = value;
    grid.Header = {QString(), QStringLiteral("Now"), QStringLiteral("Before")};
    return true;
}

void AddParagraph(QTextCursor &cursor, const QString &text)
{
    cursor.insertBlock();
    cursor.insertText(PlainText(text));
}

// A grid as a ruled table across the page; a row with fewer cells than the
// grid has columns spans the rest.
void AddGrid(QTextCursor &cursor, const PrintedBlock &grid)
{
    const int header = grid.Header.isEmpty() ? 0 : 1;
    int columns = static_cast<int>(grid.Header.size());
    for (const QStringList &row : grid.Rows)
        columns = std::max(columns, static_cast<int>(row.size()));
    QTextTableFormat format;
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    format.setHeaderRowCount(header);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> widths{QTextLength(QTextLength::PercentageLength, 30)};
    for (int column = 1; column < columns; ++column)
        widths << QTextLength(QTextLength::PercentageLength, 70.0 / (columns - 1));
    format.setColumnWidthConstraints(widths);
    cursor.insertBlock();
    QTextTable *table = cursor.insertTable(header + static_cast<int>(grid.Rows.size()), columns, format);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int column = 0; column < static_cast<int>(grid.Header.size()); ++column)
        table->cellAt(0, column).firstCursorPosition().insertText(grid.Header[column], bold);
    for (int row = 0; row < static_cast<int>(grid.Rows.size()); ++row) {
        const QStringList &cells = grid.Rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(cells.size()); ++column)
            table->cellAt(header + row, column).firstCursorPosition().insertText(PlainText(cells[column]));
        if (cells.size() < columns)
            table->mergeCells(header + row, static_cast<int>(cells.size()) - 1, 1,
                              columns - static_cast<int>(cells.size()) + 1);
    }
    cursor.movePosition(QTextCursor::End);
}

void AddBlocks(QTextCursor &cursor, const QStringList &lines)
{
    for (const PrintedBlock &block : PrintedBlocks(lines)) {
        if (block.IsGrid())
            AddGrid(cursor, block);
        else
            AddParagraph(cursor, block.Paragraph);
    }
}

} // namespace

std::vector<PrintedBlock> PrintedBlocks(const QStringList &lines)
{
    static const QString before = QStringLiteral("Before, ");
    std::vector<PrintedBlock> blocks;
    for (const QString &line : lines) {
        const auto named = NameAndValue(line);
        if (!named) {
            if (!line.trimmed().isEmpty())
                blocks.push_back({line, {}, {}});
            continue;
        }
        if (blocks.empty() || !blocks.back().IsGrid())
            blocks.emplace_back();
        PrintedBlock &grid = blocks.back();
        if (named->first.startsWith(before) && AddBefore(grid, named->first.mid(before.size()), named->second))
            continue;
        grid.Rows.push_back({named->first, named->second});
    }
    return blocks;
}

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
    AddBlocks(cursor, heading.mid(1));
    int number = 0;
    for (const PrintedSection &section : sections) {
        cursor.insertBlock();
        cursor.insertBlock();
        cursor.setCharFormat(sectionTitle);
        cursor.insertText(section.Title);
        cursor.setCharFormat(plain);
        AddBlocks(cursor, section.Lines);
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
    // The explanations are prose, whatever colons they hold.
    for (const QString &line : explanations)
        AddParagraph(cursor, line);
}
