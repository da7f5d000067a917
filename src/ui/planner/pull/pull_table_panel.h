#pragma once

#include "datalog/pull_file.h"
#include "ui/planner/shared/display_units.h"
#include "ui/planner/pull/pull_rows_model.h"
#include "setup/pull_settings.h"
#include "setup/setup.h"

#include <QPointer>
#include <QWidget>

#include <deque>
#include <optional>

class LogReader;
class PlannerDialogs;
class PullTable;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The pull as the user enters it: a table of RPM and boost rows with a line
// above it saying where the rows came from. It holds the typical pull
// assumed from the main window's figures until the user types into it,
// pastes rows, or opens a log (Open Log… or a file dropped on the table).
// A log is read off the window's thread, with its progress shown; the
// header's columns can then be chosen for RPM and boost. A log or paste
// that cannot be read is said so in the window, and the table keeps its
// rows.
class PullTablePanel : public QWidget {
    Q_OBJECT
public:
    explicit PullTablePanel(PlannerDialogs &dialogs, QWidget *parent = nullptr);
    ~PullTablePanel() override;

    void Fill(const PullSettings &settings);
    void Gather(PullSettings &settings) const;
    // The pull as a set-up holds it: none while the table holds the assumed
    // pull; else its rows and times, and what was read from a log.
    std::optional<SetupPull> Held() const;
    // Shows a set-up's pull, as a fresh start of the table: nothing to undo.
    void Hold(const std::optional<SetupPull> &pull);
    void SetUnits(const DisplayUnits &units);
    // While the table holds the assumed pull: shows the typical pull for
    // the engine, or waits for its figures.
    void FollowEngine(std::optional<double> maxRpm, std::optional<double> maxBoostPsi);

    bool IsAssumed() const { return m_source == PullSource::Assumed; }
    // The rows are a log read from a file, not typed or pasted.
    bool FromFile() const;
    // The line above the table.
    QString Description() const;

    // Asks for a log through the planner's dialogs and reads it.
    void OpenLog();
    // Reads a log, with the header cells named for RPM and boost (empty for
    // the reader's own choice).
    void ReadLog(const QString &path, const PullFileOptions &options = {});
    // Puts the rows on the clipboard into the table.
    void Paste();
    // Selects the rows from first to last (counted from 0) and brings the
    // first into sight.
    void ShowRows(std::size_t first, std::size_t last);
    // A refused edit's message is about that moment; the planner drops it
    // when it closes. Messages about the table as it is stay.
    void ForgetRefusal();

    PullRowsModel *Model() const { return m_model; }
    PullTable *Table() const { return m_table; }
    QLabel *ReadLine() const { return m_readLine; }
    QLabel *Problem() const { return m_problem; }
    QComboBox *RpmColumn() const { return m_rpmColumn; }
    QComboBox *BoostColumn() const { return m_boostColumn; }
    QComboBox *BoostUnit() const { return m_boostUnit; }
    QProgressBar *Progress() const { return m_progress; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *RemoveButton() const { return m_remove; }
    QPushButton *AssumedButton() const { return m_assumed; }
    QPushButton *OpenLogButton() const { return m_openLog; }
    QPushButton *CancelButton() const { return m_cancel; }
    QPushButton *UndoButton() const { return m_undo; }

    // Puts the table back as it was before the last change still held
    // (up to the last 20): an edit, an insert or removal, a paste, a log
    // read, going back to the assumed pull.
    void Undo();
    // A read's thread still runs, a cancelled one's included.
    bool ReadThreadsRunning() const;
    // A log is being read, or has been and is still to be checked.
    bool IsReading() const;

signals:
    // A log was read into the table; RowsChanged follows.
    void LogOpened();
    // The rows changed: edited, pasted, read from a log or assumed anew.
    void RowsChanged();

private:
    // What the table is, besides its rows: where they came from and what the
    // line above it says.
    struct TableState {
        PullSource Source = PullSource::Assumed;
        PullLog Log;
        std::optional<PullFileSummary> Summary;
        bool Pasted = false;
        QString ReadLine;
    };
    struct UndoStep {
        std::vector<PullRowsModel::RowsChange> Changes;
        TableState Before;
    };

    enum class Undoable { No, Yes };

    TableState State() const;
    // Makes an undo step of the rows' changes since the last one.
    void Record(TableState before);
    // Holds a step, the oldest dropped beyond the limit.
    void Keep(UndoStep step);
    void Add();
    void Remove();
    void BackToAssumed();
    void ChooseColumns();
    void Read(const QString &path, const PullFileOptions &options, Undoable undoable);
    void Finished(const QString &path, const PullFileOptions &options, PullFileResult result, Undoable undoable);
    void Replace(std::vector<PullRow> rows, std::vector<double> times);
    void ShowReading(bool reading);
    void ShowColumns(const PullFileSummary *summary);
    // Offers the columns of a set-up's log, read at path; what the read
    // line adds.
    QString HeldLogColumns(const PullFileSummary &summary, const QString &path);
    // Edited or pasted rows are remembered up to a limit; beyond it, says so.
    void SayIfTooLongToRemember();
    // The columns of a file that was refused, for the user to name them.
    void ShowRefusedColumns(const QString &path, const PullFileResult &refused);
    void ShowProblem(const QString &problem);
    void UserEdited();
    void SetReadLine(const QString &text);

    PlannerDialogs &m_dialogs;
    DisplayUnits m_units;
    PullSource m_source = PullSource::Assumed;
    PullLog m_log;            // the last log read
    std::optional<PullFileSummary> m_logSummary;
    // A stored log that could not be read again stays remembered until the
    // user changes the table.
    bool m_keepStoredLog = false;
    bool m_refusalShown = false;
    QPointer<QWidget> m_focusBeforeReading;
    // Set while the panel itself changes the rows.
    bool m_quiet = false;
    bool m_settling = false; // a log read in, its check still to come
    bool m_pasted = false; // the read line says what was pasted
    QString m_lastFolder;
    PullRowsModel *m_model;
    LogReader *m_reader;
    QTimer *m_progressTimer;
    QLabel *m_readLine;
    QWidget *m_columns;
    QComboBox *m_rpmColumn;
    QComboBox *m_boostColumn;
    QComboBox *m_boostUnit;
    QString m_columnsPath; // the file the drop-downs read
    QWidget *m_reading;
    QProgressBar *m_progress;
    QPushButton *m_cancel;
    PullTable *m_table;
    QLabel *m_problem;
    QPushButton *m_add;
    QPushButton *m_remove;
    QPushButton *m_assumed;
    QPushButton *m_openLog;
    QPushButton *m_undo;
    std::deque<UndoStep> m_steps;
};
