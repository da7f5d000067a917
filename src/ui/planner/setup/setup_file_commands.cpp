/*
 * Runs the set-up menu: it builds the button and its commands, opens, starts and saves set-up
 * files, and keeps a recent list in the settings store. An empty m_path means untitled work. That
 * choice decides Save versus SaveAs, which question MayReplace asks, whether MayClose asks at all,
 * and the window title. m_opened keeps the set-up as read or last saved, so that a save carries
 * its AsRead forward; m_details holds the name and notes edited since. m_showing is set while the
 * planner is being shown or cleared, so any Changed call made meanwhile is ignored.
 */
#include "ui/planner/setup/setup_file_commands.h"

#include "setup/setup_file.h"
#include "ui/access_keys.h"
#include "setup/setup_file_name.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QToolButton>
#include <QWidget>

namespace {

// The settings key of the recent list, most recent first.
const QString RecentKey = QStringLiteral("NozzlePlanner/recentSetups");
const QString Suffix = QStringLiteral(".viveririr");
// The recent list keeps at most this many paths; a ninth one drops off the end.
constexpr qsizetype RecentCount = 8;

// Paths are shown with the platform's separators.
QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

SetupFileCommands::SetupFileCommands(QWidget &window, PlannerDialogs &dialogs, QSettings &store, Planner planner)
    : QObject(&window)
    , m_window(window)
    , m_dialogs(dialogs)
    , m_store(store)
    , m_planner(std::move(planner))
    , m_button(new QToolButton)
    , m_menu(new QMenu(m_button))
    , m_recent(new QMenu(QStringLiteral("&Recent Set-ups"), m_menu))
{
    m_button->setObjectName(QStringLiteral("setupMenu"));
    m_button->setText(QStringLiteral("S&et-up"));
    m_button->setToolTip(QStringLiteral("New, open or save a car's whole set-up (Ctrl+O, Ctrl+S, Ctrl+Shift+S)"));
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_button->setMenu(m_menu);
    m_menu->setObjectName(QStringLiteral("setupCommands"));
    m_recent->setObjectName(QStringLiteral("recentSetups"));
    // Its letter opens the menu, whose commands have letters of their own.
    m_button->setShortcut(QKeySequence());
    (new AccessKeys(window))->Add(QKeySequence::mnemonic(m_button->text()), [this] {
        // The menu pops up only for a button that can be seen and used.
        if (m_button->isEnabled() && m_button->isVisible())
            m_button->showMenu();
    });

    // Each action is also added to the window, so its shortcut works with the window focused while
    // the menu is closed.
    const auto add = [this](const QString &text, const char *name, const QKeySequence &keys, auto command) {
        auto *action = m_menu->addAction(text, this, command);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        m_window.addAction(action);
    };
    add(QStringLiteral("&New Set-up"), "newSetup", QKeySequence(), [this] { New(); });
    add(QStringLiteral("&Open Set-up…"), "openSetup", QKeySequence::Open, [this] { OpenChosen(); });
    m_menu->addMenu(m_recent);
    m_menu->addSeparator();
    add(QStringLiteral("&Save Set-up"), "saveSetup", QKeySequence::Save, [this] { Save(); });
    add(QStringLiteral("Save Set-up &As…"), "saveSetupAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        [this] { SaveAs(); });
    m_menu->addSeparator();
    add(QStringLiteral("Name and No&tes…"), "setupDetails", QKeySequence(), [this] { EditDetails(); });
    // The recent menu starts out filled from the store.
    FillRecent();
}

bool SetupFileCommands::Open(const QString &path)
{
    // The file is read before asking about unsaved work. A file that cannot be read changes
    // nothing and asks nothing.
    const SetupRead read = ReadSetupFile(path);
    if (!read.Value) {
        m_planner.Note(read.Error + QStringLiteral(". The planner is as it was."));
        return false;
    }
    // The user may cancel here, or a save may fail; either way nothing is opened.
    if (!MayReplace())
        return false;
    // Open before it shows: what it shows is the set-up's, not untitled work.
    m_path = QFileInfo(path).absoluteFilePath();
    m_opened = *read.Value;
    m_details = {m_opened.Name, m_opened.Notes};
    m_showing = true;
    m_planner.Show(*read.Value);
    m_showing = false;
    // Lists the values that were out of range and replaced, or clears the note when there were
    // none.
    m_planner.Note(read.Replaced.isEmpty()
                       ? QString()
                       : QStringLiteral("%1: these values were out of range and took their defaults: %2.")
                             .arg(QFileInfo(path).fileName(), read.Replaced.join(QStringLiteral(", "))));
    TakeBackSaved();
    ShowTitle();
    // When values were replaced, what is shown differs from the file, so the window is marked
    // modified.
    m_window.setWindowModified(!read.Replaced.isEmpty());
    Remember(m_path);
    return true;
}

void SetupFileCommands::OpenChosen()
{
    // Dialogs start in the open set-up's folder, or in Documents for untitled work.
    const QString folder = IsOpen() ? QFileInfo(m_path).absolutePath()
                                    : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = m_dialogs.SetupToOpen(&m_window, folder);
    if (!path.isEmpty())
        Open(path);
}

void SetupFileCommands::New()
{
    if (!MayReplace())
        return;
    m_path.clear();
    m_opened = Setup();
    m_details = {};
    m_showing = true;
    m_planner.Clear();
    m_showing = false;
    m_window.setWindowModified(false);
    m_planner.Note({});
    TakeBackSaved();
    ShowTitle();
}

bool SetupFileCommands::Save()
{
    return IsOpen() ? WriteTo(m_path) : SaveAs();
}

bool SetupFileCommands::SaveAs()
{
    const QString folder = IsOpen() ? QFileInfo(m_path).absolutePath()
                                    : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder).filePath(FileBaseName() + Suffix);
    QString path = m_dialogs.SetupToSave(&m_window, suggested);
    if (path.isEmpty())
        return false;
    // A name typed without an extension gets the set-up suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += Suffix;
    return WriteTo(path);
}

bool SetupFileCommands::WriteTo(const QString &path)
{
    std::optional<Setup> current = m_planner.Current();
    // There is no set-up before the main window has the engine's figures; nothing is written then.
    if (!current) {
        m_planner.Note(QStringLiteral("A set-up holds the engine's figures: calculate them in the main window first."));
        return false;
    }
    // Taken before m_path changes, because the save itself makes the work titled.
    const bool untitled = !IsOpen();
    Setup setup = std::move(*current);
    // With no name given, the file's name is used without its last extension: "car.v1.x" gives
    // "car.v1".
    setup.Name = m_details.Name.isEmpty() ? QFileInfo(path).completeBaseName() : m_details.Name;
    setup.Notes = m_details.Notes;
    // Carries the keys read from the opened file into the new one.
    setup.AsRead = m_opened.AsRead;
    // When the write fails, m_opened, m_path and the modified mark stay as they were.
    if (const QString error = SaveSetupFile(path, setup); !error.isEmpty()) {
        m_planner.Note(error + QStringLiteral(". The set-up is as it was in the planner."));
        return false;
    }
    m_opened = std::move(setup);
    m_details = {m_opened.Name, m_opened.Notes};
    m_path = QFileInfo(path).absoluteFilePath();
    m_window.setWindowModified(false);
    m_planner.Note({});
    // Kept so that TakeBackSaved can withdraw the message once it is no longer true.
    m_saved = QStringLiteral("Saved the set-up to %1.").arg(Native(m_path));
    m_planner.Said(m_saved);
    ShowTitle();
    Remember(m_path);
    // Untitled work that is now a file no longer needs keeping in the settings.
    if (untitled)
        m_planner.ForgetUntitled();
    return true;
}

void SetupFileCommands::RestoreDetails(const PlannerDialogs::Details &details)
{
    // Only untitled work takes details back from the settings; an open set-up keeps the file's.
    if (!IsOpen())
        m_details = details;
}

void SetupFileCommands::EditDetails()
{
    const std::optional<PlannerDialogs::Details> edited = m_dialogs.EditDetails(&m_window, m_details);
    // A cancelled dialog, or one left unchanged, neither marks nor stores anything.
    if (!edited || (edited->Name == m_details.Name && edited->Notes == m_details.Notes))
        return;
    m_details = *edited;
    Changed();
    m_planner.Remember();
}

void SetupFileCommands::Changed()
{
    // Untitled work is never marked modified: the settings keep it.
    if (!IsOpen() || m_showing)
        return;
    // What was saved is no longer what the planner shows.
    TakeBackSaved();
    m_window.setWindowModified(true);
}

bool SetupFileCommands::MayClose()
{
    if (!IsOpen() || !m_window.isWindowModified())
        return true;
    switch (m_dialogs.AskToSave(&m_window, FileName())) {
    case PlannerDialogs::Unsaved::Save:
        // A failed or cancelled save returns false, so the window stays open.
        return Save();
    case PlannerDialogs::Unsaved::Discard:
        return true;
    case PlannerDialogs::Unsaved::Cancel:
        break;
    }
    return false;
}

bool SetupFileCommands::MayReplace()
{
    if (IsOpen())
        return MayClose();
    // Untitled work that still shows what New gives is replaced without asking.
    if (m_planner.ShowsNew())
        return true;
    switch (m_dialogs.AskToSave(&m_window, {})) {
    case PlannerDialogs::Unsaved::Save:
        // SaveAs returns false when its dialog is cancelled, which cancels the replace too.
        return SaveAs();
    case PlannerDialogs::Unsaved::Discard:
        m_planner.ForgetUntitled();
        return true;
    case PlannerDialogs::Unsaved::Cancel:
        break;
    }
    return false;
}

void SetupFileCommands::TakeBackSaved()
{
    m_planner.Unsay(m_saved);
    m_saved.clear();
}

QString SetupFileCommands::FileBaseName() const
{
    return SetupFileBaseName(m_details.Name, m_path);
}

QString SetupFileCommands::FileName() const
{
    // Untitled work is offered to the save question as "car".
    return IsOpen() ? QFileInfo(m_path).completeBaseName() : QStringLiteral("car");
}

void SetupFileCommands::ShowTitle()
{
    // Qt draws the modified mark in place of [*] only while the window is modified.
    m_window.setWindowTitle(IsOpen() ? QStringLiteral("Nozzle Planner — %1[*]").arg(FileName())
                                     : QStringLiteral("Nozzle Planner"));
}

void SetupFileCommands::Remember(const QString &path)
{
    QStringList recent = m_store.value(RecentKey).toStringList();
    // Removing the path first keeps each path once: reopening one moves it to the front.
    recent.removeAll(path);
    recent.prepend(path);
    m_store.setValue(RecentKey, recent.mid(0, RecentCount));
    FillRecent();
}

void SetupFileCommands::FillRecent()
{
    m_recent->clear();
    // The list is trimmed again in case the store holds more than eight.
    const QStringList recent = m_store.value(RecentKey).toStringList().mid(0, RecentCount);
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString &path = recent[i];
        // Entries get the keys &1 to &8. The path is captured by value, so a file that has since
        // gone fails through Open's note.
        QAction *action = m_recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()),
                                              this, [this, path] { Open(path); });
        action->setToolTip(Native(path));
        action->setStatusTip(Native(path));
    }
    m_recent->setEnabled(!recent.isEmpty());
}
