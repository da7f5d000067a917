/*
 * Holds the pull's rows and where they came from: the assumed typical pull, the user's own rows,
 * or a log read off the window's thread by LogReader. Fill and Gather move that source between the
 * settings and the panel. The user's edits, pastes and reads change the model, whose changes
 * TakeChanges hands over; Record keeps them as an undo step together with the panel's state from
 * before (source, log, summary, read line). m_quiet stops the model's edit signal from counting as
 * the user's edit while the panel replaces rows itself. m_settling keeps IsReading true from a
 * read's end until its signals have been sent.
 */
#include "ui/planner/pull/pull_table_panel.h"

#include "ui/access_keys.h"

#include "ui/planner/shared/calm_combo_box.h"
#include "ui/planner/pull/column_combo_box.h"
#include "ui/planner/pull/log_reader.h"
#include "ui/planner/pull/pasted_rows.h"
#include "ui/planner/planner_dialogs.h"
#include "pull/typical_pull.h"
#include "ui/planner/pull/pull_rows_model.h"
#include "ui/planner/pull/pull_table.h"
#include "ui/planner/pull/pull_text.h"
#include "ui/planner/shared/text_label.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A read that takes longer than this shows its progress.
constexpr int ProgressAfterMs = 100;
// The bar's range: the reader's progress times this figure, so a progress of 0.25 shows as 250.
constexpr int ProgressSteps = 1000;

// Adds a full stop unless the message already ends with one, so the sentences appended after it
// read on.
QString WithFullStop(QString message)
{
    if (!message.endsWith(QLatin1Char('.')))
        message += QLatin1Char('.');
    return message;
}

// Puts the caption in the given column and the field after it, across span columns. The buddy ties
// the caption to its field.
QLabel *Captioned(QGridLayout &grid, int row, int column, int span, const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption);
    label->setBuddy(field);
    grid.addWidget(label, row, column);
    grid.addWidget(field, row, column + 1, 1, span);
    return label;
}

// Undo holds this many steps of the table's changes.
constexpr std::size_t TableUndoSteps = 20;

// A unit the boost column may be in, as the Unit list says it: "kPa,
// absolute", "psi, with inHg below zero".
QString UnitWords(const PressureReading &reading)
{
    // This unit is said in full words rather than by its short name.
    if (reading.Unit == LogPressureUnit::PsiInHg)
        return QStringLiteral("psi, with inHg below zero");
    const std::string_view name = PressureUnitName(reading.Unit);
    const QString words = QString::fromLatin1(name.data(), qsizetype(name.size()));
    return reading.Absolute.value_or(false) ? words + QStringLiteral(", absolute") : words;
}

// The Unit list's choice for the unit the user gave when the log was read;
// empty for the file's own.
QString GivenUnitChoice(const PullFileSummary &summary)
{
    // When the user gave no unit, the Unit list stays on its first entry, the file's own.
    if (!summary.BoostUnitGiven)
        return {};
    // Looks for the choice word whose unit name and absolute flag match the summary's; an unset
    // Absolute counts as not absolute.
    for (const QString &choice : QString::fromLatin1(BoostUnitChoices.data(), qsizetype(BoostUnitChoices.size()))
                                     .split(QLatin1Char(' '))) {
        const auto reading = BoostUnitChoice(choice.toStdString());
        if (reading && PressureUnitName(reading->Unit) == summary.BoostUnit
            && reading->Absolute.value_or(false) == summary.Absolute)
            return choice;
    }
    return {};
}

} // namespace

