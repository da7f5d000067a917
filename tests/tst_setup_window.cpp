/*
 * Drives the main window and its nozzle planner through the keyboard, mouse and clipboard to check
 * how set-ups are saved, opened, asked about and printed. Each test starts from OpenPlanner or
 * OpenPlannerAsItIs, which build a fresh Form1 whose planner dialogs are scripted, so answers to
 * save, open, details and unsaved-change questions are queued in m_dialogs before the action that
 * asks. Settings and every written file live in one temporary directory. init clears the settings
 * before each test, and cleanup destroys the form so that no test sees another's untitled work.
 * The printout tests lay the planner's printed plan out on A4 and inspect the resulting text
 * document's blocks and tables.
 */
#include "gui_helpers.h"
#include "planner_helpers.h"
#include "scripted_planner_dialogs.h"
#include "scripted_toolkit.h"
#include "ui/form1.h"
#include "plan/units.h"
#include "datalog/pull_file.h"
#include "setup/setup_file.h"
#include "ui/planner/nozzle_planner_window.h"
#include "ui/planner/plan_printout.h"
#include "ui/planner/shared/number_field.h"
#include "ui/planner/pull/pull_controller_panel.h"
#include "ui/planner/pull/pull_section.h"
#include "ui/planner/shared/line_plot.h"
#include "ui/planner/shared/ratings_field.h"
#include "ui/planner/pull/pull_table.h"
#include "ui/planner/pull/printed_rows.h"
#include "ui/planner/pull/pull_table_panel.h"
#include "ui/planner/setup/setup_file_commands.h"

#include <QtTest>
#include <QClipboard>
#include <QAction>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <functional>

// Set-ups in the window: what is saved opens again as it was, in the main
// window and every tab; unsaved changes are asked about before they could
// be lost; a file that cannot be read or written changes nothing.
class TestSetupWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every test. It points the settings and standard paths away from the user's
    // own.
    void initTestCase();
    // Runs before each test. It resets the locale and settings that a previous row may have
    // changed.
    void init();
    // Runs after each test. It tears down the windows so the next test builds its own.
    void cleanup();
    void savedSetupOpensAsItWasSaved();
    void closingAsksAboutUnsavedChanges_data();
    void closingAsksAboutUnsavedChanges();
    void replacingChangedUntitledWorkAsks_data();
    void replacingChangedUntitledWorkAsks();
    void untitledWorkComesBackWhole_data();
    void untitledWorkComesBackWhole();
    void aDiscardedSetupLeavesTheUntitledWorkAsItWas();
    void theQuestionIsAnsweredByItsKeys_data();
    void theQuestionIsAnsweredByItsKeys();
    void setupCommandsHaveLetters();
    void aFileThatCannotBeReadChangesNothing_data();
    void aFileThatCannotBeReadChangesNothing();
    void valuesOutOfRangeAreNamed();
    void aBoostBelowAFullVacuumOpensAndIsPlannedInNoTab();
    void aFailedSaveSaysSo();
    void aSetupFromALogOffersItsColumnsAgain_data();
    void aSetupFromALogOffersItsColumnsAgain();
    void suggestedPointsOfTheToolComeAsSuggested();
    void aKeptPullShowsWhatAChangeDid();
    void theToolReadsWhatTheWindowSaved();
    void printoutTakesTheLocalesPaper_data();
    void printoutTakesTheLocalesPaper();
    void printedAnswersAreGrids_data();
    void printedAnswersAreGrids();
    void printoutIsADocumentForTheCustomer();
    void printoutKeepsSectionsTogether_data();
    void printoutKeepsSectionsTogether();
    void printedRowsAreAGrid_data();
    void printedRowsAreAGrid();
    void rowsListedOnPaper_data();
    void rowsListedOnPaper();
    void filesAndTitleFollowTheSetup_data();
    void filesAndTitleFollowTheSetup();

private:
    // The worked example calculated in the main window, its planner open
    // with a 200 psi pump.
    NozzlePlannerWindow *OpenPlanner();
    // The same, the planner as the settings left it.
    NozzlePlannerWindow *OpenPlannerAsItIs();
    // Writes `json` to `file` as it stands, with no check of its content, so that malformed or
    // out-of-range set-ups can be put on disk.
    void WriteSetup(const QString &file, const QByteArray &json);
    // Puts `text` on the system clipboard and pastes it into the pull table with Ctrl+V.
    void Paste(const QString &text);
    // A log of `rows` rows pasted with a pull kept before it (3 gph, now
    // 4 gph), and the set-up named, as a shop prints it.
    void LogWithBefore(int rows);
    // Pastes `rows`, keeps the pull at 3 gph as before, moves to 4 gph and names the set-up
    // through the details action.
    void PastedWithBefore(const QString &rows);
    // Replaces the whole text of `box` by typing, rather than setting it, so the box's edit
    // signals fire as they would for a user.
    static void TypeOver(QLineEdit *box, const QString &text);
    // Returns the planner's set-up note when it is shown, else an empty string, so that "no note"
    // compares equal to QString().
    QString Note() const;

    // Holds the settings file and every set-up, log and PDF written by the tests. The directory is
    // removed with the test object.
    QTemporaryDir m_dir;
    // Passed by reference into each Form1. It is declared before m_form so that it is destroyed
    // after the form that uses it.
    ScriptedToolkit m_toolkit;
    // Owns the main window and, through it, the planner. Resetting it closes both and ends the
    // test's untitled session.
    std::unique_ptr<Form1> m_form;
    // Observes the scripted dialogs that the form took from the factory in OpenPlannerAsItIs. It
    // is null until the form asks for them, and it is cleared in cleanup because the object goes
    // with the form.
    ScriptedPlannerDialogs *m_dialogs = nullptr;
    // Observes the planner found under m_form. It is valid only while m_form lives.
    NozzlePlannerWindow *m_planner = nullptr;
};

// Lets the Unsaved answers travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(PlannerDialogs::Unsaved)

void TestSetupWindow::initTestCase()
{
    // Standard paths switch to their test locations, so nothing the planner looks up by standard
    // path reaches the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    // Every later path, the settings included, is built from this directory, so a failure here
    // stops the run.
    QVERIFY(m_dir.isValid());
    // User-scope settings files are kept in the temporary directory instead of the user's profile.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    // The organization and application names decide where QSettings() stores its file, which init
    // removes by that same name.
    QCoreApplication::setOrganizationName(QStringLiteral("Ravenmoor"));
    QCoreApplication::setApplicationName(QStringLiteral("Viveririr"));
}

// Each test starts with untitled work and en_US figures ("6,500", "108.2 %") that the compared
// strings are written in.
void TestSetupWindow::init()
{
    // printoutTakesTheLocalesPaper changes the default locale, so the default is put back before
    // every test rather than once.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Removing the settings file drops the untitled work that a previous test's close left behind.
    // Without it, OpenPlannerAsItIs would show that work instead of the planner's defaults.
    QFile::remove(QSettings().fileName());
}

void TestSetupWindow::cleanup()
{
    // Nothing left to ask about: the windows close as they are.
    if (m_dialogs)
        m_dialogs->unsavedAnswers = {PlannerDialogs::Unsaved::Discard};
    // Destroying the form closes the planner under it, which may ask about unsaved changes. The
    // Discard answer set above is what the scripted dialogs then give.
    m_form.reset();
    // The raw pointers would now point at destroyed objects, so both are nulled. The `if
    // (m_dialogs)` above relies on that for the next test.
    m_planner = nullptr;
    m_dialogs = nullptr;
}

// Same as OpenPlannerAsItIs, then the pump pressure is retyped to 200, so the untitled work
// differs from what New Set-up gives.
NozzlePlannerWindow *TestSetupWindow::OpenPlanner()
{
    // Returns null on any failure so that callers can wrap the call in QVERIFY.
    if (!OpenPlannerAsItIs())
        return nullptr;
    Retype(m_planner->PumpPressure(), QStringLiteral("200"));
    return m_planner;
}

// Leaves the file closed by QFile's destructor when `written` goes out of scope, so the content is
// on disk before the caller opens it.
void TestSetupWindow::WriteSetup(const QString &file, const QByteArray &json)
{
    QFile written(file);
    // A failed open ends this helper's test through QVERIFY. The calling test carries on, however,
    // because QVERIFY only returns from the helper.
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write(json);
}

// Builds the main window, installs the scripted dialogs, types the worked engine figures (6500
// rpm, 20 psi boost, 2.0 L), presses the access keys C and N, and returns the planner that the
// form then holds.
NozzlePlannerWindow *TestSetupWindow::OpenPlannerAsItIs()
{
    m_form = std::make_unique<Form1>(m_toolkit);
    // The factory must be installed before the form is shown. Once the form asks for dialogs, it
    // gets a ScriptedPlannerDialogs, and m_dialogs keeps a pointer to the object whose ownership
    // the unique_ptr hands to the form.
    m_form->UsePlannerDialogs([this] {
        auto dialogs = std::make_unique<ScriptedPlannerDialogs>();
        m_dialogs = dialogs.get();
        return dialogs;
    });
    // Keys sent to a window that is not active may not reach it, so the form must be shown and
    // active before typing.
    if (!ShowActive(*m_form))
        return nullptr;
    // The liters are typed as "2.0". savedSetupOpensAsItWasSaved relies on the main window showing
    // them back as "2" after a set-up is opened.
    for (const auto &[box, text] : {std::pair{m_form->txtRPM, "6500"}, {m_form->txtBoost, "20"},
                                    {m_form->txtLiters, "2.0"}})
        Type(box, QString::fromLatin1(text));
    PressAccessKey(m_form.get(), Qt::Key_C);
    PressAccessKey(m_form.get(), Qt::Key_N);
    // The planner is looked up as a child of the form after the key presses. If it does not exist
    // or cannot be made active, the helper reports failure instead of returning a half-open
    // window.
    m_planner = m_form->findChild<NozzlePlannerWindow *>();
    if (!m_planner || !ShowActive(*m_planner))
        return nullptr;
    return m_planner;
}

