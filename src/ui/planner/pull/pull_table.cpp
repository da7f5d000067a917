/*
 * Gives the pull's table its spreadsheet manner. The constructor sets extended selection of single
 * cells, editing on any key, fixed row heights, stretched columns and a number delegate. While no
 * cell is being edited, key presses for Paste, Delete and Insert leave as signals for whatever
 * owns the rows, and Copy is answered here from the model. Drags and drops are accepted only when
 * DroppedFile finds a local file among their URLs, whose path then leaves as FileDropped.
 */
#include "ui/planner/pull/pull_table.h"

#include "ui/planner/pull/number_cell_delegate.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

PullTable::PullTable(QWidget *parent)
    : QTableView(parent)
{
    // Tab is left to the window's focus chain, so it moves focus out of the table rather than from
    // cell to cell.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A column's least width is the heading "Delivered" plus the header's margin on each side and
    // 4 pixels. minimumSizeHint builds the table's least width from this figure.
    horizontalHeader()->setMinimumSectionSize(horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Delivered"))
                                              + 2 * horizontalHeader()->style()->pixelMetric(QStyle::PM_HeaderMargin) + 4);
    horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setItemDelegate(new NumberCellDelegate(this));
}

std::vector<int> PullTable::SelectedRows() const
{
    std::vector<int> rows;
    if (!selectionModel())
        return rows;
    // Cells picked in several columns of one row give that row once for each range. The sort and
    // unique below leave each row once, in rising order.
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QSize PullTable::minimumSizeHint() const
{
    const QSize least = QTableView::minimumSizeHint();
    if (!model())
        return least;
    // The least width is the row numbers, every column at its least width, a vertical scroll bar
    // and the frame on both sides. The height is left to QTableView.
    const int width = verticalHeader()->sizeHint().width()
        + model()->columnCount() * horizontalHeader()->minimumSectionSize() + verticalScrollBar()->sizeHint().width()
        + 2 * frameWidth();
    return {std::max(least.width(), width), least.height()};
}

void PullTable::keyPressEvent(QKeyEvent *event)
{
    // While a cell is being edited, these keys go to its editor, so Ctrl+V, Ctrl+C and Delete act
    // on the text in the cell.
    if (state() != QAbstractItemView::EditingState) {
        // `return emit` sends the signal and leaves, so these keys never reach QTableView's own
        // handling.
        if (event->matches(QKeySequence::Paste))
            return emit PasteRequested();
        if (event->matches(QKeySequence::Copy))
            return CopySelectedRows();
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier)
            return emit RemoveRequested();
        if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier)
            return emit AddRequested();
    }
    QTableView::keyPressEvent(event);
}

void PullTable::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // Focus arriving with no current cell is given the first one, so the arrows and typing work at
    // once.
    if (model() && model()->rowCount() > 0 && !currentIndex().isValid())
        setCurrentIndex(model()->index(0, 0));
}

// The rows selected as tab-separated text under a header, as spreadsheets
// paste them; the planner reads it back.
void PullTable::CopySelectedRows() const
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty() || !model())
        return;
    QStringList lines;
    QStringList header;
    for (int column = 0; column < model()->columnCount(); ++column)
        header << model()->headerData(column, Qt::Horizontal).toString().replace(QLatin1Char('\n'), QLatin1Char(' '));
    lines << header.join(QLatin1Char('\t'));
    for (const int row : rows) {
        QStringList cells;
        for (int column = 0; column < model()->columnCount(); ++column) {
            const QModelIndex cell = model()->index(row, column);
            // The edit role's value is used where the model gives one, else the text shown.
            const QVariant edit = model()->data(cell, Qt::EditRole);
            cells << (edit.isValid() ? edit : model()->data(cell, Qt::DisplayRole)).toString();
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    // A newline ends the last row as well as the others.
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void PullTable::dragEnterEvent(QDragEnterEvent *event)
{
    // Without a local file among the URLs the drag is ignored, so the cursor shows that no drop is
    // possible.
    if (DroppedFile(event->mimeData()).isEmpty())
        return event->ignore();
    event->acceptProposedAction();
}

void PullTable::dragMoveEvent(QDragMoveEvent *event)
{
    if (DroppedFile(event->mimeData()).isEmpty())
        return event->ignore();
    event->acceptProposedAction();
}

void PullTable::dropEvent(QDropEvent *event)
{
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty())
        return event->ignore();
    event->acceptProposedAction();
    emit FileDropped(path);
}

QString DroppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    // The first local file wins; any others dragged with it are passed over.
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}