PullTablePanel::PullTablePanel(PlannerDialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
    , m_model(new PullRowsModel(this))
    , m_reader(new LogReader(this))
    , m_progressTimer(new QTimer(this))
    , m_readLine(TextLabel(nullptr))
    , m_columns(new QWidget)
    , m_rpmColumn(new ColumnComboBox)
    , m_boostColumn(new ColumnComboBox)
    , m_boostUnit(new CalmComboBox)
    , m_reading(new QWidget)
    , m_progress(new QProgressBar)
    , m_cancel(new QPushButton(QStringLiteral("Cancel")))
    , m_table(new PullTable)
    , m_problem(TextLabel(nullptr))
    , m_add(new QPushButton(QStringLiteral("Add row")))
    , m_remove(new QPushButton(QStringLiteral("Remove")))
    , m_assumed(new QPushButton(QStringLiteral("Assumed pull")))
    , m_openLog(new QPushButton(QStringLiteral("Open Lo&g…")))
    , m_undo(new QPushButton(QStringLiteral("Undo")))
{
    // The object names let the widgets be found with findChild.
    m_readLine->setObjectName(QStringLiteral("pullSource"));
    m_problem->setObjectName(QStringLiteral("pullProblem"));
    QFont bold = m_problem->font();
    bold.setBold(true);
    m_problem->setFont(bold);
    // The problem line shows only while ShowProblem has text for it.
    m_problem->hide();
    m_rpmColumn->setObjectName(QStringLiteral("rpmColumn"));
    m_boostColumn->setObjectName(QStringLiteral("boostColumn"));
    m_rpmColumn->setAccessibleName(QStringLiteral("RPM column"));
    m_boostColumn->setAccessibleName(QStringLiteral("Boost column"));
    m_rpmColumn->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_boostColumn->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_rpmColumn->setMinimumContentsLength(8);
    m_boostColumn->setMinimumContentsLength(8);
    m_boostUnit->setObjectName(QStringLiteral("boostUnit"));
    m_boostUnit->setAccessibleName(QStringLiteral("Boost unit"));
    m_boostUnit->setToolTip(QStringLiteral("The boost column's unit, where the file does not say it or says it wrong"));
    // This item carries no data. ShowColumns falls back to it when the log's unit is not among the
    // choices.
    m_boostUnit->addItem(QStringLiteral("as the file says"));
    // Said in words; each stands for the tool's --boost-unit choice, which
    // the settings and the reader take.
    for (const QString &choice : QString::fromLatin1(BoostUnitChoices.data(), qsizetype(BoostUnitChoices.size()))
                                     .split(QLatin1Char(' ')))
        m_boostUnit->addItem(UnitWords(*BoostUnitChoice(choice.toStdString())), choice);
    m_progress->setObjectName(QStringLiteral("readingProgress"));
    m_progress->setRange(0, ProgressSteps);
    m_progress->setAccessibleName(QStringLiteral("Reading the log"));
    m_cancel->setObjectName(QStringLiteral("cancelReading"));
    m_table->setObjectName(QStringLiteral("pullTable"));
    m_table->setAccessibleName(QStringLiteral("Pull rows"));
    m_table->setModel(m_model);
    // The table is at least five rows high, so it never shrinks to its header alone.
    m_table->setMinimumHeight(m_table->verticalHeader()->defaultSectionSize() * 5);
    m_add->setObjectName(QStringLiteral("addRow"));
    m_remove->setObjectName(QStringLiteral("removeRows"));
    m_assumed->setObjectName(QStringLiteral("assumedPull"));
    m_openLog->setObjectName(QStringLiteral("openLog"));
    m_add->setToolTip(QStringLiteral("Add a row after the current one (Insert)"));
    m_remove->setToolTip(QStringLiteral("Remove the rows selected (Delete)"));
    m_assumed->setToolTip(QStringLiteral("Go back to the typical pull assumed from the main window's figures"));
    m_openLog->setToolTip(
        QStringLiteral("Fill the table from a datalog or a file of RPM and boost rows (Ctrl+L); you can also "
                       "drop a file on the table or paste rows into it (Ctrl+V)"));
    auto *keys = new AccessKeys(*this);
    m_undo->setObjectName(QStringLiteral("undoRows"));
    m_undo->setToolTip(QStringLiteral("Put the table back as it was before the last change (Ctrl+Z)"));
    m_undo->setEnabled(false);
    // None of these buttons is auto-default, so none of them becomes a dialog's default button and
    // takes Enter.
    for (QPushButton *button : {m_add, m_remove, m_assumed, m_openLog, m_cancel, m_undo})
        button->setAutoDefault(false);
    keys->AddButton(*m_openLog);
    keys->Add(QKeySequence(Qt::CTRL | Qt::Key_L), [this] { OpenLog(); });
    // Ctrl+Z acts while the focus is anywhere within the panel, the table's cell editors included.
    auto *undoKeys = new QShortcut(QKeySequence::Undo, this);
    undoKeys->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undoKeys, &QShortcut::activated, this, &PullTablePanel::Undo);
    connect(m_undo, &QPushButton::clicked, this, &PullTablePanel::Undo);

    // The RPM column has a row of its own, the boost column shares one with
    // its unit: a log's channel names are long.
    auto *columns = new QGridLayout(m_columns);
    columns->setContentsMargins(0, 0, 0, 0);
    Captioned(*columns, 0, 0, 3, QStringLiteral("RPM column:"), m_rpmColumn);
    Captioned(*columns, 1, 0, 1, QStringLiteral("Boost column:"), m_boostColumn);
    Captioned(*columns, 1, 2, 1, QStringLiteral("Unit:"), m_boostUnit);
    // Column 1 holds the drop-downs and takes the spare width.
    columns->setColumnStretch(1, 1);
    // The lists stay hidden until a log with named columns, or a refused one with a header, is
    // shown.
    m_columns->hide();
    auto *reading = new QHBoxLayout(m_reading);
    reading->setContentsMargins(0, 0, 0, 0);
    reading->addWidget(m_progress, 1);
    reading->addWidget(m_cancel);
    m_reading->hide();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_add, m_remove, m_undo, m_assumed, m_openLog})
        buttons->addWidget(button);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_readLine);
    layout->addWidget(m_columns);
    layout->addWidget(m_reading);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_problem);
    layout->addLayout(buttons);

    // The progress row appears only once a read has lasted ProgressAfterMs, and is then refreshed
    // at that interval until ShowReading stops the timer.
    m_progressTimer->setInterval(ProgressAfterMs);
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        m_reading->show();
        m_progress->setValue(static_cast<int>(m_reader->Progress() * ProgressSteps));
    });
    // A log's time comes as a column more, and long logs widen the row numbers.
    connect(m_model, &QAbstractItemModel::modelReset, m_table, [this] { m_table->updateGeometry(); });
    // UserEdited turns the model's RowsEdited into an undo step, except while m_quiet is set.
    connect(m_model, &PullRowsModel::RowsEdited, this, &PullTablePanel::UserEdited);
    // The message is marked as a refusal, so ForgetRefusal clears it and leaves any message from a
    // read or a paste alone.
    connect(m_model, &PullRowsModel::EditRefused, this, [this](const QString &refusal) {
        ShowProblem(refusal);
        m_refusalShown = true;
    });
    connect(m_table, &PullTable::AddRequested, this, &PullTablePanel::Add);
    connect(m_table, &PullTable::RemoveRequested, this, &PullTablePanel::Remove);
    connect(m_table, &PullTable::PasteRequested, this, &PullTablePanel::Paste);
    connect(m_table, &PullTable::FileDropped, this, [this](const QString &path) { ReadLog(path); });
    connect(m_add, &QPushButton::clicked, this, &PullTablePanel::Add);
    connect(m_remove, &QPushButton::clicked, this, &PullTablePanel::Remove);
    connect(m_assumed, &QPushButton::clicked, this, &PullTablePanel::BackToAssumed);
    connect(m_openLog, &QPushButton::clicked, this, &PullTablePanel::OpenLog);
    // Rows are replaced only in Finished, so a cancelled read leaves the table and its source as
    // they were.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_reader->Cancel();
        ShowReading(false);
        ShowProblem(QStringLiteral("Reading the log was cancelled; the table is as it was."));
    });
    // activated fires only on the user's own choice, so refilling the lists does not read the log
    // again. Each choice rereads the file with the values of all three lists.
    for (QComboBox *choice : {m_rpmColumn, m_boostColumn, m_boostUnit})
        connect(choice, &QComboBox::activated, this, &PullTablePanel::ChooseColumns);
    // The button stays disabled while the assumed pull is shown, and Fill, Replace and UserEdited
    // enable it.
    m_assumed->setEnabled(false);
}