// The clipboard is shared with the rest of the desktop session, so each call overwrites whatever
// it held.
void TestSetupWindow::Paste(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    PullTable *table = m_planner->Pull()->Table()->Table();
    // The table takes focus first so the Ctrl+V is handled where a user's paste would be.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
}

// The rows pasted and checked with 3 gph kept as before, then 4 gph; the
// set-up named "Golf R" with notes.
void TestSetupWindow::PastedWithBefore(const QString &rows)
{
    // The installed rating is 3 before Keep before is clicked, so the frozen pull is the 3 gph
    // one. Typing 4 afterwards changes only the current column.
    Paste(rows);
    PullSection *pull = m_planner->Pull();
    TypeOver(pull->Kit()->Installed()->Box(), QStringLiteral("3"));
    QTest::mouseClick(pull->KeepBeforeButton(), Qt::LeftButton);
    TypeOver(pull->Kit()->Installed()->Box(), QStringLiteral("4"));
    // The scripted details answer must be queued before the action is triggered, because the
    // action asks the dialogs for it synchronously.
    m_dialogs->detailsAnswer = PlannerDialogs::Details{QStringLiteral("Golf R"), QStringLiteral("A. Muller\nDyno day")};
    m_planner->findChild<QAction *>(QStringLiteral("setupDetails"))->trigger();
}

// Builds a CSV log of `rows` samples and passes it to PastedWithBefore. Its first fifth idles, and
// the rest climbs linearly to 6,500 rpm.
void TestSetupWindow::LogWithBefore(int rows)
{
    // Pressing the planner's K access key comes before every pasted pull in these tests.
    PressAccessKey(m_planner, Qt::Key_K);
    // Idle, then a pull from 2,500 to 6,500 rpm, a sample each 0.05 s.
    QString log = QStringLiteral("Time (s),Engine Speed (rpm),Boost (psi)\n");
    // With 19 rows, idle is 3: rows 0 to 2 idle at 850 rpm and -10 psi, and rows 3 to 18 climb.
    const int idle = rows / 5;
    for (int row = 0; row < rows; ++row) {
        // With 19 rows, the climb divides by 15, so row 3 is at 2,500 rpm and row 18 at 6,500.
        // std::max keeps the divisor at least 1 when a single row is left after idle, for example
        // when rows is 1.
        const double rpm = row < idle ? 850 : 2500 + 4000.0 * (row - idle) / std::max(1, rows - idle - 1);
        // Boost rises 1 psi per 60 rpm above 2,800 and is clamped to -2 to 20. At 2,500 rpm, (2500
        // - 2800) / 60 is -5, held at -2. From 4,000 rpm up it stays at 20.
        const double boost = row < idle ? -10 : std::clamp((rpm - 2800) / 60, -2.0, 20.0);
        // Time is printed with two decimals, rpm with none and boost with one, so the pasted log
        // has no long fractions.
        log += QStringLiteral("%1,%2,%3\n").arg(0.05 * row, 0, 'f', 2).arg(rpm, 0, 'f', 0).arg(boost, 0, 'f', 1);
    }
    PastedWithBefore(log);
}

void TestSetupWindow::TypeOver(QLineEdit *box, const QString &text)
{
    // Focus comes first so the selection and the keystrokes go to the box as a user's would.
    box->setFocus();
    // Without selecting all, the keystrokes would append to the old text, for example "3" typed
    // into "3" would give "33".
    box->selectAll();
    QTest::keyClicks(box, text);
}

QString TestSetupWindow::Note() const
{
    // Returns the label's text only while it is shown, so a stale text left in a hidden label
    // counts as no note.
    const auto *note = m_planner->findChild<QLabel *>(QStringLiteral("setupNote"));
    return note && !note->isHidden() ? note->text() : QString();
}

