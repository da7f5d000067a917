#include "ui/planner/plan_printout.h"

#include "ui/planner/shared/display_units.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <variant>

namespace {

// The plot's picture, sized for a page and drawn at twice its size so that
// it prints sharp.
constexpr QSize PlotOnPage(640, 300);
constexpr int Sharpness = 2;
// Space above a section's heading.
constexpr double SectionGap = 16;
// A grid's rules and the room inside its cells; paragraphs start where the
// cells' text does.
constexpr double GridBorder = 0.5;
constexpr double CellPadding = 3;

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

// What each top-level block and table of the document is, kept in its
// format so that the pages can be checked on the document itself.
enum Tag {
    SectionTag = QTextFormat::UserProperty + 1, // the part's section, from 0 (the title's)
    KindTag,                                    // a PrintedPart::Kind
    ItemTag,                                    // the part's place in its section; -1 for the heading
    FirstRowTag,                                // a grid's first row among its section's rows
    ContinuedTag,                               // a heading repeated
};

using Kind = PrintedPart::Kind;

// A part of a section as it is printed.
struct Item {
    Kind What = Kind::Text;
    QString Text;
    PrintedBlock Grid;
    std::vector<bool> Marked; // beside Grid.Rows: printed in bold
    int Plot = -1;
};

struct Section {
    QString Title;
    bool IsTitle = false; // the document's own title
    std::vector<Item> Items;
};

// Where sections start a page, and where one taller than a page goes on
// on the next: before its item, at a grid's row.
struct Breaks {
    std::set<int> Before;
    std::set<std::tuple<int, int, int>> Continued;
};

void AddBlocks(std::vector<Item> &items, const QStringList &lines)
{
    for (PrintedBlock &block : PrintedBlocks(lines)) {
        if (block.IsGrid())
            items.push_back({Kind::Grid, {}, std::move(block), {}, -1});
        else
            items.push_back({Kind::Text, block.Paragraph, {}, {}, -1});
    }
}

std::vector<Section> Sections(const Printout &printout)
{
    std::vector<Section> sections;
    Section title{printout.Title, true, {}};
    AddBlocks(title.Items, printout.Heading);
    sections.push_back(std::move(title));
    int plot = 0;
    for (const PrintedSection &printed : printout.Sections) {
        Section section{printed.Title, false, {}};
        AddBlocks(section.Items, printed.Lines);
        if (printed.HasPlot)
            section.Items.push_back({Kind::Plot, {}, {}, {}, plot++});
        if (!printed.Rows.IsEmpty()) {
            section.Items.push_back({Kind::Text, printed.Rows.Note, {}, {}, -1});
            PrintedBlock grid{{}, printed.Rows.Header, printed.Rows.Rows};
            section.Items.push_back({Kind::Grid, {}, std::move(grid), printed.Rows.Marked, -1});
        }
        sections.push_back(std::move(section));
    }
    if (!printout.Explanations.isEmpty()) {
        // The explanations are prose, whatever colons they hold.
        Section explanations{QStringLiteral("How this is computed"), false, {}};
        for (const QString &line : printout.Explanations)
            if (!line.trimmed().isEmpty())
                explanations.Items.push_back({Kind::Text, line, {}, {}, -1});
        sections.push_back(std::move(explanations));
    }
    return sections;
}

template <typename Format>
void SetTag(Format &format, int section, Kind what, int item, int firstRow = 0, bool continued = false)
{
    format.setProperty(SectionTag, section);
    format.setProperty(KindTag, static_cast<int>(what));
    format.setProperty(ItemTag, item);
    format.setProperty(FirstRowTag, firstRow);
    format.setProperty(ContinuedTag, continued);
}

// Writes the sections into the document, breaking pages where told.
class Writer {
public:
    explicit Writer(QTextDocument &document)
        : m_cursor(&document)
    {
        m_sectionTitle.setFontPointSize(13);
        m_sectionTitle.setFontWeight(QFont::Bold);
        m_title.setFontPointSize(16);
        m_title.setFontWeight(QFont::Bold);
        m_bold.setFontWeight(QFont::Bold);
    }

    // In one edit, laid out once at its end rather than at every cell.
    void Write(const std::vector<Section> &sections, const Breaks &breaks)
    {
        m_cursor.beginEditBlock();
        for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
            const Section &section = sections[static_cast<std::size_t>(s)];
            Heading(s, section, breaks.Before.contains(s), false);
            for (int i = 0; i < static_cast<int>(section.Items.size()); ++i) {
                const Item &item = section.Items[static_cast<std::size_t>(i)];
                const int rows = item.What == Kind::Grid ? static_cast<int>(item.Grid.Rows.size()) : 1;
                int from = 0;
                while (from < rows) {
                    if (breaks.Continued.contains({s, i, from}))
                        Heading(s, section, true, true);
                    int to = from + 1;
                    while (to < rows && !breaks.Continued.contains({s, i, to}))
                        ++to;
                    Write(s, i, item, from, to);
                    from = to;
                }
            }
        }
        m_cursor.endEditBlock();
    }

private:
    void Heading(int s, const Section &section, bool newPage, bool continued)
    {
        QTextBlockFormat format;
        SetTag(format, s, Kind::Heading, -1, 0, continued);
        if (s > 0 && !newPage)
            format.setTopMargin(SectionGap);
        if (newPage)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        Block(format);
        m_cursor.insertText(continued ? QStringLiteral("%1, continued").arg(section.Title) : section.Title,
                            section.IsTitle ? m_title : m_sectionTitle);
    }