PullTablePanel::~PullTablePanel() = default;

bool PullTablePanel::IsReading() const
{
    // m_settling covers the gap between a read's end and the queued LogOpened and RowsChanged, so
    // Undo waits until both have been sent.
    return m_reader->IsReading() || m_settling;
}

bool PullTablePanel::ReadThreadsRunning() const
{
    return m_reader->ThreadsRunning() > 0;
}

void PullTablePanel::Fill(const PullSettings &settings)
{
    m_source = settings.Source;
    m_assumed->setEnabled(m_source != PullSource::Assumed);
    // Stored rows become the table with nothing to undo. A stored log is read again from its path
    // with its columns and unit. An assumed source leaves the rows to FollowEngine.
    if (settings.Source == PullSource::Rows) {
        m_model->SetRows(settings.Rows);
        // The load's changes are taken away here, so they never become an undo step.
        m_model->TakeChanges();
        SetReadLine(QStringLiteral("Your own rows, as you left them."));
    } else if (settings.Source == PullSource::Log) {
        m_log = settings.Log;
        // Until the user changes the table, Gather still stores this log, even while the assumed
        // pull shows after a failed read.
        m_keepStoredLog = true;
        PullFileOptions options;
        options.RpmColumn = m_log.RpmColumn.toStdString();
        options.BoostColumn = m_log.BoostColumn.toStdString();
        options.BoostUnit = BoostUnitChoice(m_log.BoostUnit.toStdString());
        // The table starts with the log: there is nothing before it to undo.
        Read(m_log.Path, options, Undoable::No);
    }
}

