/*
 * Checks what the nozzle planner stores in its INI settings file and reads back from it. Each test
 * opens a NozzlePlannerWindow on its own file in a temporary directory. The file is either seeded
 * by WriteFile with hand-written keys or left absent. The test drives the widgets through
 * ShowActive, Retype and key clicks, destroys the window with reset, then opens a new window on
 * the same file to see what came back. init gives every run a new file, and the default locale is
 * fixed to en_US so the boxes show and accept a decimal point.
 */
#include "gui_helpers.h"
#include "ordinary_user.h"
#include "planner_helpers.h"
#include "ui/planner/evaporation/evaporation_section.h"
#include "ui/planner/plan/nozzle_list_editor.h"
#include "ui/planner/nozzle_planner_window.h"
#include "ui/planner/pull/pull_section.h"
#include "ui/planner/pull/pull_table.h"
#include "ui/planner/pull/pull_table_panel.h"
#include "ui/planner/shared/number_field.h"

#include <QtTest>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

// What the planner remembers, read from files as users have them: written
// by hand, by an older run, by two planners at once, or not writable.
class TestPlannerSettings : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests; test mode keeps QStandardPaths away from the user's real
    // locations.
    void initTestCase();
    // Runs before every test function and every data row, so rows of a data-driven test get
    // separate files as well.
    void init();

    void everyKeyOfAHandWrittenFileIsRead();
    void valueTypedInBarComesBackAsTyped();
    void storedValueOutOfRangeFallsBackToItsDefault_data();
    void storedValueOutOfRangeFallsBackToItsDefault();
    void emptiedNozzleListStaysEmpty();
    void twoPlannersKeepEachOthersChanges();
    void pastedRowsFromAStandstillAreRemembered();
    void logIsRememberedWithTheUnitChosen();
    void undoStartsEmptyAtTheNextStart_data();
    void undoStartsEmptyAtTheNextStart();
    void settingsThatCannotBeSavedAreReportedOnceInTheWindow_data();
    void settingsThatCannotBeSavedAreReportedOnceInTheWindow();

private:
    // Each call builds a new QSettings that the window owns, so two windows on one path hold
    // separate settings objects.
    std::unique_ptr<NozzlePlannerWindow> Open(const QString &file) const;
    void WriteFile(const QString &text) const;

    // The directory and every file written into it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_file;
    int m_testNumber = 0;
};

void TestPlannerSettings::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestPlannerSettings::init()
{
    // The counter only goes up, so the third run gets planner-3.ini and no run sees an earlier
    // run's file.
    m_file = m_dir.filePath(QStringLiteral("planner-%1.ini").arg(++m_testNumber));
}

std::unique_ptr<NozzlePlannerWindow> TestPlannerSettings::Open(const QString &file) const
{
    // IniFormat matches the layout of the hand-written files, with a [NozzlePlanner] group.
    return std::make_unique<NozzlePlannerWindow>(std::make_unique<QSettings>(file, QSettings::IniFormat));
}

void TestPlannerSettings::WriteFile(const QString &text) const
{
    // QFile closes when it goes out of scope, so the text is on disk before Open reads the file.
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write(text.toUtf8());
}

