/*
 * Holds a pull's rows, and their times when there are any, as a table model. RPM and boost can be
 * edited, while need, delivered and coverage are read from a check. Rows and times live in one
 * shared HeldRows block that SharedRows and SharedTimes hand out as aliasing pointers. Each write
 * calls Detach first, so a reader of the old block keeps it unchanged. Each change appends a
 * RowsChange to m_journal, which TakeChanges hands out and Undo plays back in reverse. Each change
 * drops the check and bumps m_revision.
 */
#include "ui/planner/pull/pull_rows_model.h"

#include "calc/number_text.h"
#include "ui/planner/pull/number_cell_delegate.h"
#include "ui/planner/shared/number_field.h"
#include "plan/nozzle_plan.h"
#include "ui/planner/pull/pull_limits.h"

#include <QColor>
#include <QFont>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr int TimeDecimals = 2;
constexpr int EditDigits = 10;
// A refused entry is quoted up to this many characters.
constexpr qsizetype QuotedLength = 20;
// A row without a time holds NaN. The table shows it as NoValue and the plot leaves it out.
constexpr double NoTime = std::numeric_limits<double>::quiet_NaN();
const QString NoValue = QStringLiteral("—");

} // namespace

// m_held is never null. It starts as an empty block.
PullRowsModel::PullRowsModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_held(std::make_shared<HeldRows>())
{
}

// The aliasing pointer owns the whole block but points at its rows. That keeps the block alive and
// raises its use count, which is what Detach looks at.
std::shared_ptr<const std::vector<PullRow>> PullRowsModel::SharedRows() const
{
    return {m_held, &m_held->Rows};
}

std::shared_ptr<const std::vector<double>> PullRowsModel::SharedTimes() const
{
    return {m_held, &m_held->Times};
}

// A block no one else holds is changed in place. Otherwise the model moves to a copy and leaves
// the old block to its readers.
void PullRowsModel::Detach()
{
    // A check off the window's thread may still be reading them.
    if (m_held.use_count() > 1)
        m_held = std::make_shared<HeldRows>(*m_held);
}

void PullRowsModel::SetRows(std::vector<PullRow> rows, std::vector<double> times)
{
    beginResetModel();
    const std::size_t inserted = rows.size();
    // Detach comes before the old rows are moved out, so a reader's vectors are not emptied. The
    // change is journalled as Whole, holding all old rows and times, and Undo puts them back
    // wholesale.
    Detach();
    m_journal.push_back({0, std::move(m_held->Rows), std::move(m_held->Times), inserted, true});
    m_held->Rows = std::move(rows);
    m_held->Times = std::move(times);
    // Times are kept only when given, then padded with NaN or cut to the row count. For example,
    // five rows with three times get two NaN.
    m_held->Times.resize(m_held->Times.empty() ? 0 : m_held->Rows.size(), NoTime);
    // The check is reset here rather than through Changed, so SetRows emits no RowsEdited.
    m_check.reset();
    ++m_revision;
    endResetModel();
}

void PullRowsModel::InsertPullRows(int at, const std::vector<PullRow> &rows)
{
    if (rows.empty())
        return;
    // Out-of-range places are clamped to the ends: -3 inserts at the top.
    at = std::clamp(at, 0, rowCount());
    Detach();
    // Nothing is removed, so Undo just erases the inserted rows.
    m_journal.push_back({static_cast<std::size_t>(at), {}, {}, rows.size(), false});
    beginInsertRows({}, at, at + static_cast<int>(rows.size()) - 1);
    m_held->Rows.insert(m_held->Rows.begin() + at, rows.begin(), rows.end());
    if (!m_held->Times.empty())
        m_held->Times.insert(m_held->Times.begin() + at, rows.size(), NoTime);
    endInsertRows();
    Changed();
}