void TestSetupWindow::savedSetupOpensAsItWasSaved()
{
    // A set-up saved in bar, with a pasted pull, must open again with the same text and unit,
    // clean and unnamed until details are given. After that, Ctrl+S must write back to the same
    // file without asking.
    QVERIFY(OpenPlanner());
    // Choosing the second unit by keys selects bar, as the later check of currentText shows. The
    // 13.8 typed next is therefore in bar.
    ChooseByKeys(m_planner->PressureUnitChoice(), 1);
    Retype(m_planner->PumpPressure(), QStringLiteral("13.8"));
    PressAccessKey(m_planner, Qt::Key_K);
    // Tab-separated with a header line, so three data rows are expected, not four.
    Paste(QStringLiteral("rpm\tboost\n3000\t0.3\n4500\t1.1\n6500\t1.38\n"));
    QCOMPARE(m_planner->Pull()->Table()->Model()->rowCount(), 3);
    // The planner's full text is kept so that the reopened set-up can be compared with it entire.
    const QString saved = m_planner->Text();
    QCOMPARE(m_planner->windowTitle(), QStringLiteral("Nozzle Planner"));

    const QString file = m_dir.filePath(QStringLiteral("golf"));
    // The save answer is queued without an extension. The file checked afterwards has ".viveririr"
    // added, and the title shows only the base name, "golf".
    m_dialogs->saveAnswers << file;
    // Ctrl+Shift+S is Save As, which asks for a file even for untitled work.
    QTest::keyClick(m_planner, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // "[*]" is Qt's placeholder for the modified mark. It stays in the title, and the window shows
    // it only while it is modified.
    QCOMPARE(m_planner->windowTitle(), QStringLiteral("Nozzle Planner — golf[*]"));
    QVERIFY(!m_planner->isWindowModified());
    QVERIFY(QFile::exists(file + QStringLiteral(".viveririr")));

    // A new set-up: the planner's defaults, the assumed pull, no name.
    m_planner->Setups()->New();
    QCOMPARE(m_planner->windowTitle(), QStringLiteral("Nozzle Planner"));
    QVERIFY(m_planner->Pull()->Table()->IsAssumed());
    // A different RPM, recalculated, makes the main window and the planner's text differ from the
    // saved ones. Opening must then bring them back, not merely leave them.
    m_form->txtRPM->setText(QStringLiteral("7000"));
    QTest::mouseClick(m_form->btnCalculate, Qt::LeftButton);
    QVERIFY(m_planner->Text() != saved);

    m_dialogs->openAnswers << file + QStringLiteral(".viveririr");
    // Ctrl+O goes to the planner, so the planner must be the active window again before the key is
    // sent.
    QVERIFY(WaitUntilActive(m_planner));
    QTest::keyClick(m_planner, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_form->txtRPM->text(), QStringLiteral("6500"));
    // The main window shows the figures in their shortest form; the rows
    // are the set-up's now, no longer a paste.
    QCOMPARE(m_form->txtLiters->text(), QStringLiteral("2"));
    // Three differences are expected: the title gains the set-up's name, the liters read "2"
    // instead of "2.0", and the rows are described as the set-up's own instead of as a paste.
    QCOMPARE(m_planner->Text(),
             QString(saved)
                 .replace(QStringLiteral("Nozzle Planner\n"), QStringLiteral("Nozzle Planner — golf\n"))
                 .replace(QStringLiteral(" 2.0 L,"), QStringLiteral(" 2 L,"))
                 .replace(QStringLiteral("3 rows pasted: RPM from \"rpm\", boost from \"boost\" (bar, gauge)."),
                          QStringLiteral("The set-up's own rows.")));
    QCOMPARE(m_planner->PressureUnitChoice()->currentText(), QStringLiteral("bar"));
    QVERIFY(!m_planner->isWindowModified());
    QCOMPARE(Note(), QString());
    // Opened, it starts afresh: nothing to undo, no word of the earlier save.
    QVERIFY(!m_planner->Pull()->Table()->UndoButton()->isEnabled());
    // The status message is printed on failure so the unexpected message can be seen.
    QVERIFY2(!m_planner->StatusArea()->currentMessage().startsWith(QStringLiteral("Saved")),
             qPrintable(m_planner->StatusArea()->currentMessage()));

    // A change marks it, the name and notes too; Ctrl+S writes it where it
    // came from.
    m_dialogs->detailsAnswer = PlannerDialogs::Details{QStringLiteral("Golf R"), QStringLiteral("A. Muller\nDyno day")};
    // Giving details alone is a change that must mark the window modified, before the pump is
    // changed too.
    m_planner->findChild<QAction *>(QStringLiteral("setupDetails"))->trigger();
    QVERIFY(m_planner->isWindowModified());
    QCOMPARE(m_planner->Setups()->Notes(), QStringLiteral("A. Muller\nDyno day"));
    Retype(m_planner->PumpPressure(), QStringLiteral("15"));
    QVERIFY(m_planner->isWindowModified());
    // Ctrl+S on an opened set-up writes to its own file. suggestedSaves holds one entry, which
    // shows that only the earlier Save As asked for a file.
    QTest::keyClick(m_planner, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!m_planner->isWindowModified());
    QCOMPARE(m_dialogs->suggestedSaves.size(), 1);
    QFile written(file + QStringLiteral(".viveririr"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QJsonObject setup = QJsonDocument::fromJson(written.readAll()).object();
    // The file keeps pressures in psi whatever unit is shown, so 15 bar is compared after
    // conversion through PressureToPsi.
    QCOMPARE(setup["plan"].toObject()["pump_psi"].toDouble(), PressureToPsi(15, PressureUnit::Bar));
    QCOMPARE(setup["name"].toString(), QStringLiteral("Golf R"));
    QCOMPARE(setup["notes"].toString(), QStringLiteral("A. Muller\nDyno day"));
    QCOMPARE(m_planner->windowTitle(), QStringLiteral("Nozzle Planner — golf[*]"));
}

// Each row gives the answer to the unsaved-changes question, whether the windows close, and the
// pump in the file afterwards. The file held 200 psi and the window 250.
void TestSetupWindow::closingAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<PlannerDialogs::Unsaved>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<double>("pumpInFile");

    QTest::newRow("save") << PlannerDialogs::Unsaved::Save << true << 250.0;
    QTest::newRow("discard") << PlannerDialogs::Unsaved::Discard << true << 200.0;
    QTest::newRow("cancel") << PlannerDialogs::Unsaved::Cancel << false << 200.0;
}

// Save As writes ask.viveririr at 200 psi, then the pump is changed to 250, so closing has an
// unsaved change to ask about.
void TestSetupWindow::closingAsksAboutUnsavedChanges()
{
    QFETCH(PlannerDialogs::Unsaved, answer);
    QFETCH(bool, closed);
    QFETCH(double, pumpInFile);
    QVERIFY(OpenPlanner());
    const QString file = m_dir.filePath(QStringLiteral("ask.viveririr"));
    m_dialogs->saveAnswers << file;
    QTest::keyClick(m_planner, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Retype(m_planner->PumpPressure(), QStringLiteral("250"));

    // Closing the main window closes the planner first, or neither.
    m_dialogs->unsavedAnswers = {answer};
    // Closing the main window must go through the planner's question. Cancel keeps both windows
    // open, and Save and Discard close both.
    QCOMPARE(m_form->close(), closed);
    // The question names the set-up by its file's base name, "ask", and is asked exactly once.
    QCOMPARE(m_dialogs->askedAbout, QStringList{QStringLiteral("ask")});
    QCOMPARE(m_planner->isVisible(), !closed);
    QCOMPARE(m_form->isVisible(), !closed);
    // The file is read back independently of the window. Only Save puts the 250 psi change into
    // it.
    const SetupRead read = ReadSetupFile(file);
    QVERIFY(read.Value);
    QCOMPARE(*read.Value->Planner.PumpPsi, pumpInFile);
}

// Each row chooses Open (else New Set-up), whether the untitled work counts as changed, the answer
// given, whether a file is chosen for Save, and whether the work was replaced and saved.
void TestSetupWindow::replacingChangedUntitledWorkAsks_data()
{
    QTest::addColumn<bool>("open");    // else New Set-up
    QTest::addColumn<bool>("changed"); // the untitled work differs from what New Set-up gives
    QTest::addColumn<PlannerDialogs::Unsaved>("answer");
    QTest::addColumn<bool>("fileChosen");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("saved");

    using Unsaved = PlannerDialogs::Unsaved;
    QTest::newRow("open: save") << true << true << Unsaved::Save << true << true << true;
    // Save with no file chosen behaves like a cancel: nothing is written and nothing is replaced.
    QTest::newRow("open: save, no file chosen") << true << true << Unsaved::Save << false << false << false;
    QTest::newRow("open: discard") << true << true << Unsaved::Discard << true << true << false;
    QTest::newRow("open: cancel") << true << true << Unsaved::Cancel << true << false << false;
    // When only the unit was changed, nothing is asked, so the queued Cancel is never used and the
    // work is replaced.
    QTest::newRow("open: work as new, units aside") << true << false << Unsaved::Cancel << true << true << false;
    QTest::newRow("new: save") << false << true << Unsaved::Save << true << true << true;
    QTest::newRow("new: discard") << false << true << Unsaved::Discard << true << true << false;
    QTest::newRow("new: cancel") << false << true << Unsaved::Cancel << true << false << false;
    QTest::newRow("new: work as new, units aside") << false << false << Unsaved::Cancel << true << true << false;
}

// Untitled work that New Set-up would change is asked about before a set-up
// or New Set-up replaces it; Save makes it a set-up of its own.
void TestSetupWindow::replacingChangedUntitledWorkAsks()
{
    // Changed untitled work must be asked about before Open or New Set-up replaces it, while work
    // that differs only in its unit must not be. Save must write the untitled work to a file of
    // its own before it is replaced.
    QFETCH(bool, open);
    QFETCH(bool, changed);
    QFETCH(PlannerDialogs::Unsaved, answer);
    QFETCH(bool, fileChosen);
    QFETCH(bool, replaced);
    QFETCH(bool, saved);
    // The set-up to open has a 180 psi pump, distinct from the untitled 200, so the pump box shows
    // which work ended up in the window.
    const QString other = m_dir.filePath(QStringLiteral("other.viveririr"));
    WriteSetup(other, R"({"format": "viveririr-setup", "version": 1,
                          "engine": {"rpm": 6500, "boost_psi": 20, "liters": 2}, "plan": {"pump_psi": 180}})");
    const QString mine = m_dir.filePath(QStringLiteral("mine.viveririr"));
    // mine.viveririr is removed first so that its existence afterwards can only come from this
    // row's Save.
    QFile::remove(mine);
    // Changed work comes from OpenPlanner's 200 psi pump. Unchanged work is the planner as the
    // settings left it, with only the pressure unit switched below.
    QVERIFY(changed ? OpenPlanner() : OpenPlannerAsItIs());
    if (!changed)
        ChooseByKeys(m_planner->PressureUnitChoice(), 1);
    // The pump text is kept so that a cancelled replacement can be shown to leave it untouched.
    const QString untitledPump = m_planner->PumpPressure()->Box()->text();
    m_dialogs->unsavedAnswers = {answer};
    // Without a queued save answer, the scripted save dialog has no file to give, which is how "no
    // file chosen" is played out.
    if (fileChosen)
        m_dialogs->saveAnswers << mine;
    if (open) {
        m_dialogs->openAnswers << other;
        QTest::keyClick(m_planner, Qt::Key_O, Qt::ControlModifier);
    } else {
        m_planner->findChild<QAction *>(QStringLiteral("newSetup"))->trigger();
    }

    // Untitled work has no name, so the single question is asked about an empty string.
    QCOMPARE(m_dialogs->askedAbout, changed ? QStringList{QString()} : QStringList());
    QCOMPARE(QFile::exists(mine), saved);
    if (saved)
        QCOMPARE(*ReadSetupFile(mine).Value->Planner.PumpPsi, 200.0);
    const QString title = replaced && open ? QStringLiteral("Nozzle Planner — other[*]") : QStringLiteral("Nozzle Planner");
    QCOMPARE(m_planner->windowTitle(), title);
    // Not replaced keeps the untitled pump. Opened gives the file's 180. New Set-up leaves the
    // pump box empty.
    const QString pump = !replaced ? untitledPump : open ? QStringLiteral("180") : QString();
    QCOMPARE(m_planner->PumpPressure()->Box()->text(), pump);
}

// The first row keeps a pull of 7 rows as before. The second row is bigger than the number of
// remembered rows, so its before pull does not come back.
void TestSetupWindow::untitledWorkComesBackWhole_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("beforeKept");
    QTest::newRow("a pull of 7 rows") << 7 << true;
    QTest::newRow("10,001 rows, more than are remembered") << 10001 << false;
}

// Untitled work is kept in the settings: its name and notes, its rows and
// the pull kept as before come back at the next start.
void TestSetupWindow::untitledWorkComesBackWhole()
{
    // Closing untitled work must store it in the settings without asking. The next window must
    // restore its name, notes, text and, where it fits, the pull kept as before.
    QFETCH(int, rows);
    QFETCH(bool, beforeKept);
    QVERIFY(OpenPlanner());
    PressAccessKey(m_planner, Qt::Key_K);
    QString pasted;
    // With 7 rows, the integer arithmetic gives rpm 2000, 2750, 3500, 4250, 5000, 5750, 6500 and
    // boost 0, 3, 6, 10, 13, 16, 20. With 10,001 rows, row * 4500 reaches 45,000,000, well inside
    // int.
    for (int row = 0; row < rows; ++row)
        pasted += QStringLiteral("%1,%2\n").arg(2000 + row * 4500 / (rows - 1)).arg(row * 20 / (rows - 1));
    PastedWithBefore(pasted);
    const QString text = m_planner->Text();
    // The before rows are copied out now, because they live in the planner that is about to be
    // destroyed.
    const std::vector<PullRow> before = m_planner->Pull()->Before()->Rows;
    // Untitled work is saved to the settings on close, so closing asks nothing.
    QVERIFY(m_form->close());
    QCOMPARE(m_dialogs->askedAbout, QStringList());
    // The first form is destroyed before the second is built, so the settings written on close are
    // read by a window that has not yet loaded any.
    m_form.reset();

    // OpenPlannerAsItIs adds no pump change of its own, so everything compared afterwards comes
    // from the settings.
    QVERIFY(OpenPlannerAsItIs());
    PullSection *pull = m_planner->Pull();
    QCOMPARE(m_planner->Setups()->Name(), QStringLiteral("Golf R"));
    QCOMPARE(m_planner->Setups()->Notes(), QStringLiteral("A. Muller\nDyno day"));
    QCOMPARE(m_planner->windowTitle(), QStringLiteral("Nozzle Planner"));
    QCOMPARE(pull->Before().has_value(), beforeKept);
    if (!beforeKept)
        return;
    QVERIFY(pull->Before()->Rows == before);
    // Only the description of the rows changes: a pasted pull comes back as the user's own rows.
    QCOMPARE(m_planner->Text(), QString(text).replace(QStringLiteral("7 rows pasted: RPM and boost in psi."),
                                                      QStringLiteral("Your own rows, as you left them.")));
}

// A set-up's changes, discarded, stay out of the untitled work: the next
// start shows it as it was before the set-up was opened.
void TestSetupWindow::aDiscardedSetupLeavesTheUntitledWorkAsItWas()
{
    // The untitled work must not take on changes made to an opened set-up. After Discard, the next
    // start must show the untitled planner as it was.
    const QString file = m_dir.filePath(QStringLiteral("rows.viveririr"));
    WriteSetup(file, R"({"format": "viveririr-setup", "version": 1,
                         "engine": {"rpm": 6500, "boost_psi": 20, "liters": 2}, "plan": {"pump_psi": 200},
                         "pull": {"rows": [[3000, 5], [4500, 12], [6500, 20]]}})");
    QVERIFY(OpenPlannerAsItIs());
    // Nothing is asked when the set-up is opened, because the untitled work here is the planner as
    // the settings left it, with no change to keep.
    QVERIFY(m_form->OpenSetup(file));
    QCOMPARE(m_dialogs->askedAbout, QStringList());
    // The 210 psi change belongs to the set-up, so closing asks about "rows", the set-up's base
    // name.
    Retype(m_planner->PumpPressure(), QStringLiteral("210"));
    m_dialogs->unsavedAnswers = {PlannerDialogs::Unsaved::Discard};
    QVERIFY(m_form->close());
    QCOMPARE(m_dialogs->askedAbout, QStringList{QStringLiteral("rows")});
    m_form.reset();

    QVERIFY(OpenPlannerAsItIs());
    QCOMPARE(m_planner->windowTitle(), QStringLiteral("Nozzle Planner"));
    // The untitled work had an empty pump and the assumed pull. Neither the file's 200 psi nor its
    // three rows nor the discarded 210 may leak into it.
    QCOMPARE(m_planner->PumpPressure()->Box()->text(), QString());
    QVERIFY(m_planner->Pull()->Table()->IsAssumed());
}