void PullTablePanel::Gather(PullSettings &settings) const
{
    const auto remember = [&settings](PullSource source, std::vector<PullRow> rows, PullLog log) {
        settings.Source = source;
        settings.Rows = std::move(rows);
        settings.Log = std::move(log);
    };
    switch (m_source) {
    case PullSource::Assumed:
        // A stored log that could not be read stays in the settings, so the next start tries it
        // again.
        if (m_keepStoredLog)
            remember(PullSource::Log, {}, m_log);
        else
            remember(PullSource::Assumed, {}, {});
        return;
    case PullSource::Log:
        // A set-up's log has no file here to read again: its rows are kept.
        if (!m_log.Path.isEmpty()) {
            remember(PullSource::Log, {}, m_log);
            return;
        }
        [[fallthrough]];
    case PullSource::Rows:
        // Rows too many to keep are not remembered (the table said so): the
        // log they came from is no longer what the table shows.
        if (m_model->Rows().size() <= MaxStoredPullRows)
            remember(PullSource::Rows, m_model->Rows(), {});
        else
            remember(PullSource::Assumed, {}, {});
        return;
    }
}

void PullTablePanel::SetUnits(const DisplayUnits &units)
{
    m_units = units;
    m_model->SetUnits(units);
}

void PullTablePanel::FollowEngine(std::optional<double> maxRpm, std::optional<double> maxBoostPsi)
{
    // Only the assumed pull follows the engine; a log or the user's own rows stay as they are.
    if (m_source != PullSource::Assumed)
        return;
    // Without the RPM the rows are cleared. With an RPM but no boost, the rows already there stay.
    if (!maxRpm || !maxBoostPsi) {
        if (!maxRpm && !m_model->Rows().empty())
            m_model->SetRows({});
        m_model->TakeChanges();
        SetReadLine(QStringLiteral("Assumed: a typical pull, once the main window has the engine's figures "
                                   "(press Calculate there). Type, paste or open your own."));
        return;
    }
    std::vector<PullRow> rows = TypicalPull(*maxRpm, *maxBoostPsi);
    // The rows are set again only when the typical ones differ or times are present, so an
    // unchanged engine leaves the model alone.
    if (rows != m_model->Rows() || !m_model->Times().empty())
        m_model->SetRows(std::move(rows));
    // The assumed pull follows the engine; the step that chose it holds
    // the rows it replaced.
    m_model->TakeChanges();
    SetReadLine(AssumedPullText(*maxRpm, *maxBoostPsi, m_units));
}

QString PullTablePanel::Description() const
{
    return m_readLine->text();
}

void PullTablePanel::SetReadLine(const QString &text)
{
    m_readLine->setText(text);
    QFont font = m_readLine->font();
    // Italic marks the assumed pull, whatever the text says.
    font.setItalic(m_source == PullSource::Assumed);
    m_readLine->setFont(font);
}

void PullTablePanel::ForgetRefusal()
{
    if (m_refusalShown)
        ShowProblem({});
}

void PullTablePanel::ShowProblem(const QString &problem)
{
    // A new message is never a refusal: EditRefused sets the flag again after it calls this.
    m_refusalShown = false;
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
}

void PullTablePanel::UserEdited()
{
    // While m_quiet is set, the change comes from the panel itself, and its caller records the
    // step.
    if (m_quiet)
        return;
    // The state is taken before the source and the read line change below, so Undo can put them
    // back.
    TableState before = State();
    QString line = m_readLine->text();
    // A log's line gains "Edited since.". The assumed pull and pasted rows get a line of their
    // own, and typed rows keep theirs.
    if (m_source == PullSource::Log)
        line += QStringLiteral(" Edited since.");
    else if (m_source == PullSource::Assumed)
        line = QStringLiteral("Your own rows, from the assumed pull.");
    else if (m_pasted)
        line = QStringLiteral("Your own rows, from the pasted ones.");
    m_pasted = false;
    // A message about an earlier edit or read no longer describes the table.
    ShowProblem({});
    // Any edit makes the rows the user's own. The log is forgotten, so Gather stores the rows and
    // not the file.
    m_source = PullSource::Rows;
    m_log = {};
    m_keepStoredLog = false;
    m_assumed->setEnabled(true);
    SetReadLine(line);
    SayIfTooLongToRemember();
    Record(std::move(before));
    emit RowsChanged();
}

PullTablePanel::TableState PullTablePanel::State() const
{
    return {m_source, m_log, m_logSummary, m_pasted, m_readLine->text()};
}