// The key names are what earlier runs wrote: renaming one would quietly
// turn users' settings back to the defaults.
void TestPlannerSettings::everyKeyOfAHandWrittenFileIsRead()
{
    // Stored values are in psi, degrees Celsius and US gallons, while the chosen display units are
    // L/h, bar and °F, so each box must convert.
    WriteFile(QStringLiteral("[NozzlePlanner]\n"
                             "nozzles=1.5, 3, 4.5\n"
                             "pumpPsi=150\n"
                             "lineLossPsi=5\n"
                             "afr=12.5\n"
                             "tankGallons=2\n"
                             "chargeInC=50\n"
                             "ambientC=30\n"
                             "humidityPercent=60\n"
                             "methanolPercent=40\n"
                             "flowUnit=L/h\n"
                             "pressureUnit=bar\n"
                             "temperatureUnit=F\n"));
    const auto window = Open(m_file);
    QCOMPARE(window->FlowUnitChoice()->currentText(), QStringLiteral("L/h"));
    QCOMPARE(window->PressureUnitChoice()->currentText(), QStringLiteral("bar"));
    QCOMPARE(window->TemperatureUnitChoice()->currentText(), QStringLiteral("°F"));
    // Nozzle ratings come back in gph even though the flow unit shown is L/h.
    QCOMPARE(window->Nozzles()->RatingsGph(), (std::vector<double>{1.5, 3, 4.5}));
    // 150 psi is 10.34214 bar, 5 psi 0.344738 bar, 2 US gallons 7.570823568 L.
    QCOMPARE(window->PumpPressure()->Box()->text(), QStringLiteral("10.34214"));
    QCOMPARE(window->LineLoss()->Box()->text(), QStringLiteral("0.344738"));
    // The tank size is compared by value within 1e-9 instead of by its text.
    QVERIFY(qAbs(window->TankSize()->Value().value_or(0) - 7.570823568) < 1e-9);
    QCOMPARE(window->Afr()->Box()->text(), QStringLiteral("12.5"));
    EvaporationSection *evaporation = window->EvaporationCheck();
    // 50 °C is 50 × 9/5 + 32 = 122 °F, and 30 °C gives 86 °F; humidity and methanol are
    // percentages with no unit to convert.
    QCOMPARE(evaporation->ChargeIn()->Box()->text(), QStringLiteral("122"));
    QCOMPARE(evaporation->Ambient()->Box()->text(), QStringLiteral("86"));
    QCOMPARE(evaporation->Humidity()->Box()->text(), QStringLiteral("60"));
    QCOMPARE(evaporation->Methanol()->Box()->text(), QStringLiteral("40"));
}

void TestPlannerSettings::valueTypedInBarComesBackAsTyped()
{
    auto window = Open(m_file);
    QVERIFY(ShowActive(*window));
    // Bar is chosen before typing, so both texts are taken as bar.
    window->PressureUnitChoice()->setCurrentIndex(window->PressureUnitChoice()->findText(QStringLiteral("bar")));
    Retype(window->PumpPressure(), QStringLiteral("9.876543"));
    Retype(window->LineLoss(), QStringLiteral("12.5"));
    // Destroying the window first makes the second window read only what the first one left in the
    // file.
    window.reset();

    window = Open(m_file);
    // The exact digits typed must come back, not a value rounded again on its way through the
    // file.
    QCOMPARE(window->PumpPressure()->Box()->text(), QStringLiteral("9.876543"));
    QCOMPARE(window->LineLoss()->Box()->text(), QStringLiteral("12.5"));
}

void TestPlannerSettings::storedValueOutOfRangeFallsBackToItsDefault_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("shown");
    // The "box" column is the objectName that findChild looks for; some defaults, such as pump and
    // tank, are empty boxes.
    QTest::newRow("pump below zero") << "pumpPsi=-100" << "pumpPressure" << "";
    QTest::newRow("line loss below zero") << "lineLossPsi=-50" << "lineLoss" << "0";
    QTest::newRow("tank below zero") << "tankGallons=-5" << "tankSize" << "";
    QTest::newRow("air/fuel ratio of zero") << "afr=0" << "afr" << "11.5";
    QTest::newRow("humidity over 100 %") << "humidityPercent=500" << "humidity" << "50";
    QTest::newRow("methanol below zero") << "methanolPercent=-20" << "methanol" << "50";
    QTest::newRow("not a number") << "chargeInC=warm" << "chargeIn" << "60";
    // 1e25 is a valid number but outside the range allowed for the charge temperature, so the
    // default is used.
    QTest::newRow("charge hotter than any water") << "chargeInC=1e25" << "chargeIn" << "60";
    QTest::newRow("ambient below absolute zero") << "ambientC=-300" << "ambient" << "25";
    QTest::newRow("switch point not a number") << "pullSwitchPsi=high" << "switchOn" << "5";
    // "inf" is refused just as IsNumber refuses it for typed text.
    QTest::newRow("full point infinite") << "pullFullPsi=inf" << "progressiveFull" << "20";
}