// Alt with the answers' access letters, plus Esc, which cancels without Alt.
void TestSetupWindow::theQuestionIsAnsweredByItsKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("withAlt");
    QTest::addColumn<PlannerDialogs::Unsaved>("answer");
    QTest::newRow("Alt+S saves") << int(Qt::Key_S) << true << PlannerDialogs::Unsaved::Save;
    QTest::newRow("Alt+D discards") << int(Qt::Key_D) << true << PlannerDialogs::Unsaved::Discard;
    QTest::newRow("Alt+C cancels") << int(Qt::Key_C) << true << PlannerDialogs::Unsaved::Cancel;
    QTest::newRow("Esc cancels") << int(Qt::Key_Escape) << false << PlannerDialogs::Unsaved::Cancel;
}

// The platform's question about unsaved changes, answered from the keyboard.
void TestSetupWindow::theQuestionIsAnsweredByItsKeys()
{
    // This test uses the real platform dialogs rather than the scripted ones, so the keys are
    // pressed in the actual message box.
    QFETCH(int, key);
    QFETCH(bool, withAlt);
    QFETCH(PlannerDialogs::Unsaved, answer);
    QVERIFY(OpenPlanner());
    // A separate dialogs object is made here. The one installed in the form stays scripted.
    const std::unique_ptr<PlannerDialogs> dialogs = QtPlannerDialogs();
    // AskToSave blocks in the box's own event loop, so the key press has to be registered
    // beforehand and sent once the box appears.
    WhenModalAppears([&](QWidget *box) {
        if (withAlt) {
            PressAccessKey(box, Qt::Key(key));
            return;
        }
        // Esc goes to the focused widget, so the box must be active first. Access keys are sent to
        // the box directly.
        QVERIFY(WaitUntilActive(box));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    });
    QCOMPARE(dialogs->AskToSave(m_planner, QStringLiteral("car")), answer);
    // The box was answered by the callback rather than by a timeout of the modal wait.
    QVERIFY(!ModalWaitTimedOut());
}

// Alt+E opens the Set-up menu, each of whose commands has a letter of its
// own.
void TestSetupWindow::setupCommandsHaveLetters()
{
    // Every command in the Set-up menu must carry an access letter, and no two commands may share
    // one. Alt+E followed by a letter must then run that command.
    QVERIFY(OpenPlanner());
    QMenu *menu = m_planner->Setups()->Menu();
    QSet<QChar> letters;
    int commands = 0;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        ++commands;
        // The letter is the character after the first '&'. The check below also fails an ampersand
        // at the very end of the text, where no letter follows it.
        const qsizetype amp = action->text().indexOf(QLatin1Char('&'));
        QVERIFY2(amp >= 0 && amp + 1 < action->text().size(), qPrintable(action->text()));
        // Letters are compared lowercased, so 'S' and 's' count as the same letter.
        letters.insert(action->text().at(amp + 1).toLower());
    }
    // If any two commands shared a letter, the set would be smaller than the number of commands.
    QCOMPARE(letters.size(), commands);

    // Pressing T in the menu opens the details question, so its scripted answer is queued first.
    // The resulting name shows that the command ran.
    m_dialogs->detailsAnswer = PlannerDialogs::Details{QStringLiteral("Golf R"), QString()};
    // The menu runs its own event loop: its key goes in once it shows.
    QTimer whenShown;
    // The timer polls every 10 ms until the menu is visible, stops, and then presses T in the
    // menu. It stops once so that T is sent only one time.
    connect(&whenShown, &QTimer::timeout, this, [&] {
        if (!menu->isVisible())
            return;
        whenShown.stop();
        QTest::keyClick(menu, Qt::Key_T);
    });
    whenShown.start(10);
    PressAccessKey(m_planner, Qt::Key_E);
    // The menu closes once the command is chosen. QTRY_VERIFY waits for that instead of checking
    // straight away.
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(m_planner->Setups()->Name(), QStringLiteral("Golf R"));
}

// One file ends inside a string, and the other claims a newer format version. Each has the exact
// note the planner must show.
void TestSetupWindow::aFileThatCannotBeReadChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("note");

    QTest::newRow("cut short") << QByteArray(R"({"format": "viveririr-setup", "version": 1, "engine": {"rp)")
                               << "bad.viveririr, line 1, column 59: not a set-up file: unterminated string. "
                                  "The planner is as it was.";
    QTest::newRow("newer") << QByteArray(R"({"format": "viveririr-setup", "version": 7})")
                           << "bad.viveririr: a set-up of version 7, from a newer Viveririr; this one reads "
                              "version 1: update Viveririr to open it. The planner is as it was.";
}

// Opening an unreadable set-up must fail, show the note and leave the planner's text, title and
// the main window's figures untouched.
void TestSetupWindow::aFileThatCannotBeReadChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, note);
    QVERIFY(OpenPlanner());
    const QString before = m_planner->Text();
    const QString file = m_dir.filePath(QStringLiteral("bad.viveririr"));
    // The file is closed explicitly before OpenSetup reads it, so its whole content is on disk.
    QFile bad(file);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(content);
    bad.close();
    QVERIFY(!m_form->OpenSetup(file));
    QCOMPARE(Note(), note);
    QCOMPARE(m_planner->Text(), before);
    QCOMPARE(m_planner->windowTitle(), QStringLiteral("Nozzle Planner"));
    QCOMPARE(m_form->txtRPM->text(), QStringLiteral("6500"));
}

// A value out of its range takes its default and is named in the note, while the rest of the file
// is applied.
void TestSetupWindow::valuesOutOfRangeAreNamed()
{
    QVERIFY(OpenPlannerAsItIs());
    const QString file = m_dir.filePath(QStringLiteral("odd.viveririr"));
    QFile odd(file);
    QVERIFY(odd.open(QIODevice::WriteOnly));
    odd.write(R"({"format": "viveririr-setup", "version": 1, "engine": {"rpm": 6000, "boost_psi": 15, "liters": 3},
                  "plan": {"pump_psi": 180, "afr": -2}})");
    odd.close();
    QVERIFY(m_form->OpenSetup(file));
    // Values are named by their JSON path, so "plan.afr" is the plan object's "afr" key that held
    // -2.
    QCOMPARE(Note(), QStringLiteral("odd.viveririr: these values were out of range and took their defaults: plan.afr."));
    // 11.5 is the default air/fuel ratio that replaced the -2 from the file.
    QCOMPARE(m_planner->Afr()->Box()->text(), QStringLiteral("11.5"));
    QCOMPARE(m_form->txtRPM->text(), QStringLiteral("6000"));
    // The file's 3 liters are shown in their shortest form, "3".
    QCOMPARE(m_form->txtLiters->text(), QStringLiteral("3"));
    // What was replaced is not in the file yet.
    QVERIFY(m_planner->isWindowModified());
}