void PullTablePanel::Record(TableState before)
{
    // The model's changes since the last TakeChanges make the step. An edit that changed nothing
    // keeps no step.
    std::vector<PullRowsModel::RowsChange> changes = m_model->TakeChanges();
    if (changes.empty())
        return;
    Keep({std::move(changes), std::move(before)});
}

void PullTablePanel::Keep(UndoStep step)
{
    m_steps.push_back(std::move(step));
    // Past TableUndoSteps the oldest step goes: the 21st push leaves steps 2 to 21.
    if (m_steps.size() > TableUndoSteps)
        m_steps.pop_front();
    m_undo->setEnabled(true);
}

void PullTablePanel::Undo()
{
    // Undo is refused while a read is running or settling.
    if (m_steps.empty() || IsReading())
        return;
    UndoStep step = std::move(m_steps.back());
    m_steps.pop_back();
    m_undo->setEnabled(!m_steps.empty());
    // The model reverses the step's row changes. The panel's source, log, summary, pasted flag and
    // read line then return to what State held before them.
    m_model->Undo(std::move(step.Changes));
    TableState &before = step.Before;
    m_source = before.Source;
    m_log = std::move(before.Log);
    m_logSummary = std::move(before.Summary);
    m_pasted = before.Pasted;
    // A stored log that failed at start is not kept after an undo: Gather remembers what the table
    // now shows.
    m_keepStoredLog = false;
    m_assumed->setEnabled(m_source != PullSource::Assumed);
    // The column lists come back only if the state restored is a log that has its summary.
    ShowColumns(m_source == PullSource::Log && m_logSummary ? &*m_logSummary : nullptr);
    ShowProblem({});
    SetReadLine(before.ReadLine);
    emit RowsChanged();
}

void PullTablePanel::SayIfTooLongToRemember()
{
    const std::size_t rows = m_model->Rows().size();
    // Only beyond MaxStoredPullRows does the message appear; Gather then stores the assumed pull
    // in place of these rows.
    if (rows <= MaxStoredPullRows)
        return;
    const QLocale &locale = m_units.Locale;
    ShowProblem(QStringLiteral("These %1 rows are more than the %2 the planner remembers: the next start shows the "
                               "assumed pull, unless they are opened from a log.")
                    .arg(locale.toString(static_cast<qulonglong>(rows)),
                         locale.toString(static_cast<qulonglong>(MaxStoredPullRows))));
}

void PullTablePanel::Replace(std::vector<PullRow> rows, std::vector<double> times)
{
    // Rows and times are set together. The callers set the source and the read line and decide
    // whether a step is recorded.
    m_model->SetRows(std::move(rows), std::move(times));
    m_keepStoredLog = false;
    m_assumed->setEnabled(true);
    ShowProblem({});
}

void PullTablePanel::Add()
{
    const QModelIndex current = m_table->currentIndex();
    const int rows = m_model->rowCount();
    // The new row goes after the current row, else after the last. In an empty table `after` is -1
    // and the row goes first.
    const int after = current.isValid() ? current.row() : rows - 1;
    // The new row copies the row before it, or is a default PullRow when there is none.
    const PullRow copy = after >= 0 ? m_model->Rows()[static_cast<std::size_t>(after)] : PullRow{};
    m_model->InsertPullRows(after + 1, {copy});
    const QModelIndex added = m_model->index(after + 1, PullRowsModel::RpmColumn);
    m_table->setFocus();
    m_table->setCurrentIndex(added);
    // The editor opens at once on the new row's RPM cell.
    m_table->edit(added);
}

void PullTablePanel::Remove()
{
    std::vector<int> rows = m_table->SelectedRows();
    // With nothing selected, only the current row is removed.
    if (rows.empty() && m_table->currentIndex().isValid())
        rows.push_back(m_table->currentIndex().row());
    if (rows.empty())
        return;
    // The column of the current cell is kept; -1, when there is no current cell, becomes 0.
    const int column = std::max(0, m_table->currentIndex().column());
    m_model->RemovePullRows(rows);
    // The current cell moves to the row that took the first removed row's place, or to the last
    // row. For example, removing rows 3 to 5 (from 0) of a six-row table leaves row 2 current.
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(m_model->index(std::min(rows.front(), m_model->rowCount() - 1), column));
}

std::optional<SetupPull> PullTablePanel::Held() const
{
    // The assumed pull is never held, since it comes from the engine's figures.
    if (m_source == PullSource::Assumed)
        return std::nullopt;
    const bool log = m_source == PullSource::Log;
    // The log's summary goes with a log source only. Its absolute path goes only when the rows
    // came from a file and not from pasted text.
    return SetupPull{m_model->Rows(), m_model->Times(), log ? m_logSummary : std::optional<PullFileSummary>(), 0,
                     log && FromFile() ? QFileInfo(m_log.Path).absoluteFilePath() : QString()};
}