    void Write(int s, int i, const Item &item, int from, int to)
    {
        QTextBlockFormat format;
        SetTag(format, s, item.What, i);
        switch (item.What) {
        case Kind::Text:
            format.setLeftMargin(GridBorder + CellPadding);
            Block(format);
            m_cursor.insertText(PlainText(item.Text), m_plain);
            break;
        case Kind::Plot: {
            Block(format);
            QTextImageFormat image;
            image.setName(PlotName(item.Plot));
            image.setWidth(PlotOnPage.width());
            image.setHeight(PlotOnPage.height());
            m_cursor.insertImage(image);
            break;
        }
        case Kind::Grid:
            Grid(s, i, item, from, to);
            break;
        case Kind::Heading:
            break;
        }
    }

    // A grid as a ruled table across the page, its header on top; a row
    // with fewer cells than the grid has columns spans the rest.
    void Grid(int s, int i, const Item &item, int from, int to)
    {
        const PrintedBlock &grid = item.Grid;
        const int header = grid.Header.isEmpty() ? 0 : 1;
        int columns = static_cast<int>(grid.Header.size());
        for (const QStringList &row : grid.Rows)
            columns = std::max(columns, static_cast<int>(row.size()));
        QTextTableFormat format;
        SetTag(format, s, Kind::Grid, i, from);
        format.setBorder(GridBorder);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellPadding(CellPadding);
        format.setCellSpacing(0);
        format.setHeaderRowCount(header);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        // A grid of names and values gives the names room; one of figures
        // shares the page evenly.
        const double first = columns > 3 ? 100.0 / columns : 30;
        QList<QTextLength> widths{QTextLength(QTextLength::PercentageLength, first)};
        for (int column = 1; column < columns; ++column)
            widths << QTextLength(QTextLength::PercentageLength, (100 - first) / (columns - 1));
        format.setColumnWidthConstraints(widths);
        QTextTable *table = m_cursor.insertTable(header + to - from, columns, format);
        for (int column = 0; column < static_cast<int>(grid.Header.size()); ++column)
            table->cellAt(0, column).firstCursorPosition().insertText(grid.Header[column], m_bold);
        for (int row = from; row < to; ++row) {
            const QStringList &cells = grid.Rows[static_cast<std::size_t>(row)];
            const bool marked = static_cast<std::size_t>(row) < item.Marked.size() && item.Marked[static_cast<std::size_t>(row)];
            const int at = header + row - from;
            for (int column = 0; column < static_cast<int>(cells.size()); ++column)
                table->cellAt(at, column).firstCursorPosition().insertText(PlainText(cells[column]),
                                                                           marked ? m_bold : m_plain);
            if (cells.size() < columns)
                table->mergeCells(at, static_cast<int>(cells.size()) - 1, 1, columns - static_cast<int>(cells.size()) + 1);
        }
        m_cursor.movePosition(QTextCursor::End);
        m_cursor.setBlockFormat(QTextBlockFormat());
        m_fresh = true;
    }

    // The block to write in next: the empty one the document starts with
    // or a table left, else a new one.
    void Block(const QTextBlockFormat &format)
    {
        if (m_fresh)
            m_cursor.setBlockFormat(format);
        else
            m_cursor.insertBlock(format);
        m_fresh = false;
    }

    static QString PlotName(int plot) { return QStringLiteral("plot%1.png").arg(plot + 1); }

    QTextCursor m_cursor;
    bool m_fresh = true;
    QTextCharFormat m_plain;
    QTextCharFormat m_bold;
    QTextCharFormat m_title;
    QTextCharFormat m_sectionTitle;
};

// A laid-out part: a block, or one row of a grid.
struct Unit {
    int Section = 0;
    Kind What = Kind::Text;
    int Item = -1;
    int Row = 0;
    bool Continued = false;
    double Top = 0;
    double Bottom = 0;
};

template <typename Format>
Unit UnitOf(const Format &format, double top, double bottom)
{
    return {format.intProperty(SectionTag), static_cast<Kind>(format.intProperty(KindTag)), format.intProperty(ItemTag),
            format.intProperty(FirstRowTag), format.boolProperty(ContinuedTag), top, bottom};
}

