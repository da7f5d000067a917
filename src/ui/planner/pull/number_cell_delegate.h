#pragma once

#include <QStyledItemDelegate>

// Paints a table's numbers so that a cell too narrow for one keeps its
// magnitude: the number in fewer digits ("3.72E+04") rather than cut from
// the right ("37200…"), and the whole number in the cell's tooltip. The
// model gives the short form under CompactTextRole.
class NumberCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int CompactTextRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    // The text the cell shows in `option`'s rectangle.
    static QString ShownText(const QStyleOptionViewItem &option, const QModelIndex &index);

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
