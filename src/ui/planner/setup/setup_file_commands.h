#pragma once

#include "ui/planner/planner_dialogs.h"

#include "setup/setup.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QSettings;
class QToolButton;
class QWidget;

// The planner's set-up files: New, Open… (Ctrl+O), Save (Ctrl+S), Save As…
// (Ctrl+Shift+S) and the last eight set-ups, on a menu button. With no
// set-up open the planner holds untitled work, which the settings keep; its
// title is "Nozzle Planner" and closing never asks. Opening a set-up or
// starting a new one over untitled work that New would change asks whether
// to save it as a set-up first. With a set-up open, the title names it
// ("Nozzle Planner — car") and marks unsaved changes, and closing it,
// opening another or starting a new one asks whether to save them first. A
// file that cannot be read or written is said so in the planner's note, and
// nothing changes.
class SetupFileCommands : public QObject {
    Q_OBJECT
public:
    // What the commands need from the planner.
    struct Planner {
        // The set-up as the planner shows it; none before the main window has
        // the engine's figures.
        std::function<std::optional<Setup>()> Current;
        std::function<void(const Setup &)> Show;   // shows an opened set-up
        std::function<void()> Clear;               // the planner's defaults, the assumed pull
        std::function<void(const QString &)> Note; // says something about a file; empty clears it
        std::function<void(const QString &)> Said; // says in passing that something was done
        std::function<void(const QString &)> Unsay; // takes that back, where it still shows
        // Whether the planner shows what Clear gives, the main window's
        // figures and the display units aside.
        std::function<bool()> ShowsNew;
        // The untitled work's name and notes changed: the settings keep them.
        std::function<void()> Remember;
        // The untitled work was saved as a set-up or thrown away: the
        // settings keep what Clear gives in its place.
        std::function<void()> ForgetUntitled;
    };

    SetupFileCommands(QWidget &window, PlannerDialogs &dialogs, QSettings &store, Planner planner);

    QToolButton *Button() const { return m_button; }
    QMenu *Menu() const { return m_menu; }

    bool IsOpen() const { return !m_path.isEmpty(); }
    // The set-up's name and notes (customer, car, date), for the printout.
    QString Name() const { return m_details.Name; }
    QString Notes() const { return m_details.Notes; }
    QString Path() const { return m_path; }
    // The untitled work's name and notes, as the settings kept them.
    void RestoreDetails(const PlannerDialogs::Details &details);
    // The name the set-up's files are offered under, without an extension.
    QString FileBaseName() const;

    // Opens the file, after asking about unsaved changes; false when it was not opened.
    bool Open(const QString &path);
    void New();
    bool Save();
    bool SaveAs();
    // Lets the user name the set-up and write notes for its printout.
    void EditDetails();
    // The user changed what the set-up holds.
    void Changed();
    // Whether the planner may close: asks about a set-up's unsaved changes
    // first. Untitled work stays in the settings.
    bool MayClose();

private:
    // Whether what the planner shows may be replaced: asks about a set-up's
    // unsaved changes, or about untitled work that New would change.
    bool MayReplace();
    void OpenChosen();
    bool WriteTo(const QString &path);
    void ShowTitle();
    void Remember(const QString &path);
    void FillRecent();
    QString FileName() const;
    // What was said of the last save goes once it is no longer true.
    void TakeBackSaved();

    QWidget &m_window;
    PlannerDialogs &m_dialogs;
    QSettings &m_store;
    Planner m_planner;
    QString m_path;
    Setup m_opened; // as read or last saved: its unknown keys
    PlannerDialogs::Details m_details; // the name and notes, as edited since
    QString m_saved; // what was said of the last save
    bool m_showing = false;
    QToolButton *m_button;
    QMenu *m_menu;
    QMenu *m_recent;
};
