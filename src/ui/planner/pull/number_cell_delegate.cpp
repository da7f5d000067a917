/*
 * Chooses, for each number cell, between the model's full text and its compact form by whether the
 * full text fits the cell's width. ShownText serves both painting, through initStyleOption, and
 * tooltips, so a cell carries the whole number in its tooltip exactly when it shows the compact
 * form.
 */
#include "ui/planner/pull/number_cell_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace {

bool Fits(const QStyleOptionViewItem &option, const QString &text)
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    // The room left for text is the cell's width less the style's focus-frame margin plus one
    // pixel on each side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return option.fontMetrics.horizontalAdvance(text) <= option.rect.width() - 2 * margin;
}

} // namespace

QString NumberCellDelegate::ShownText(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    QString text = index.data(Qt::DisplayRole).toString();
    // A rectangle of no width yet keeps the full text.
    if (option.rect.width() <= 0 || Fits(option, text))
        return text;
    QString compact = index.data(CompactTextRole).toString();
    // Without a compact form the full text is shown and the style cuts it as usual.
    return compact.isEmpty() ? text : compact;
}

void NumberCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = ShownText(*option, index);
}

bool NumberCellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    const QString whole = index.data(Qt::DisplayRole).toString();
    // Tooltips of cells showing their full text go to the base delegate unchanged.
    if (event->type() != QEvent::ToolTip || ShownText(option, index) == whole)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString tip = index.data(Qt::ToolTipRole).toString();
    // The model's own tooltip follows the whole number, as in "37200: tip".
    QToolTip::showText(event->globalPos(), tip.isEmpty() ? whole : whole + QStringLiteral(": ") + tip, view);
    return true;
}