void PullRowsModel::RemovePullRows(const std::vector<int> &rows)
{
    // Out-of-range and repeated indices are ignored. With nothing valid, nothing is journalled or
    // changed.
    std::vector<bool> gone(m_held->Rows.size(), false);
    for (const int row : rows)
        if (row >= 0 && row < rowCount())
            gone[static_cast<std::size_t>(row)] = true;
    if (std::ranges::find(gone, true) == gone.end())
        return;
    // Each run of rows taken out, the last first, so that each keeps its
    // place when the runs are put back in the opposite order.
    for (std::size_t end = m_held->Rows.size(); end > 0;) {
        if (!gone[end - 1]) {
            --end;
            continue;
        }
        std::size_t first = end;
        while (first > 0 && gone[first - 1])
            --first;
        RowsChange run{first, {m_held->Rows.begin() + static_cast<std::ptrdiff_t>(first),
                               m_held->Rows.begin() + static_cast<std::ptrdiff_t>(end)}, {}, 0, false};
        if (!m_held->Times.empty())
            run.RemovedTimes.assign(m_held->Times.begin() + static_cast<std::ptrdiff_t>(first),
                                    m_held->Times.begin() + static_cast<std::ptrdiff_t>(end));
        m_journal.push_back(std::move(run));
        end = first;
    }
    // One reset, whatever the selection: removing row by row would cost a
    // signal per range.
    beginResetModel();
    Detach();
    std::size_t kept = 0;
    // Compacts the kept rows in place, in their order.
    for (std::size_t row = 0; row < m_held->Rows.size(); ++row) {
        if (gone[row])
            continue;
        m_held->Rows[kept] = m_held->Rows[row];
        if (!m_held->Times.empty())
            m_held->Times[kept] = m_held->Times[row];
        ++kept;
    }
    m_held->Rows.resize(kept);
    if (!m_held->Times.empty())
        m_held->Times.resize(kept);
    endResetModel();
    Changed();
}

// Hands over the changes since the last call and starts an empty journal.
std::vector<PullRowsModel::RowsChange> PullRowsModel::TakeChanges()
{
    return std::exchange(m_journal, {});
}

// Each change erases the rows it inserted and puts back the rows it removed, the last change
// first. Undo itself is not journalled, and it emits no RowsEdited.
void PullRowsModel::Undo(std::vector<RowsChange> changes)
{
    beginResetModel();
    Detach();
    // The last change first.
    for (std::size_t i = changes.size(); i-- > 0;) {
        RowsChange &change = changes[i];
        if (change.Whole) {
            m_held->Rows = std::move(change.Removed);
            // Restores the times as they were, including having none.
            m_held->Times = std::move(change.RemovedTimes);
            continue;
        }
        const auto first = static_cast<std::ptrdiff_t>(change.First);
        const auto inserted = static_cast<std::ptrdiff_t>(change.Inserted);
        m_held->Rows.erase(m_held->Rows.begin() + first, m_held->Rows.begin() + first + inserted);
        m_held->Rows.insert(m_held->Rows.begin() + first, change.Removed.begin(), change.Removed.end());
        if (!m_held->Times.empty()) {
            m_held->Times.erase(m_held->Times.begin() + first, m_held->Times.begin() + first + inserted);
            // A change can hold no times for its rows, so NaN padding keeps times one per row.
            if (change.RemovedTimes.size() == change.Removed.size())
                m_held->Times.insert(m_held->Times.begin() + first, change.RemovedTimes.begin(), change.RemovedTimes.end());
            else
                m_held->Times.insert(m_held->Times.begin() + first, change.Removed.size(), NoTime);
        }
    }
    m_check.reset();
    ++m_revision;
    m_journal.clear();
    endResetModel();
}

// For the model's own edits: the check no longer lines up, so it is dropped and listeners are
// told.
void PullRowsModel::Changed()
{
    m_check.reset();
    ++m_revision;
    emit RowsEdited();
}

void PullRowsModel::SetUnits(const DisplayUnits &units)
{
    m_units = units;
    // Headers carry unit names, and every cell's text depends on the units.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void PullRowsModel::SetCheck(std::shared_ptr<const PullCheck> check, double mattersFromGph)
{
    // A check whose row count differs from the model's is dropped, so Checked can index it by row.
    if (check && check->Rows.size() != m_held->Rows.size())
        check.reset();
    m_check = std::move(check);
    m_mattersFromGph = mattersFromGph;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int PullRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_held->Rows.size());
}

int PullRowsModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The time column exists only when there are times. Without them the count stops short of
    // TimeColumn.
    return m_held->Times.empty() ? TimeColumn : TimeColumn + 1;
}

const PullRowCheck *PullRowsModel::Checked(int row) const
{
    // Without a check this returns null, and the check's columns show empty.
    return m_check ? &m_check->Rows[static_cast<std::size_t>(row)] : nullptr;
}