void TestPlannerSettings::storedValueOutOfRangeFallsBackToItsDefault()
{
    QFETCH(QString, line);
    QFETCH(QString, box);
    WriteFile(QStringLiteral("[NozzlePlanner]\n%1\n").arg(line));
    const auto window = Open(m_file);
    auto *field = window->findChild<NumberField *>(box);
    // Stops the test before a missing field would be dereferenced.
    QVERIFY(field);
    QTEST(field->Box()->text(), "shown");
    // Marked only as a box with no settings at all would be: an empty pump
    // box asks for a number.
    const auto fresh = Open(m_dir.filePath(QStringLiteral("none.ini")));
    // none.ini is never written by this test, so the fresh window shows the marking of a planner
    // with no settings.
    QCOMPARE(field->IsMarked(), fresh->findChild<NumberField *>(box)->IsMarked());
}

void TestPlannerSettings::emptiedNozzleListStaysEmpty()
{
    auto window = Open(m_file);
    QVERIFY(ShowActive(*window));
    QAbstractItemView *list = window->Nozzles()->List();
    list->setFocus();
    list->selectAll();
    // Selecting all and pressing Delete removes every rating from the list.
    QTest::keyClick(list, Qt::Key_Delete);
    QVERIFY(window->Nozzles()->RatingsGph().empty());
    window.reset();

    window = Open(m_file);
    // Reopening must not refill an emptied list with defaults; both the ratings and the visible
    // rows are checked.
    QVERIFY(window->Nozzles()->RatingsGph().empty());
    QCOMPARE(window->Nozzles()->List()->model()->rowCount(), 0);
}

// Each planner writes back only what its user changed: the last change of
// each setting wins, whichever window it was made in.
void TestPlannerSettings::twoPlannersKeepEachOthersChanges()
{
    // Both windows are open on the same file at once.
    auto first = Open(m_file);
    auto second = Open(m_file);
    QVERIFY(ShowActive(*first));
    Retype(first->PumpPressure(), QStringLiteral("150"));
    QVERIFY(ShowActive(*second));
    Retype(second->Afr(), QStringLiteral("13"));
    Retype(second->EvaporationCheck()->Humidity(), QStringLiteral("70"));
    QVERIFY(ShowActive(*first));
    // Humidity is set to 70 in the second window and then to 80 in the first. 80 is the later
    // change and must survive, although the second window is destroyed last.
    Retype(first->EvaporationCheck()->Humidity(), QStringLiteral("80"));
    first.reset();
    second.reset();

    const auto window = Open(m_file);
    // The pump pressure from the first window and the air/fuel ratio from the second both come
    // back, so neither window overwrote keys the other had changed.
    QCOMPARE(window->PumpPressure()->Box()->text(), QStringLiteral("150"));
    QCOMPARE(window->Afr()->Box()->text(), QStringLiteral("13"));
    QCOMPARE(window->EvaporationCheck()->Humidity()->Box()->text(), QStringLiteral("80"));
}

// A log from a standstill starts at 0 rpm; pasted, its rows are the
// user's own and come back at the next start as they were.
void TestPlannerSettings::pastedRowsFromAStandstillAreRemembered()
{
    auto window = Open(m_file);
    QVERIFY(ShowActive(*window));
    window->Tabs()->setCurrentWidget(window->Pull());
    // The clipboard holds tab-separated rpm and boost pairs, one row per line, and the first row
    // is 0 rpm.
    QGuiApplication::clipboard()->setText(QStringLiteral("0\t0\n3000\t5\n6500\t20\n"));
    PullTable *table = window->Pull()->Table()->Table();
    table->setFocus();
    // The paste goes to the table, which has focus, on the Pull tab that is showing.
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    const std::vector<PullRow> pasted{{0, 0}, {3000, 5}, {6500, 20}};
    QVERIFY(window->Pull()->Table()->Model()->Rows() == pasted);
    window.reset();

    window = Open(m_file);
    // After the restart the rows are not flagged as assumed, and the 0 rpm row is still there.
    QVERIFY(!window->Pull()->Table()->IsAssumed());
    QVERIFY(window->Pull()->Table()->Model()->Rows() == pasted);
}