// The main window takes any boost, and so does a set-up opened in it; the
// planner marks its Boost box and plans nothing (the tool refuses the file).
void TestSetupWindow::aBoostBelowAFullVacuumOpensAndIsPlannedInNoTab()
{
    // A boost below a full vacuum opens without a note, and the main window calculates with it.
    // The planner marks its Boost box and shows no plan and no checks.
    QVERIFY(OpenPlannerAsItIs());
    const QString file = m_dir.filePath(QStringLiteral("vacuum.viveririr"));
    QFile vacuum(file);
    QVERIFY(vacuum.open(QIODevice::WriteOnly));
    vacuum.write(R"({"format": "viveririr-setup", "version": 1, "engine": {"rpm": 6500, "boost_psi": -20, "liters": 2},
                     "plan": {"pump_psi": 200}})");
    vacuum.close();
    QVERIFY(m_form->OpenSetup(file));
    QCOMPARE(Note(), QString());
    QCOMPARE(m_planner->windowTitle(), QStringLiteral("Nozzle Planner — vacuum[*]"));
    QCOMPARE(m_form->txtBoost->text(), QStringLiteral("-20"));
    QCOMPARE(m_form->txtresult1->text(), QStringLiteral("-70"));
    QCOMPARE(m_planner->Boost()->Box()->text(), QStringLiteral("-20"));
    // -14.7 psi is the gauge pressure of a full vacuum, the lower bound that the planner's Boost
    // box enforces.
    QCOMPARE(m_planner->Boost()->Problem(), QStringLiteral("Must not be below -14.7 psi, a full vacuum"));
    QCOMPARE(Shown(m_planner, "planMessage"), QStringLiteral("Fill in the marked boxes to see a plan."));
    QCOMPARE(Shown(m_planner, "evaporationSentences"), QStringLiteral("Fill in the marked boxes to see the check."));
    QCOMPARE(Shown(m_planner, "pullSentences"), QStringLiteral("Fill in the marked boxes to see the check."));
}

void TestSetupWindow::aFailedSaveSaysSo()
{
    // A save must fail with a note both when the engine's figures are missing and when the folder
    // cannot be written, leaving no file and no title.
    QVERIFY(OpenPlanner());
    // Without the main window's results there is no engine to save.
    m_form->txtRPM->clear();
    m_dialogs->saveAnswers << m_dir.filePath(QStringLiteral("car.viveririr"));
    QTest::keyClick(m_planner, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(Note(), QStringLiteral("A set-up holds the engine's figures: calculate them in the main window first."));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("car.viveririr"))));
    m_form->txtRPM->setText(QStringLiteral("6500"));
    // The figures are recalculated so that the second save fails only because of the path.
    QTest::mouseClick(m_form->btnCalculate, Qt::LeftButton);

    // The folder does not exist in the temporary directory, so writing the file fails.
    m_dialogs->saveAnswers << m_dir.filePath(QStringLiteral("no/such/folder/car.viveririr"));
    QTest::keyClick(m_planner, Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(Note().startsWith(QStringLiteral("car.viveririr: cannot be saved: ")), qPrintable(Note()));
    // The failed save leaves the work untitled, so the title carries no file name.
    QCOMPARE(m_planner->windowTitle(), QStringLiteral("Nozzle Planner"));
}

// An empty unit means the log's own unit. The last column is the text that the description must
// contain after the other boost column is chosen.
void TestSetupWindow::aSetupFromALogOffersItsColumnsAgain_data()
{
    QTest::addColumn<QString>("unit"); // as the Unit list gives it; empty for the file's own
    QTest::addColumn<bool>("logKept");
    QTest::addColumn<QString>("boostRead"); // what reading the other boost column says
    QTest::newRow("the log still there") << QString() << true << "boost from \"Boost (psi)\" (psi, gauge";
    QTest::newRow("the log still there, its unit given")
        << "kpa-abs" << true << "boost from \"Boost (psi)\" (kPa, given, absolute";
    QTest::newRow("the log gone") << QString() << false << QString();
}

// The set-up holds a log's rows; where the log can still be read, its
// columns can be chosen again, in the unit it was read in.
void TestSetupWindow::aSetupFromALogOffersItsColumnsAgain()
{
    // A pull read from a log and saved as a set-up must, when reopened, offer the log's columns
    // again, in the unit the log was read in. If the log is gone, only a note remains.
    QFETCH(QString, unit);
    QFETCH(bool, logKept);
    QFETCH(QString, boostRead);
    QVERIFY(OpenPlanner());
    PressAccessKey(m_planner, Qt::Key_K);
    const QString log = m_dir.filePath(QStringLiteral("drive.csv"));
    QFile written(log);
    QVERIFY(written.open(QIODevice::WriteOnly));
    // The log has two pressure columns. The panel picks "MAP (kPa)" as the boost column, as the
    // check after reading shows.
    written.write("RPM,MAP (kPa),Boost (psi)\n3000,120,5\n4500,180,12\n6500,240,20\n");
    written.close();
    PullTablePanel *panel = m_planner->Pull()->Table();
    PullFileOptions options;
    // The unit chosen in the row is passed to the reader the same way the Unit list passes it.
    options.BoostUnit = BoostUnitChoice(unit.toStdString());
    panel->ReadLog(log, options);
    // The log is read without blocking. QTRY_VERIFY waits until the reading ends before its
    // columns are checked.
    QTRY_VERIFY(!panel->IsReading());
    QCOMPARE(panel->BoostColumn()->currentText(), QStringLiteral("MAP (kPa)"));
    const QString file = m_dir.filePath(QStringLiteral("logged.viveririr"));
    m_dialogs->saveAnswers << file;
    QTest::keyClick(m_planner, Qt::Key_S, Qt::ControlModifier);
    // New Set-up clears the panel, so the reopened file must bring the columns back on its own.
    m_planner->Setups()->New();
    if (!logKept)
        QVERIFY(QFile::remove(log));

    QVERIFY(m_form->OpenSetup(file));
    // The boost column list is shown only when the log can still be read.
    QCOMPARE(panel->BoostColumn()->isVisibleTo(m_planner), logKept);
    if (!logKept) {
        QVERIFY2(panel->Description().endsWith(QStringLiteral(" Its columns can be changed only by opening the log again.")),
                 qPrintable(panel->Description()));
        return;
    }
    QCOMPARE(panel->BoostColumn()->currentText(), QStringLiteral("MAP (kPa)"));
    // The unit is read back as the list item's data and must be the same string that was given,
    // empty for the file's own unit.
    QCOMPARE(panel->BoostUnit()->currentData().toString(), unit);
    panel->BoostColumn()->setFocus();
    // Down selects the next column, "Boost (psi)", which reads the log again. The description then
    // names that column and its unit.
    QTest::keyClick(panel->BoostColumn(), Qt::Key_Down);
    QTRY_VERIFY(!panel->IsReading());
    QVERIFY2(panel->Description().contains(boostRead), qPrintable(panel->Description()));
    // Choosing another column changes the set-up, so it is marked modified.
    QVERIFY(m_planner->isWindowModified());
}

// A set-up the tool saved with progressive:auto opens with the points the
// window suggests, as the tool used them.
void TestSetupWindow::suggestedPointsOfTheToolComeAsSuggested()
{
    // A set-up whose controller is "progressive:auto" opens as a Progressive kit showing a
    // suggestion. Opening it does not mark the window modified.
    QVERIFY(OpenPlannerAsItIs());
    const QString file = m_dir.filePath(QStringLiteral("auto.viveririr"));
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write(R"({"format": "viveririr-setup", "version": 1, "engine": {"rpm": 6500, "boost_psi": 20, "liters": 2},
                      "plan": {"pump_psi": 200}, "controller": {"type": "progressive:auto", "installed_gph": [3]},
                      "pull": {"rows": [[2500, 0], [3000, 5], [3500, 12], [4000, 20], [5000, 20], [6000, 20], [6500, 20]]},
                      "checks": {"plan": true, "pull": true}})");
    written.close();
    QVERIFY(m_form->OpenSetup(file));
    PullControllerPanel *kit = m_planner->Pull()->Kit();
    // The file's controller type appears in the Kind list as "Progressive".
    QCOMPARE(kit->Kind()->currentText(), QStringLiteral("Progressive"));
    QVERIFY2(Shown(m_planner, "suggestion").startsWith(QStringLiteral("Suggested: start")),
             qPrintable(Shown(m_planner, "suggestion")));
    QVERIFY(!m_planner->isWindowModified());
}