// The figure a cell shows, in the display's units; none for an empty cell.
std::optional<double> PullRowsModel::Shown(int row, int column) const
{
    const PullRow &pull = m_held->Rows[static_cast<std::size_t>(row)];
    const PullRowCheck *checked = Checked(row);
    switch (column) {
    case RpmColumn:
        return pull.Rpm;
    case BoostColumn:
        return PressureFromPsi(pull.BoostPsi, m_units.Pressure);
    case NeedColumn:
        return checked ? std::optional(FlowFromGph(checked->NeedGph, m_units.Flow)) : std::nullopt;
    case DeliveredColumn:
        return checked ? std::optional(FlowFromGph(checked->DeliveredGph, m_units.Flow)) : std::nullopt;
    case CoverageColumn:
        return checked ? checked->CoveragePercent : std::nullopt;
    case TimeColumn:
        return m_held->Times[static_cast<std::size_t>(row)];
    default:
        return std::nullopt;
    }
}

// Up to three significant digits with no group separator: 0.456 stays "0.456", and 1234.5 becomes
// "1.23e+03". Missing or non-finite values give an empty string.
QString PullRowsModel::CompactText(int row, int column) const
{
    const std::optional<double> value = Shown(row, column);
    if (!value || !std::isfinite(*value))
        return {};
    QLocale plain = m_units.Locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(*value, 'g', 3);
}

QString PullRowsModel::Text(int row, int column) const
{
    const PullRow &pull = m_held->Rows[static_cast<std::size_t>(row)];
    const QLocale &locale = m_units.Locale;
    const PullRowCheck *checked = Checked(row);
    const int flowDecimals = FlowBoxDecimals(m_units.Flow);
    switch (column) {
    case RpmColumn:
        return NumberText(pull.Rpm, 1, locale, true);
    case BoostColumn:
        // A column's numbers share their decimals: "0.0", "2.3", "10.0".
        return NumberText(PressureFromPsi(pull.BoostPsi, m_units.Pressure), PressureBoxDecimals(m_units.Pressure),
                          locale);
    case NeedColumn:
        return checked ? NumberText(FlowFromGph(checked->NeedGph, m_units.Flow), flowDecimals, locale) : QString();
    case DeliveredColumn:
        return checked ? NumberText(FlowFromGph(checked->DeliveredGph, m_units.Flow), flowDecimals, locale)
                       : QString();
    case CoverageColumn:
        if (!checked)
            return {};
        // A checked row without a coverage figure shows a dash.
        if (!checked->CoveragePercent)
            return NoValue;
        // Beyond a double, as with nozzles of absurd size: "none", as the tool says.
        return std::isfinite(*checked->CoveragePercent) ? NumberText(*checked->CoveragePercent, 1, locale)
                                                        : NoPercent;
    case TimeColumn: {
        const double time = m_held->Times[static_cast<std::size_t>(row)];
        return std::isfinite(time) ? NumberText(time, TimeDecimals, locale) : NoValue;
    }
    default:
        return {};
    }
}

QString PullRowsModel::EditText(int row, int column) const
{
    const PullRow &pull = m_held->Rows[static_cast<std::size_t>(row)];
    // Gives the full value for editing. setData also compares against it to spot an unchanged
    // entry.
    if (column == RpmColumn)
        return BoxText(pull.Rpm, m_units.Locale, EditDigits);
    return BoxText(PressureFromPsi(pull.BoostPsi, m_units.Pressure), m_units.Locale, EditDigits);
}

QVariant PullRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return Text(row, column);
    case Qt::EditRole:
        // Only RPM and boost have edit text, as the first two columns.
        return column <= BoostColumn ? QVariant(EditText(row, column)) : QVariant();
    case NumberCellDelegate::CompactTextRole:
        return CompactText(row, column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole: {
        const PullRowCheck *checked = Checked(row);
        // Rows that matter are bold, by the same test the plot's dots use. A NaN need fails !(>=),
        // so its row is not bold.
        if (!checked || !(checked->NeedGph >= m_mattersFromGph))
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::BackgroundRole: {
        // A row spraying more of the fuel flow than the usual band, as the
        // Plan tab flags the plan's share: a warm tint that reads on light
        // and dark tables alike.
        const PullRowCheck *checked = Checked(row);
        // Only the delivered cell is tinted.
        if (column != DeliveredColumn || !checked || !checked->FuelSharePercent
            || !(*checked->FuelSharePercent > FuelShareBandHighPercent))
            return {};
        return QColor(0xf9, 0x73, 0x16, 70);
    }
    case Qt::ToolTipRole: {
        const PullRowCheck *checked = Checked(row);
        if (column != DeliveredColumn || !checked)
            return {};
        QStringList parts;
        // Duty is held as a fraction and shown as a percent.
        if (checked->Duty)
            parts << QStringLiteral("valve duty %1").arg(PlainText(PercentText(100 * *checked->Duty, m_units)));
        if (checked->FuelSharePercent)
            parts << QStringLiteral("%1 of the fuel flow%2")
                         .arg(PlainText(PercentText(*checked->FuelSharePercent, m_units)),
                              *checked->FuelSharePercent > FuelShareBandHighPercent
                                  ? QStringLiteral(", above the usual 10–25 %")
                                  : QString());
        return parts.join(QStringLiteral("; "));
    }
    default:
        return {};
    }
}