void PullTablePanel::ShowRows(std::size_t first, std::size_t last)
{
    const QModelIndex top = m_model->index(static_cast<int>(first), 0);
    const QModelIndex bottom = m_model->index(static_cast<int>(last), m_model->columnCount() - 1);
    // The whole rows from first to last are selected and the first is scrolled to the top; both
    // rows must exist in the model.
    m_table->selectionModel()->select(QItemSelection(top, bottom), QItemSelectionModel::ClearAndSelect);
    m_table->scrollTo(top, QAbstractItemView::PositionAtTop);
}

bool PullTablePanel::FromFile() const
{
    // Pasted text carries a summary too, under PastedTextName, but it names no file.
    return m_source == PullSource::Log && m_logSummary && m_logSummary->File != PastedTextName;
}

void PullTablePanel::Hold(const std::optional<SetupPull> &pull)
{
    // Any read under way is cancelled and its progress hidden before the held rows go in.
    m_reader->Cancel();
    ShowReading(false);
    // m_quiet keeps the replacement from counting as the user's edit.
    m_quiet = true;
    if (pull)
        Replace(pull->Rows, pull->TimesSeconds);
    m_quiet = false;
    // The held rows start afresh: the model's pending changes are dropped and the undo steps
    // cleared, so undo never reaches back past a set-up.
    m_model->TakeChanges();
    m_steps.clear();
    m_undo->setEnabled(false);
    // No pull means the assumed pull; a pull with a source summary is a log; any other pull is
    // plain rows.
    m_source = !pull ? PullSource::Assumed : pull->Source ? PullSource::Log : PullSource::Rows;
    m_log = {};
    m_logSummary = pull ? pull->Source : std::nullopt;
    m_pasted = false;
    m_keepStoredLog = false;
    m_assumed->setEnabled(pull.has_value());
    ShowColumns(nullptr);
    ShowProblem({});
    if (pull && pull->Source)
        SetReadLine(WhatWasRead(*pull->Source, m_units.Locale) + HeldLogColumns(*pull->Source, pull->LogPath));
    else if (pull)
        SetReadLine(QStringLiteral("The set-up's own rows."));
    emit RowsChanged();
}

// A set-up's log offers its columns again where the file it names can still
// be read: choosing reads it again, in the unit the set-up was read in
// unless the Unit list says otherwise. Else the read line says why not.
QString PullTablePanel::HeldLogColumns(const PullFileSummary &summary, const QString &path)
{
    // Nothing is added when the summary names no columns or came from pasted text.
    if (!summary.RpmColumn || !summary.BoostColumn || summary.File == PastedTextName)
        return {};
    // The file must still exist and be readable for a new column choice to read it.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !QFileInfo(path).isReadable())
        return QStringLiteral(" Its columns can be changed only by opening the log again.");
    // m_log takes the path, the columns and the unit, so ShowColumns selects the set-up's unit and
    // ChooseColumns rereads this file.
    m_log = {path, QString::fromStdString(*summary.RpmColumn), QString::fromStdString(*summary.BoostColumn),
             GivenUnitChoice(summary)};
    ShowColumns(&summary);
    return {};
}

void PullTablePanel::BackToAssumed()
{
    // The step also needs the state from before the source turns assumed, so Undo restores the
    // read line and the log.
    TableState before = State();
    // The assumed rows come when the engine's figures follow; the step
    // holds every row they replace.
    m_model->TakeChanges();
    // The step holds every current row and time from row 0, so Undo brings them back over whatever
    // the assumed pull puts in.
    Keep({{{0, m_model->Rows(), m_model->Times(), m_model->Rows().size(), true}}, std::move(before)});
    // A read still under way is dropped, as in Hold.
    m_reader->Cancel();
    ShowReading(false);
    m_source = PullSource::Assumed;
    m_log = {};
    m_logSummary.reset();
    m_keepStoredLog = false;
    m_assumed->setEnabled(false);
    ShowColumns(nullptr);
    ShowProblem({});
    // The rows are still the old ones at this point; FollowEngine replaces them once it is given
    // the engine's figures.
    emit RowsChanged();
}