// Keep as before freezes the pull with its kit: going from 3 to 4 gph
// changes the current column only, the set-up keeps both, and Clear before
// ends the comparison.
void TestSetupWindow::aKeptPullShowsWhatAChangeDid()
{
    // A pull kept at 3 gph stays frozen while the kit moves to 4 gph. Both the window and its text
    // show before and now. Saving and reopening keeps the comparison, and Clear before ends it and
    // marks a change.
    QVERIFY(OpenPlanner());
    PressAccessKey(m_planner, Qt::Key_K);
    Paste(QStringLiteral("2500,0\n3000,5\n3500,12\n4000,20\n5000,20\n6000,20\n6500,20\n"));
    PullSection *pull = m_planner->Pull();
    TypeOver(pull->Kit()->Installed()->Box(), QStringLiteral("3"));
    // At 3 gph the worst row is the last, row 7 at 6,500 rpm and 20 psi.
    QCOMPARE(Shown(m_planner, "worstCoverage"), QStringLiteral("108.2 % at row 7 (6,500 rpm, 20 psi)"));
    QVERIFY(pull->Before() == std::nullopt);
    // Clear before has nothing to clear until Keep before is clicked.
    QVERIFY(!pull->ClearBeforeButton()->isEnabled());
    QTest::mouseClick(pull->KeepBeforeButton(), Qt::LeftButton);
    QVERIFY(pull->ClearBeforeButton()->isEnabled());

    TypeOver(pull->Kit()->Installed()->Box(), QStringLiteral("4"));
    QCOMPARE(Shown(m_planner, "beforeWorst"), QStringLiteral("108.2 % at row 7 (6,500 rpm, 20 psi)"));
    // Only the current column moves. 4/3 of 108.2 % is about 144.27 %, shown as 144.3 %, while the
    // before figure stays at 108.2 %.
    QCOMPARE(Shown(m_planner, "worstCoverage"), QStringLiteral("144.3 % at row 7 (6,500 rpm, 20 psi)"));
    QStringList curves;
    // The plot must carry a curve for the kept pull, named "Delivered before".
    for (const PlotData::Curve &curve : pull->Plot()->Data().Curves)
        curves << curve.Name;
    QVERIFY2(curves.contains(QStringLiteral("Delivered before")), qPrintable(curves.join(u',')));
    const QString text = m_planner->Text();
    QVERIFY(text.contains(QStringLiteral("Before, worst coverage: 108.2 % at row 7 (6,500 rpm, 20 psi)")));
    // The before line records the kept pull's conditions, with the 3 gph that was installed when
    // Keep before was clicked.
    QVERIFY(text.contains(QStringLiteral("Before: 7 rows to 6,500 rpm at 20 psi, 2 L; pump 200 psi, line loss 0 psi; "
                                         "a boost switch at 5 psi; installed 3 gph")));

    // Saved and opened again, the comparison stands.
    const QString file = m_dir.filePath(QStringLiteral("compare.viveririr"));
    m_dialogs->saveAnswers << file;
    QTest::keyClick(m_planner, Qt::Key_S, Qt::ControlModifier);
    // New drops the kept pull, so the reopened file is what brings it back.
    m_planner->Setups()->New();
    QVERIFY(pull->Before() == std::nullopt);
    QVERIFY(m_form->OpenSetup(file));
    QCOMPARE(Shown(m_planner, "beforeWorst"), QStringLiteral("108.2 % at row 7 (6,500 rpm, 20 psi)"));
    QCOMPARE(Shown(m_planner, "worstCoverage"), QStringLiteral("144.3 % at row 7 (6,500 rpm, 20 psi)"));
    // The reopened text differs from the saved one only in its title, the liters' shortest form
    // and the description of the rows.
    QCOMPARE(m_planner->Text(), QString(text).replace(QStringLiteral("Nozzle Planner\n"),
                                                      QStringLiteral("Nozzle Planner — compare\n"))
                                         .replace(QStringLiteral(" 2.0 L,"), QStringLiteral(" 2 L,"))
                                         .replace(QStringLiteral("7 rows pasted: RPM and boost in psi."),
                                                  QStringLiteral("The set-up's own rows.")));

    // Clearing before removes every "Before" line from the text and marks the window modified.
    QTest::mouseClick(pull->ClearBeforeButton(), Qt::LeftButton);
    QVERIFY(pull->Before() == std::nullopt);
    QVERIFY(!m_planner->Text().contains(QStringLiteral("Before")));
    QVERIFY(m_planner->isWindowModified());
}

// The tool checks a set-up the window saved as the window does, in
// metric display units too.
void TestSetupWindow::theToolReadsWhatTheWindowSaved()
{
    // The command-line tool must read the saved set-up and find the same worst coverage and row as
    // the window, here with flow and pressure shown in metric units.
    QVERIFY(OpenPlanner());
    ChooseByKeys(m_planner->FlowUnitChoice(), 1);
    ChooseByKeys(m_planner->PressureUnitChoice(), 1);
    PressAccessKey(m_planner, Qt::Key_K);
    // Boost is in bar (1.38 bar is about 20 psi), because the second pressure unit is chosen just
    // above.
    Paste(QStringLiteral("rpm\tboost\n2500\t0\n3500\t0.8\n4000\t1.38\n6500\t1.38\n"));
    const QString window = Shown(m_planner, "worstCoverage");
    const QString file = m_dir.filePath(QStringLiteral("metric.viveririr"));
    m_dialogs->saveAnswers << file;
    QTest::keyClick(m_planner, Qt::Key_S, Qt::ControlModifier);

    QProcess tool;
    // VIVERIRIR_CLI is a build-defined macro that holds the tool's path. The tool is asked for
    // JSON output of the saved set-up.
    tool.start(QStringLiteral(VIVERIRIR_CLI), {QStringLiteral("--json"), QStringLiteral("--setup"), file});
    // The run fails if the tool takes longer than 30 seconds.
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.readAllStandardError(), QByteArray());
    QCOMPARE(tool.exitCode(), 0);
    const QJsonObject json = QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
    const QJsonObject summary = json["pull"].toObject()["summary"].toObject();
    // The tool's number is formatted with the same locale and one decimal as the window, so the
    // two strings can be compared as prefixes.
    const QString worst = QLocale().toString(summary["worst_coverage_percent"].toDouble(), 'f', 1);
    QVERIFY2(window.startsWith(worst + QStringLiteral(" % at row %1").arg(summary["worst_row"].toInt())),
             qPrintable(window + QStringLiteral(" / ") + worst));
    // The file holds the four pasted rows, not a header row.
    QCOMPARE(json["pull"].toObject()["rows"].toArray().size(), 4);
}

// The media box is the page size in points, 1/72 inch: Letter is 8.5 × 11 in, giving 612 × 792,
// and A4 is 595 × 842.
void TestSetupWindow::printoutTakesTheLocalesPaper_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("mediaBox");
    QTest::newRow("United States: Letter") << QLocale(QLocale::English, QLocale::UnitedStates) << QByteArray("612.000000 792.000000");
    QTest::newRow("Canada: Letter") << QLocale(QLocale::French, QLocale::Canada) << QByteArray("612.000000 792.000000");
    QTest::newRow("Germany: A4") << QLocale(QLocale::German, QLocale::Germany) << QByteArray("595.000000 842.000000");
}

// The PDF export takes its paper size from the default locale.
void TestSetupWindow::printoutTakesTheLocalesPaper()
{
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, mediaBox);
    // The locale is set before the planner is built, and init puts it back for the next test.
    QLocale::setDefault(locale);
    QVERIFY(OpenPlanner());
    m_dialogs->pdfAnswer = m_dir.filePath(QStringLiteral("paper.pdf"));
    QTest::mouseClick(m_planner->ExportPdfButton(), Qt::LeftButton);
    QFile pdf(m_dialogs->pdfAnswer);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray written = pdf.readAll();
    // The PDF is searched for its page size as plain text. On failure, the 40 bytes around
    // "/MediaBox" are printed.
    QVERIFY2(written.contains("/MediaBox [0 0 " + mediaBox), written.mid(written.indexOf("/MediaBox"), 40).constData());
}

// The planner's printout laid out on A4 paper, as a PDF of it is; the
// paper outlives the document laid out on it.
struct A4Printout {
    // Members are built in declaration order, so the buffer exists before the writer that prints
    // into it. They are destroyed in reverse order, so the document goes first and the writer and
    // its buffer after it.
    explicit A4Printout(const NozzlePlannerWindow &planner)
        : paper(&pdf)
    {
        // The page size must be set before BuildPrintedPlan, which lays the document out on this
        // paper.
        paper.setPageSize(QPageSize(QPageSize::A4));
        planner.BuildPrintedPlan(document, paper);
    }

    QBuffer pdf;
    QPdfWriter paper;
    QTextDocument document;
};

// Blocks as one line: "¶text" for a paragraph, "[header] a|b / c|d" for a grid.
static QString Described(const std::vector<PrintedBlock> &blocks)
{
    QStringList described;
    for (const PrintedBlock &block : blocks) {
        if (!block.IsGrid()) {
            described << QStringLiteral("¶") + block.Paragraph;
            continue;
        }
        QStringList rows;
        for (const QStringList &row : block.Rows)
            rows << row.join(u'|');
        described << (block.Header.isEmpty() ? QString() : QLatin1Char('[') + block.Header.join(u'|') + QStringLiteral("] "))
                + rows.join(QStringLiteral(" / "));
    }
    return described.join(QStringLiteral(" ;; "));
}