// The document's parts in order; a grid as one unit a row when `rows`.
std::vector<Unit> LaidOutUnits(const QTextDocument &document, bool rows)
{
    std::vector<Unit> units;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
            const QTextTableFormat format = table->format();
            if (!format.hasProperty(SectionTag))
                continue;
            const QRectF frame = layout->frameBoundingRect(table);
            if (!rows) {
                units.push_back(UnitOf(format, frame.top(), frame.bottom()));
                continue;
            }
            const int header = format.headerRowCount();
            const auto rowTop = [&](int row) {
                return layout->blockBoundingRect(table->cellAt(row, 0).firstCursorPosition().block()).top();
            };
            for (int row = header; row < table->rows(); ++row) {
                Unit unit = UnitOf(format, row == header ? frame.top() : rowTop(row),
                                   row + 1 < table->rows() ? rowTop(row + 1) : frame.bottom());
                unit.Row += row - header;
                units.push_back(unit);
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.isValid() || !block.blockFormat().hasProperty(SectionTag))
            continue;
        const QRectF rect = layout->blockBoundingRect(block);
        units.push_back(UnitOf(block.blockFormat(), rect.top(), rect.bottom()));
    }
    return units;
}

int PageOf(double y, double pageHeight)
{
    return pageHeight > 0 ? static_cast<int>(std::floor(y / pageHeight)) : 0;
}

// The first place where a section does not keep together as it should, as
// the break that mends it; none when every section does.
std::optional<std::variant<int, std::tuple<int, int, int>>> NextBreak(const std::vector<Unit> &units,
                                                                        const Breaks &breaks, double pageHeight)
{
    int lastPage = -1; // of what came before the section
    std::size_t start = 0;
    while (start < units.size()) {
        const int s = units[start].Section;
        std::size_t end = start;
        while (end < units.size() && units[end].Section == s)
            ++end;
        const int first = PageOf(units[start].Top, pageHeight);
        const int last = PageOf(units[end - 1].Bottom - 0.5, pageHeight);
        if (first != last) {
            if (first == lastPage && !breaks.Before.contains(s))
                return s;
            int page = first;
            bool underHeading = true;
            for (std::size_t u = start + 1; u < end; ++u) {
                const Unit &unit = units[u];
                if (unit.What == Kind::Heading) {
                    page = PageOf(unit.Top, pageHeight);
                    underHeading = true;
                    continue;
                }
                // A part that starts on a later page, or runs onto one
                // though a page would hold it, goes on under the heading.
                const bool later = PageOf(unit.Top, pageHeight) > page;
                const bool runsOn = PageOf(unit.Bottom - 0.5, pageHeight) > PageOf(unit.Top, pageHeight)
                    && unit.Bottom - unit.Top < pageHeight;
                if ((later || runsOn) && !underHeading)
                    return std::tuple{s, unit.Item, unit.Row};
                page = std::max(page, PageOf(unit.Bottom - 0.5, pageHeight));
                underHeading = false;
            }
        }
        lastPage = last;
        start = end;
    }
    return std::nullopt;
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

void BuildPrintout(QTextDocument &document, const Printout &printout, QSizeF page)
{
    const std::vector<Section> sections = Sections(printout);
    std::vector<QImage> plots;
    for (const PrintedSection &section : printout.Sections)
        if (section.HasPlot)
            plots.push_back(PlotImage(section.Plot, document.defaultFont()));
    document.setPageSize(page);
    Breaks breaks;
    // Each round mends one place and never undoes one, so the rounds are
    // bounded by the places there are; the bound only guards against a
    // layout that would not settle.
    std::size_t places = 2 * sections.size();
    for (const Section &section : sections)
        for (const Item &item : section.Items)
            places += item.What == Kind::Grid ? item.Grid.Rows.size() : 1;
    for (std::size_t round = 0; round <= places; ++round) {
        document.clear();
        for (std::size_t plot = 0; plot < plots.size(); ++plot)
            document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("plot%1.png").arg(plot + 1)),
                                 plots[plot]);
        Writer(document).Write(sections, breaks);
        const auto next = NextBreak(LaidOutUnits(document, true), breaks, page.height());
        if (!next)
            return;
        if (const int *section = std::get_if<int>(&*next))
            breaks.Before.insert(*section);
        else
            breaks.Continued.insert(std::get<std::tuple<int, int, int>>(*next));
    }
}

std::vector<PrintedPart> PrintedParts(const QTextDocument &document)
{
    const double pageHeight = document.pageSize().height();
    std::vector<PrintedPart> parts;
    for (const Unit &unit : LaidOutUnits(document, false))
        parts.push_back({unit.Section - 1, unit.What, unit.Continued, PageOf(unit.Top, pageHeight),
                         PageOf(unit.Bottom - 0.5, pageHeight), unit.Top, unit.Bottom});
    return parts;
}