void PullTablePanel::Paste()
{
    const QString text = QGuiApplication::clipboard()->text();
    // With nothing to paste, only a message appears and the table is untouched.
    if (text.trimmed().isEmpty())
        return ShowProblem(QStringLiteral("The clipboard holds no rows to paste."));
    // Pasted pressures are read in the display's pressure unit, and numbers in its locale.
    PastedRows pasted = ReadPastedRows(text, m_units.Pressure, m_units.Locale);
    if (!pasted.Error.isEmpty())
        return ShowProblem(WithFullStop(pasted.Error) + QStringLiteral(" The table is as it was."));
    TableState before = State();
    const std::size_t count = pasted.Rows.size();
    const std::vector<int> selected = m_table->SelectedRows();
    // The whole table is replaced when it shows the assumed pull, is empty, or has every row
    // selected. Otherwise the pasted rows take the place of the rows selected.
    const bool whole = m_source == PullSource::Assumed || m_model->rowCount() == 0
        || static_cast<int>(selected.size()) == m_model->rowCount();
    std::optional<std::size_t> at;
    // Between these two lines the model's signals are not taken as an edit; this method records
    // one step for the whole paste.
    m_quiet = true;
    if (whole) {
        Replace(std::move(pasted.Rows), std::move(pasted.Times));
        m_log = {};
        m_logSummary.reset();
        ShowColumns(nullptr);
    } else {
        // The pasted rows take the place of the rows selected.
        const int first = selected.empty() ? m_model->rowCount() : selected.front();
        m_model->RemovePullRows(selected);
        m_model->InsertPullRows(first, pasted.Rows);
        // `at` is the paste's first row, which the read line names; it stays empty when the table
        // was replaced.
        at = static_cast<std::size_t>(first);
    }
    m_quiet = false;
    m_source = PullSource::Rows;
    m_log = {};
    m_pasted = true;
    ShowProblem({});
    SetReadLine(WhatWasPasted(count, pasted.Summary ? &*pasted.Summary : nullptr, at, m_units));
    m_assumed->setEnabled(true);
    m_keepStoredLog = false;
    SayIfTooLongToRemember();
    // One undo step covers both the removal and the insertion, since TakeChanges gathers both.
    Record(std::move(before));
    emit RowsChanged();
}

void PullTablePanel::OpenLog()
{
    QString folder = m_lastFolder;
    // The dialog starts in the folder of the last log read. The first time it starts in Documents,
    // or in the home folder when Documents is missing.
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QFileInfo(folder).isDir())
            folder = QDir::homePath();
    }
    const QString path = m_dialogs.LogFileName(window(), folder);
    if (!path.isEmpty())
        ReadLog(path);
}

void PullTablePanel::ReadLog(const QString &path, const PullFileOptions &options)
{
    Read(path, options, Undoable::Yes);
}

void PullTablePanel::Read(const QString &path, const PullFileOptions &options, Undoable undoable)
{
    // The folder is remembered even when the read fails, for the next Open Log.
    m_lastFolder = QFileInfo(path).absolutePath();
    ShowProblem({});
    ShowReading(true);
    // The callback carries the request back, so Finished knows the path, options and undo choice
    // that produced the result.
    m_reader->Read(path, options, [this, path, options, undoable](PullFileResult result) {
        Finished(path, options, std::move(result), undoable);
    });
}

void PullTablePanel::Finished(const QString &path, const PullFileOptions &options, PullFileResult result,
                              Undoable undoable)
{
    ShowReading(false);
    if (!result.File) {
        // `stored` means a log from the settings failed to read. The assumed pull then shows,
        // while m_keepStoredLog keeps the log in Gather.
        const bool stored = m_keepStoredLog && m_source == PullSource::Log;
        QString remedy;
        // The reader's remedy points the user at the column or unit lists, which
        // ShowRefusedColumns fills just below.
        if (result.Fix == PullFileResult::Remedy::NameColumns)
            remedy = QStringLiteral(" Choose its columns below.");
        else if (result.Fix == PullFileResult::Remedy::NameUnit)
            remedy = QStringLiteral(" Choose its unit below.");
        ShowProblem(WithFullStop(QString::fromStdString(result.Error)) + remedy
                    + (stored ? QStringLiteral(" The assumed pull shows until the log can be read.")
                              : QStringLiteral(" The table is as it was.")));
        // The columns found in the refused file are offered, so that choosing one reads the file
        // again.
        ShowRefusedColumns(path, result);
        if (stored) {
            m_source = PullSource::Assumed;
            m_assumed->setEnabled(false);
            emit RowsChanged();
        }
        return;
    }
    PullFile &file = *result.File;
    TableState before = State();
    // Changes not yet recorded are dropped, so the step below holds only the read's replacement.
    m_model->TakeChanges();
    m_quiet = true;
    Replace(std::move(file.Rows), std::move(file.TimesSeconds));
    m_quiet = false;
    m_source = PullSource::Log;
    // m_log keeps the options as they were asked for; Gather stores them and Fill hands them back
    // to the reader.
    m_log = {path, QString::fromStdString(options.RpmColumn), QString::fromStdString(options.BoostColumn),
             options.BoostUnit ? QString::fromStdString(BoostUnitChoiceName(*options.BoostUnit)) : QString()};
    m_logSummary = file.Summary;
    ShowColumns(&file.Summary);
    SetReadLine(WhatWasRead(file.Summary, m_units.Locale));
    // A read started by Fill is not undoable: its changes are taken away and no step is kept.
    if (undoable == Undoable::Yes)
        Record(std::move(before));
    else
        m_model->TakeChanges();
    // The table of a long log is drawn anew first; the check follows on the
    // event loop's next turn, so that the window takes input in between.
    m_settling = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_settling = false;
            emit LogOpened();
            emit RowsChanged();
        },
        Qt::QueuedConnection);
}