// The lines are the planner's answers as text, and the blocks are what PrintedBlocks makes of
// them, written as Described writes them.
void TestSetupWindow::printedAnswersAreGrids_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("blocks");
    QTest::newRow("names and values make one grid")
        << QStringList{"Air/fuel ratio: 11.5 : 1", "Tank size: none"} << "Air/fuel ratio|11.5 : 1 / Tank size|none";
    // The empty line is dropped, and the sentence between the two name-value lines splits them
    // into two grids.
    QTest::newRow("a sentence parts two grids, empty lines go")
        << QStringList{"Pull: 7 rows", "", "The nozzles cover every row.", "Worst coverage: 108.2 %"}
        << "Pull|7 rows ;; ¶The nozzles cover every row. ;; Worst coverage|108.2 %";
    // A colon far into a line does not make the line a name and a value.
    QTest::newRow("a colon far into a sentence keeps it a sentence")
        << QStringList{"A row needs the flow needed × H(row) / H(top), as the plot shows: rising"}
        << "¶A row needs the flow needed × H(row) / H(top), as the plot shows: rising";
    // Each "Before, X" line joins the earlier "X" row as a third column, under a header with an
    // empty first cell. "Before: …" has no plain "Before" row to join, so it stays a row of its
    // own.
    QTest::newRow("before values stand beside their rows")
        << QStringList{"Rows that matter: 4", "Worst coverage: 144.3 %", "Before: 7 rows; installed 3 gph",
                       "Before, rows that matter: 4", "Before, worst coverage: 108.2 %", "Row 1: 2,500 rpm"}
        << "[|Now|Before] Rows that matter|4|4 / Worst coverage|144.3 %|108.2 % / Before|7 rows; installed 3 gph"
           " / Row 1|2,500 rpm";
    // With no "Best coverage" row to join, the before line is an ordinary row of a two-column grid
    // without a header.
    QTest::newRow("a before with no row to stand by is a row")
        << QStringList{"Worst coverage: 1 %", "Before, best coverage: 2 %"}
        << "Worst coverage|1 % / Before, best coverage|2 %";
}

void TestSetupWindow::printedAnswersAreGrids()
{
    // PrintedBlocks is called directly with the lines, with no window involved.
    QFETCH(QStringList, lines);
    QFETCH(QString, blocks);
    QCOMPARE(Described(PrintedBlocks(lines)), blocks);
}

// The printout carries the set-up's name and notes, the before and after
// side by side in a grid, no screen hints, and ends on its last line: no
// empty page after it.
void TestSetupWindow::printoutIsADocumentForTheCustomer()
{
    // The printout carries the name as its first line, the notes and the printed mark, and no
    // screen hints. The explanations come after the answers, the before and now figures sit side
    // by side in a three-column grid, and there is no empty last page.
    QVERIFY(OpenPlanner());
    PressAccessKey(m_planner, Qt::Key_K);
    QString rows;
    // 2,100 to 6,500 rpm in steps of 40 gives 111 rows, at 10 psi below 4,000 rpm and 20 psi from
    // 4,000 up.
    for (int rpm = 2100; rpm <= 6500; rpm += 40)
        rows += QStringLiteral("%1,%2\n").arg(rpm).arg(rpm < 4000 ? 10 : 20);
    PastedWithBefore(rows);

    A4Printout printout(*m_planner);
    QTextDocument &document = printout.document;
    const QString text = document.toPlainText();
    QCOMPARE(document.firstBlock().text(), QStringLiteral("Golf R"));
    for (const char *expected : {"A. Muller", "Dyno day", "Printed"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    // These are phrases of on-screen instructions, which do not belong on paper.
    for (const char *screen : {"Ctrl+C", "from the main window", "Type, paste", "in the table"})
        QVERIFY2(!text.contains(QLatin1String(screen)), screen);
    // Each tab's explanation comes once, after all the answers.
    QCOMPARE(text.count(QStringLiteral("A nozzle's rating is its flow with 100 psi across it.")), 1);
    QCOMPARE(text.count(QStringLiteral("All of the methanol evaporates")), 1);
    QVERIFY(text.indexOf(QStringLiteral("A nozzle's rating")) > text.indexOf(QStringLiteral("Rows that matter")));

    bool compared = false;
    // Every block is visited, including those inside tables. The first table with three columns
    // and "Before" in its top right cell is the comparison, and the loop stops after checking it.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextTable *table = QTextCursor(block).currentTable();
        // A cell's text is taken from its first block, so a cell holding several blocks is matched
        // on its first line only.
        if (!table || table->columns() != 3 || table->cellAt(0, 2).firstCursorPosition().block().text() != "Before")
            continue;
        for (int row = 1; row < table->rows(); ++row) {
            const auto cell = [&](int column) { return table->cellAt(row, column).firstCursorPosition().block().text(); };
            if (cell(0) == QStringLiteral("Worst coverage")) {
                QVERIFY2(cell(1).startsWith(QStringLiteral("144.3 %")), qPrintable(cell(1)));
                QVERIFY2(cell(2).startsWith(QStringLiteral("108.2 %")), qPrintable(cell(2)));
                compared = true;
            }
        }
        break;
    }
    // Without this check, a printout with no comparison grid would pass the loop unnoticed.
    QVERIFY(compared);

    // Laid out on A4 as the printer lays it out, the last page holds the
    // last line.
    const double pageHeight = document.pageSize().height();
    QTextBlock last = document.lastBlock();
    QVERIFY2(!last.text().trimmed().isEmpty(), "the printout ends in an empty line");
    const QRectF bounds = document.documentLayout()->blockBoundingRect(last);
    // If the last block's bottom lies on page n (counting from 0), the document must have n + 1
    // pages. An extra page would mean the document ends in empty space.
    QCOMPARE(document.pageCount(), int(bounds.bottom() / pageHeight) + 1);
    // The 111-row pull runs onto more than one page, so the check above is made where a page break
    // exists.
    QVERIFY(document.pageCount() > 1);
}

// The assumed pull, a short log and a long one, giving printouts of different lengths.
void TestSetupWindow::printoutKeepsSectionsTogether_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("the assumed pull") << 0;
    QTest::newRow("a log of 19 rows") << 19;
    QTest::newRow("a log of 1,842 rows") << 1842;
}

// A section starts a page only when it would not fit on what is left of
// the one before; each page after the first starts with a heading; each
// tab's heading, grids and plot share a page.
void TestSetupWindow::printoutKeepsSectionsTogether()
{
    // Each part sits on one page. A part that starts a new page must be a heading, and unless it
    // continues a section, the parts of that section on its page would not have fitted on the page
    // before. Each plot shares its page with its section's heading and the grids above it.
    QFETCH(int, rows);
    QVERIFY(OpenPlanner());
    if (rows > 0)
        LogWithBefore(rows);
    A4Printout printout(*m_planner);
    const double pageHeight = printout.document.pageSize().height();
    // The parts come in document order, each with its section, kind, pages and vertical extent in
    // document coordinates.
    const std::vector<PrintedPart> parts = PrintedParts(printout.document);
    QVERIFY(!parts.empty());
    const auto where = [](const PrintedPart &part) {
        return QStringLiteral("section %1, part of kind %2 on pages %3-%4")
            .arg(part.Section)
            .arg(int(part.What))
            .arg(part.FirstPage + 1)
            .arg(part.LastPage + 1);
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PrintedPart &part = parts[i];
        QVERIFY2(part.FirstPage == part.LastPage, qPrintable(where(part)));
        // A part on the same page as the one before needs no further check.
        if (i == 0 || part.FirstPage == parts[i - 1].LastPage)
            continue;
        QVERIFY2(part.What == PrintedPart::Kind::Heading, qPrintable(where(part)));
        if (part.Continued)
            continue;
        // The section's parts on this page would have fitted under the part before.
        double bottom = part.Bottom;
        // The section's uncontinued parts on this page are walked to find the bottom of the block
        // that moved together. For example, a heading from 50 to 70 followed by a grid ending at
        // 400 on the same page make a block 350 high.
        for (std::size_t j = i; j < parts.size() && parts[j].Section == part.Section && !parts[j].Continued
             && parts[j].FirstPage == part.FirstPage;
             ++j)
            bottom = parts[j].Bottom;
        // The page's top is FirstPage * pageHeight. The block's height added below the previous
        // part's bottom must pass that line, otherwise the section should have stayed on the
        // earlier page.
        QVERIFY2(parts[i - 1].Bottom + (bottom - part.Top) > part.FirstPage * pageHeight, qPrintable(where(part)));
    }
    int plots = 0;
    for (const PrintedPart &plot : parts) {
        if (plot.What != PrintedPart::Kind::Plot)
            continue;
        ++plots;
        // The heading is assumed to exist for each plot's section. The comparison dereferences the
        // result without checking it against the end.
        const auto heading = std::ranges::find_if(parts, [&](const PrintedPart &part) {
            return part.Section == plot.Section && part.What == PrintedPart::Kind::Heading;
        });
        QCOMPARE(heading->FirstPage, plot.FirstPage);
        for (const PrintedPart &part : parts)
            if (part.Section == plot.Section && part.What == PrintedPart::Kind::Grid && part.Top < plot.Top)
                QVERIFY2(part.FirstPage == plot.FirstPage, qPrintable(where(part)));
    }
    // Three tabs print a plot each, whichever pull is shown.
    QCOMPARE(plots, 3);
}