// The unit chosen for a log's boost column is read with it again at the
// next start, and the list says it in words.
void TestPlannerSettings::logIsRememberedWithTheUnitChosen()
{
    // The log name carries the test number, so runs do not share a log.
    const QString log = m_dir.filePath(QStringLiteral("run-%1.csv").arg(m_testNumber));
    QFile file(log);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("RPM,Boost (psi)\n3000,5\n6500,20\n");
    file.close();
    auto window = Open(m_file);
    QVERIFY(ShowActive(*window));
    window->Tabs()->setCurrentWidget(window->Pull());
    PullTablePanel *panel = window->Pull()->Table();
    // The log is read in the background; QTRY_VERIFY processes events and polls until IsReading
    // turns false or the timeout ends.
    panel->ReadLog(log);
    QTRY_VERIFY(!panel->IsReading());
    QComboBox *unit = panel->BoostUnit();
    QCOMPARE(unit->currentText(), QStringLiteral("as the file says"));
    // Each choice reads the log again; the next key waits for it.
    unit->setFocus();
    while (unit->currentData().toString() != QStringLiteral("kpa-abs")) {
        const int before = unit->currentIndex();
        QTest::keyClick(unit, Qt::Key_Down);
        // Each key must move the choice exactly one step, so a key that does nothing fails the
        // test instead of looping forever.
        QCOMPARE(unit->currentIndex(), before + 1);
        QTRY_VERIFY(!panel->IsReading());
    }
    QCOMPARE(unit->currentText(), QStringLiteral("kPa, absolute"));
    // The description must name the chosen unit in words, not only the combo box.
    QVERIFY2(panel->Description().contains(QStringLiteral("(kPa, given, absolute)")), qPrintable(panel->Description()));
    window.reset();

    window = Open(m_file);
    panel = window->Pull()->Table();
    // The reopened window reads the log again, so the test waits before checking the unit.
    QTRY_VERIFY(!panel->IsReading());
    // Both the stored key and the text shown must be restored.
    QCOMPARE(panel->BoostUnit()->currentData().toString(), QStringLiteral("kpa-abs"));
    QCOMPARE(panel->BoostUnit()->currentText(), QStringLiteral("kPa, absolute"));
    QVERIFY2(panel->Description().contains(QStringLiteral("(kPa, given, absolute)")), qPrintable(panel->Description()));
}

void TestPlannerSettings::settingsThatCannotBeSavedAreReportedOnceInTheWindow_data()
{
    QTest::addColumn<bool>("fileIsAFolder");
    QTest::newRow("the settings file is a folder") << true;
    QTest::newRow("the settings file is read-only") << false;
}

