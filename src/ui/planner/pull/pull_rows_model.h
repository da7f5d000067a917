#pragma once

#include "ui/planner/shared/display_units.h"
#include "pull/pull_check.h"
#include "pull/pull_row.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The pull as a table: RPM and boost, which the user edits, then what the
// check found at each row (need, delivered, share of the need) and the time
// when a log gave one. Texts are made as the view asks for the rows it
// shows, so a log of 100,000 rows costs nothing to show; the rows that
// matter are in bold.
//
// Every change to the rows is kept in a journal, as the rows it took out
// and how many it put in, for the table to make undo steps of: a step costs
// the memory of its change, not of the table.
class PullRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // At `First`, `Inserted` rows took the place of `Removed` (with their
    // times, when the pull has any). `Whole` when the pull was replaced.
    struct RowsChange {
        std::size_t First = 0;
        std::vector<PullRow> Removed;
        std::vector<double> RemovedTimes;
        std::size_t Inserted = 0;
        bool Whole = false;
    };

    enum Column { RpmColumn, BoostColumn, NeedColumn, DeliveredColumn, CoverageColumn, TimeColumn };

    explicit PullRowsModel(QObject *parent = nullptr);

    const std::vector<PullRow> &Rows() const { return m_held->Rows; }
    // In seconds beside the rows (NaN where a row has none), or empty.
    const std::vector<double> &Times() const { return m_held->Times; }
    // The same, as they are now, for a thread of their own to read: a later
    // change leaves them as they were.
    std::shared_ptr<const std::vector<PullRow>> SharedRows() const;
    std::shared_ptr<const std::vector<double>> SharedTimes() const;
    // Changes whenever the rows do.
    std::uint64_t Revision() const { return m_revision; }

    // Shows another pull.
    void SetRows(std::vector<PullRow> rows, std::vector<double> times = {});
    // The user's changes: rows put in before `at`, and rows taken out.
    void InsertPullRows(int at, const std::vector<PullRow> &rows);
    void RemovePullRows(const std::vector<int> &rows);
    void SetUnits(const DisplayUnits &units);
    // The changes since the last call, in the order they were made.
    std::vector<RowsChange> TakeChanges();
    // Puts back the rows as they were before the changes.
    void Undo(std::vector<RowsChange> changes);
    // What the check found for the rows as they are; none clears it. Rows
    // that need at least `mattersFromGph` are the rows that matter.
    void SetCheck(std::shared_ptr<const PullCheck> check, double mattersFromGph);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    // The user changed the rows.
    void RowsEdited();
    // A cell's new text was not taken, and why.
    void EditRefused(const QString &message);

private:
    QString Text(int row, int column) const;
    std::optional<double> Shown(int row, int column) const;
    QString CompactText(int row, int column) const;
    QString EditText(int row, int column) const;
    const PullRowCheck *Checked(int row) const;
    void Changed();

    // Copied before a change while another thread reads them.
    void Detach();

    struct HeldRows {
        std::vector<PullRow> Rows;
        std::vector<double> Times;
    };
    std::shared_ptr<HeldRows> m_held;
    std::vector<RowsChange> m_journal;
    std::uint64_t m_revision = 0;
    DisplayUnits m_units;
    std::shared_ptr<const PullCheck> m_check;
    double m_mattersFromGph = 0;
};