// A short log lists all its rows. A long one lists 100, all of them rows that matter.
void TestSetupWindow::printedRowsAreAGrid_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("onlyRowsThatMatter");
    QTest::newRow("a log of 19 rows lists them all") << 19 << 19 << false;
    QTest::newRow("a log of 1,842 rows lists 100 that matter, the worst among them") << 1842 << 100 << true;
}

// The pull's rows print as a grid of figures, the rows that matter in
// bold; a long log's at most 100 of them, its worst row among them.
void TestSetupWindow::printedRowsAreAGrid()
{
    // Rows print only as a grid, with no "Row n:" lines. Each row's RPM is bold when the row
    // matters, and the long log's worst row is among those printed.
    QFETCH(int, rows);
    QFETCH(int, listed);
    QVERIFY(OpenPlanner());
    LogWithBefore(rows);
    A4Printout printout(*m_planner);
    const QString text = printout.document.toPlainText();
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("Row \\d+: "))), qPrintable(text));

    // The seven column titles that mark the rows table among the printout's tables.
    const QStringList header{"Row", "RPM", "Boost (psi)", "Need (gph)", "Delivered (gph)", "Coverage (%)",
                             "Fuel share (%)"};
    QStringList numbers;
    int bold = 0;
    for (QTextBlock block = printout.document.begin(); block.isValid(); block = block.next()) {
        QTextTable *table = QTextCursor(block).currentTable();
        // Every block inside a table returns that table, so only the block of its top left cell
        // counts it, and each table is read once.
        if (!table || table->columns() != header.size() || block != table->cellAt(0, 0).firstCursorPosition().block())
            continue;
        const auto cell = [&](int row, int column) {
            return table->cellAt(row, column).firstCursorPosition().block();
        };
        for (int column = 0; column < header.size(); ++column)
            QCOMPARE(cell(0, column).text(), header[column]);
        for (int row = 1; row < table->rows(); ++row) {
            numbers << cell(row, 0).text();
            // A row is taken as bold when the first fragment of its RPM cell has bold weight.
            bold += cell(row, 1).begin().fragment().charFormat().fontWeight() == QFont::Bold ? 1 : 0;
        }
    }
    // The row numbers are collected as printed text with grouping, so they compare directly with
    // the captured "1,712"-style number.
    QCOMPARE(numbers.size(), listed);
    QVERIFY(bold > 0);
    // With 19 rows some rows are not bold. With 1,842 rows every printed row is bold, since only
    // rows that matter are listed.
    QTEST(bold == listed, "onlyRowsThatMatter");
    // "98.1 % at row 1,712 (6,100 rpm, 20 psi)"
    const QRegularExpressionMatch worst =
        QRegularExpression(QStringLiteral("at row ([\\d,]+) ")).match(Shown(m_planner, "worstCoverage"));
    QVERIFY(worst.hasMatch());
    // The worst row's number, as the window shows it, must be one of the printed row numbers.
    QVERIFY2(numbers.contains(worst.captured(1)), qPrintable(worst.captured(1)));
}

// RowsToPrint is called on a made-up check, so the counts and the first and last listed index
// (from 0) can be set exactly.
void TestSetupWindow::rowsListedOnPaper_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("matterFrom"); // the rows from this one on matter
    QTest::addColumn<int>("worst");      // from 1; 0: none
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // 19 rows, fewer than 100, are all listed even though only the rows from 5 on matter.
    QTest::newRow("a short pull lists every row") << 19 << 5 << 6 << 19 << 0 << 18;
    QTest::newRow("a hundred rows are all listed") << 100 << 50 << 0 << 100 << 0 << 99;
    // From 1,800 on, 42 rows of 1,842 matter, and only those 42 are listed.
    QTest::newRow("a long pull lists its few rows that matter") << 1842 << 1800 << 0 << 42 << 1800 << 1841;
    // 1,542 rows matter. They are thinned to 100 but still run from the first one that matters to
    // the last row.
    QTest::newRow("a long pull spreads its many rows that matter") << 1842 << 300 << 0 << 100 << 300 << 1841;
    QTest::newRow("the worst row is among them") << 1842 << 300 << 302 << 100 << 300 << 1841;
    QTest::newRow("the worst row can be the last") << 1842 << 300 << 1842 << 100 << 300 << 1841;
    // With matterFrom equal to rows, no row matters, so 100 are spread over the whole pull.
    QTest::newRow("a pull without rows that matter spreads them all") << 500 << 500 << 0 << 100 << 0 << 499;
}

void TestSetupWindow::rowsListedOnPaper()
{
    // Rows from matterFrom on get 2.0 in their first field, above the 1.0 passed to RowsToPrint as
    // its threshold. The others get 0.1, below it.
    QFETCH(int, rows);
    QFETCH(int, matterFrom);
    QFETCH(int, worst);
    PullCheck check;
    for (int row = 0; row < rows; ++row)
        check.Rows.push_back({row >= matterFrom ? 2.0 : 0.1, std::nullopt, 2, 100.0, 10.0});
    // One part spanning every row, from 0 to rows - 1, with an empty summary unless a worst row is
    // set.
    PullPart part{0, static_cast<std::size_t>(rows - 1), {}};
    if (worst > 0)
        part.Summary.Worst = RowCoverage{static_cast<std::size_t>(worst), 50};
    const std::vector<std::size_t> listed = RowsToPrint(check, part, 1.0);
    QTEST(int(listed.size()), "listed");
    QTEST(int(listed.front()), "first");
    QTEST(int(listed.back()), "last");
    // No neighbouring pair has the first index at least as large as the second, so the listed
    // indexes are strictly increasing. That also makes binary_search valid.
    QVERIFY(std::ranges::adjacent_find(listed, std::greater_equal<>()) == listed.end());
    if (worst > 0)
        QVERIFY(std::ranges::binary_search(listed, std::size_t(worst - 1)));
}

// Each row gives the file to open, a name to give, the expected printout title, and the base file
// name offered for saving, exporting and printing.
void TestSetupWindow::filesAndTitleFollowTheSetup_data()
{
    QTest::addColumn<QByteArray>("file"); // opened from van.viveririr; empty: untitled
    QTest::addColumn<QString>("name");    // given in Name and Notes; empty: none
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("base");
    const QByteArray engine = R"({"format": "viveririr-setup", "version": 1,
        "engine": {"rpm": 6500, "boost_psi": 20, "liters": 2})";
    // Untitled work without a name falls back to "Nozzle plan" as its title and "nozzle-plan" as
    // its file name.
    QTest::newRow("untitled") << QByteArray() << "" << "Nozzle plan" << "nozzle-plan";
    QTest::newRow("untitled, named") << QByteArray() << "Golf R" << "Golf R" << "Golf R";
    // A set-up without a name takes its file's base name, "van".
    QTest::newRow("a set-up without a name") << engine + "}" << "" << "van" << "van";
    QTest::newRow("a set-up with a name") << engine + R"(, "name": "Golf R 2.0T"})" << "" << "Golf R 2.0T"
                                          << "Golf R 2.0T";
    // The title keeps the name as written, while the file name has '/' and ':' replaced by '-', so
    // "A/B: Golf" becomes "A-B- Golf".
    QTest::newRow("a name that is no file's name") << QByteArray() << "A/B: Golf" << "A/B: Golf" << "A-B- Golf";
}

// Save As, Export PDF and printing to a file offer the set-up's name, and
// the printout is titled by it.
void TestSetupWindow::filesAndTitleFollowTheSetup()
{
    // Save As, Export PDF and Print each offer a file named after the set-up, and the printout's
    // first line is its title.
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QString, base);
    QVERIFY(OpenPlanner());
    if (!file.isEmpty()) {
        const QString path = m_dir.filePath(QStringLiteral("van.viveririr"));
        QFile written(path);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(file);
        written.close();
        // The untitled work the planner opened with goes.
        m_dialogs->unsavedAnswers = {PlannerDialogs::Unsaved::Discard};
        // OpenPlanner's 200 psi pump is an untitled change, so opening asks about it. The Discard
        // queued just above answers the question.
        QVERIFY(m_planner->Setups()->Open(path));
    }
    if (!name.isEmpty()) {
        // Giving a name through the details action overrides both the untitled default and the
        // file name.
        m_dialogs->detailsAnswer = PlannerDialogs::Details{name, QString()};
        m_planner->findChild<QAction *>(QStringLiteral("setupDetails"))->trigger();
    }
    m_planner->findChild<QAction *>(QStringLiteral("saveSetupAs"))->trigger();
    // The scripted dialogs record the suggested path. Only its file name is compared, since the
    // folder is not part of the rule.
    QCOMPARE(QFileInfo(m_dialogs->suggestedSaves.value(0)).fileName(), base + QStringLiteral(".viveririr"));
    QTest::mouseClick(m_planner->ExportPdfButton(), Qt::LeftButton);
    QCOMPARE(QFileInfo(m_dialogs->suggestedPdfs.value(0)).fileName(), base + QStringLiteral(".pdf"));
    QTest::mouseClick(m_planner->PrintButton(), Qt::LeftButton);
    // The print dialog records the document name that printing to a file would use.
    QCOMPARE(m_dialogs->printedDocuments.value(0), base + QStringLiteral(".pdf"));
    A4Printout printout(*m_planner);
    // QTEST compares the first line of the laid-out printout with the row's "title" column.
    QTEST(printout.document.firstBlock().text(), "title");
}

QTEST_MAIN(TestSetupWindow)
#include "tst_setup_window.moc"