void PullTablePanel::ShowReading(bool reading)
{
    // While reading, the table, the column lists and Add and Remove are disabled, so the rows
    // cannot change under the read.
    const std::initializer_list<QWidget *> held{m_table, m_columns, m_add, m_remove};
    if (reading) {
        m_progress->setValue(0);
        m_progressTimer->start();
        // A choice of column read the log again: its drop-down gets the
        // focus back, for the next choice.
        QWidget *focus = QApplication::focusWidget();
        // Only a focus inside the column lists is remembered, since disabling them takes it away.
        m_focusBeforeReading = focus && m_columns->isAncestorOf(focus) ? focus : nullptr;
    } else {
        m_progressTimer->stop();
        m_reading->hide();
    }
    for (QWidget *widget : held)
        widget->setEnabled(!reading);
    // The focus is given back only when the remembered widget is still visible.
    if (!reading && m_focusBeforeReading && m_focusBeforeReading->isVisible())
        m_focusBeforeReading->setFocus();
}

// The header's cells to choose from, the ones read chosen; hidden for plain
// rows.
void PullTablePanel::ShowColumns(const PullFileSummary *summary)
{
    // Plain rows, or a log without both chosen columns, hide the lists; the cleared m_columnsPath
    // then stops ChooseColumns from reading.
    if (!summary || !summary->RpmColumn || !summary->BoostColumn) {
        m_columns->hide();
        m_columnsPath.clear();
        return;
    }
    for (auto [choice, chosen] : {std::pair{m_rpmColumn, *summary->RpmColumn}, {m_boostColumn, *summary->BoostColumn}}) {
        const QSignalBlocker quiet(choice);
        choice->clear();
        // Empty header cells are left out of the list.
        for (const std::string &cell : summary->Columns)
            if (!cell.empty())
                choice->addItem(QString::fromStdString(cell));
        // A chosen name not found in the list gives index -1, so nothing is shown as chosen.
        choice->setCurrentIndex(choice->findText(QString::fromStdString(chosen)));
    }
    const QSignalBlocker quiet(m_boostUnit);
    // The unit is found by its choice word in the items' data; when it is not found, the first
    // item stands.
    m_boostUnit->setCurrentIndex(std::max(0, m_boostUnit->findData(m_log.BoostUnit)));
    // The lists belong to m_log's file, which ChooseColumns reads again.
    m_columnsPath = m_log.Path;
    m_columns->show();
}

void PullTablePanel::ShowRefusedColumns(const QString &path, const PullFileResult &refused)
{
    // A failure that found no header hides the lists.
    if (refused.Columns.empty()) {
        m_columns->hide();
        m_columnsPath.clear();
        return;
    }
    for (auto [choice, chosen] : {std::pair{m_rpmColumn, refused.RpmColumn}, {m_boostColumn, refused.BoostColumn}}) {
        const QSignalBlocker quiet(choice);
        choice->clear();
        for (const std::string &cell : refused.Columns)
            if (!cell.empty())
                choice->addItem(QString::fromStdString(cell));
        choice->setCurrentIndex(choice->findText(QString::fromStdString(chosen)));
    }
    // The refused file's path is kept, so a column choice reads it again even though m_log does
    // not name it.
    m_columnsPath = path;
    m_columns->show();
}

void PullTablePanel::ChooseColumns()
{
    // With no file behind the lists, there is nothing to read.
    if (m_columnsPath.isEmpty())
        return;
    PullFileOptions options;
    options.RpmColumn = m_rpmColumn->currentText().toStdString();
    options.BoostColumn = m_boostColumn->currentText().toStdString();
    // Each item's data is its choice word; the first item has none.
    options.BoostUnit = BoostUnitChoice(m_boostUnit->currentData().toString().toStdString());
    // This read is undoable, so a successful one becomes an undo step.
    ReadLog(m_columnsPath, options);
}