QVariant PullRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString flow = FlowUnitName(m_units.Flow);
    switch (section) {
    case RpmColumn:
        return QStringLiteral("RPM");
    case BoostColumn:
        return QStringLiteral("Boost\n(%1)").arg(PressureUnitName(m_units.Pressure));
    case NeedColumn:
        return QStringLiteral("Need\n(%1)").arg(flow);
    case DeliveredColumn:
        return QStringLiteral("Delivered\n(%1)").arg(flow);
    case CoverageColumn:
        return QStringLiteral("Of the\nneed (%)");
    case TimeColumn:
        return QStringLiteral("Time\n(s)");
    default:
        return {};
    }
}

Qt::ItemFlags PullRowsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only RPM and boost are editable.
    if (index.isValid() && index.column() <= BoostColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool PullRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() > BoostColumn || index.row() >= rowCount())
        return false;
    const int row = index.row();
    const int column = index.column();
    const QString text = value.toString().trimmed();
    // An unchanged entry is accepted without a journal entry or any signal.
    if (text == EditText(row, column))
        return true;
    const QString name = column == RpmColumn ? QStringLiteral("RPM") : QStringLiteral("boost");
    // What was typed, quoted by its start when long: the message stays a line.
    const QString quoted = text.size() > QuotedLength ? text.left(QuotedLength) + QChar(0x2026) : text;
    const auto refuse = [&](const QString &why) {
        // Rows are numbered from 1 in the message: "Row 3 keeps its boost: …".
        emit EditRefused(QStringLiteral("Row %1 keeps its %2: %3.").arg(row + 1).arg(name, why));
        return false;
    };
    if (!IsNumber(text, m_units.Locale)) {
        // A hint, when there is one, is added in brackets.
        const QString hint = DecimalSeparatorHint(text);
        return refuse(QStringLiteral("\"%1\" is not a number").arg(quoted)
                      + (hint.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(hint)));
    }
    const double number = ToDouble(text, m_units.Locale);
    // Text that reads as a number but overflows a double is refused here.
    if (!std::isfinite(number))
        return refuse(QStringLiteral("\"%1\" is too large").arg(quoted));
    // Detach comes before the reference is taken, so the reference points into the block the model
    // keeps.
    Detach();
    PullRow &pull = m_held->Rows[static_cast<std::size_t>(row)];
    // The old row and time are recorded with one row inserted, so Undo swaps the edited row back.
    // The entry is journalled only if the edit passes the limits.
    RowsChange edit{static_cast<std::size_t>(row), {pull}, {}, 1, false};
    if (!m_held->Times.empty())
        edit.RemovedTimes = {m_held->Times[static_cast<std::size_t>(row)]};
    if (column == RpmColumn) {
        if (const QString beyond = RpmBeyondAnEngine(number, m_units); !beyond.isEmpty())
            return refuse(QStringLiteral("it must not be ") + beyond);
        pull.Rpm = number;
    } else {
        // Boost is checked in psi, after conversion from the unit shown.
        const double psi = PressureToPsi(number, m_units.Pressure);
        if (const QString beyond = BoostBeyondAnEngine(psi, m_units); !beyond.isEmpty())
            return refuse(QStringLiteral("it must not be ") + beyond);
        pull.BoostPsi = psi;
    }
    m_journal.push_back(std::move(edit));
    // Signals the edited cell, then Changed drops the check and emits RowsEdited.
    emit dataChanged(index, index);
    Changed();
    return true;
}
