#pragma once

#include "ui/planner/shared/display_units.h"
#include "setup/nozzle_sizes.h"

#include <QAbstractListModel>

#include <vector>

// The nozzle sizes as a list view shows them, each by its label or else by
// its rating in the units shown. Texts are made as the view asks for the rows
// it shows, so a list of thousands of sizes costs nothing to show.
class NozzleSizesModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit NozzleSizesModel(QObject *parent = nullptr);

    void Show(const std::vector<NozzleSize> *sizes, const DisplayUnits &units);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const std::vector<NozzleSize> *m_sizes = nullptr;
    DisplayUnits m_units;
};

// A size as the list and the picks name it.
QString SizeName(const NozzleSize &size, const DisplayUnits &units);