void TestPlannerSettings::settingsThatCannotBeSavedAreReportedOnceInTheWindow()
{
    QFETCH(bool, fileIsAFolder);
    std::unique_ptr<OrdinaryUser> user;
    if (fileIsAFolder) {
        // A directory at the settings path leaves no place for the file to be written.
        QVERIFY(QDir().mkpath(m_file));
    } else {
        WriteFile(QStringLiteral("[NozzlePlanner]\npumpPsi=100\n"));
        // The file is made readable for owner, group and others, and writable by no one; the
        // OrdinaryUser object is created only in this case and kept until the test ends.
        QVERIFY(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup));
        user = std::make_unique<OrdinaryUser>(m_dir.path());
    }
    const auto window = Open(m_file);
    QVERIFY(ShowActive(*window));
    auto *note = window->findChild<QLabel *>(QStringLiteral("settingsNote"));
    QVERIFY(note);
    // Nothing has been saved yet, so no note is shown at the start.
    QVERIFY(note->isHidden());
    Retype(window->PumpPressure(), QStringLiteral("180"));
    // QTRY_VERIFY lets the event loop run, since the note may appear only after the failed write
    // is noticed.
    QTRY_VERIFY(note->isVisible());
    // The note must name the file that could not be written.
    QVERIFY2(note->text().contains(m_file), qPrintable(note->text()));
    // The failure is shown in the window itself, not in a modal dialog.
    QVERIFY(!QApplication::activeModalWidget());
    // The planner goes on computing with what the user typed.
    QVERIFY(window->PumpPressure()->Value());
    // The typed 180 is still used as the pump pressure after the save failed.
    QCOMPARE(*window->PumpPressure()->Value(), 180.0);

    // Once they can be saved again, the note goes with the next change.
    if (fileIsAFolder)
        QVERIFY(QDir(m_file).removeRecursively());
    else
        QVERIFY(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner));
    // By the next change the folder is gone or write permission is back, so this save succeeds.
    Retype(window->PumpPressure(), QStringLiteral("190"));
    // Checked at once with QVERIFY: the note must be hidden right after this change, without
    // waiting on the event loop.
    QVERIFY(note->isHidden());
    // A separate QSettings on the same path confirms that 190 actually reached the file under
    // NozzlePlanner/pumpPsi.
    QCOMPARE(QSettings(m_file, QSettings::IniFormat).value(QStringLiteral("NozzlePlanner/pumpPsi")).toString(),
             QStringLiteral("190"));
}

void TestPlannerSettings::undoStartsEmptyAtTheNextStart_data()
{
    QTest::addColumn<bool>("fromLog");
    QTest::newRow("pasted rows") << false;
    QTest::newRow("a log read again") << true;
}

// The table comes back as it was left, with nothing before it to undo.
void TestPlannerSettings::undoStartsEmptyAtTheNextStart()
{
    QFETCH(bool, fromLog);
    auto window = Open(m_file);
    QVERIFY(ShowActive(*window));
    window->Tabs()->setCurrentWidget(window->Pull());
    PullTablePanel *panel = window->Pull()->Table();
    // The log case waits for the background read; the paste case fills the table at once with
    // Ctrl+V.
    if (fromLog) {
        const QString log = m_dir.filePath(QStringLiteral("run-%1.csv").arg(m_testNumber));
        QFile file(log);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("RPM,Boost (psi)\n3000,5\n4500,12\n6500,20\n");
        file.close();
        panel->ReadLog(log);
        QTRY_VERIFY(!panel->IsReading());
    } else {
        QGuiApplication::clipboard()->setText(QStringLiteral("3000\t5\n4500\t12\n6500\t20\n"));
        panel->Table()->setFocus();
        QTest::keyClick(panel->Table(), Qt::Key_V, Qt::ControlModifier);
    }
    const std::vector<PullRow> rows{{3000, 5}, {4500, 12}, {6500, 20}};
    // Both ways of filling the table must give the same three rows.
    QVERIFY(panel->Model()->Rows() == rows);
    window.reset();

    window = Open(m_file);
    QVERIFY(ShowActive(*window));
    window->Tabs()->setCurrentWidget(window->Pull());
    panel = window->Pull()->Table();
    // A log is read again when the window reopens; for pasted rows this wait passes at once.
    QTRY_VERIFY(!panel->IsReading());
    QVERIFY(panel->Model()->Rows() == rows);
    // Undo is disabled, and Ctrl+Z below leaves the rows unchanged, so loading the saved rows is
    // not an undo step.
    QVERIFY(!panel->UndoButton()->isEnabled());
    panel->Table()->setFocus();
    QTest::keyClick(panel->Table(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(panel->Model()->Rows() == rows);
}

// QTEST_MAIN creates the application object that the widgets and the clipboard need.
QTEST_MAIN(TestPlannerSettings)
#include "tst_planner_settings.moc"
