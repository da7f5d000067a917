/*
 * Presents the nozzle sizes to a list view without holding a copy. The model points at a vector
 * kept by its owner and builds each row's texts only when asked. SizeName gives the one name used
 * both for rows and for picks.
 */
#include "ui/planner/plan/nozzle_sizes_model.h"

NozzleSizesModel::NozzleSizesModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

// The reset brackets the pointer change, so views drop their old rows before the new vector is
// read.
void NozzleSizesModel::Show(const std::vector<NozzleSize> *sizes, const DisplayUnits &units)
{
    beginResetModel();
    m_sizes = sizes;
    m_units = units;
    endResetModel();
}

int NozzleSizesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_sizes ? 0 : static_cast<int>(m_sizes->size());
}

QVariant NozzleSizesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_sizes || index.row() >= rowCount())
        return {};
    const NozzleSize &size = (*m_sizes)[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return PlainText(SizeName(size, m_units));
    case Qt::ToolTipRole:
        return PlainText(RatingsText({size.RatingGph}, m_units) + QLatin1Char(' ') + RatingPressureText(m_units));
    default:
        return {};
    }
}

QString SizeName(const NozzleSize &size, const DisplayUnits &units)
{
    if (!size.Label.isEmpty())
        return size.Label;
    return RatingsText({size.RatingGph}, units) + QLatin1Char(' ') + RatingPressureText(units);
}
