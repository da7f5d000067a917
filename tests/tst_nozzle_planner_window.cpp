/*
 * Drives the Nozzle Planner window, on its own and as opened from the main form, and checks what
 * it shows: picks, messages, marks on refused boxes, unit conversions, locale, plots, access keys,
 * tab order, clipboard text, the settings file, PDF export and layout at laptop sizes. A test gets
 * a window in one of two ways: OpenAfterWorkedExample runs the real Form1 through a
 * ScriptedToolkit, calculates and opens the planner with Alt+N, while MakeWindow builds a window
 * with no parent on a per-test INI file and feeds it main-window figures with FollowMainWindow.
 * initTestCase moves the program's settings into a temporary folder and fixes the locale, init
 * names a new settings file for each test and deletes the default one, and cleanup destroys the
 * window. Figures are read through Shown and PickRow by the labels' object names.
 */
#include "gui_helpers.h"
#include "planner_helpers.h"
#include "scripted_planner_dialogs.h"
#include "scripted_toolkit.h"
#include "ui/clickable_label.h"
#include "ui/contrast.h"
#include "ui/form1.h"
#include "ui/planner/evaporation/evaporation_section.h"
#include "ui/planner/shared/line_plot.h"
#include "ui/planner/main_window_results.h"
#include "ui/planner/plan/nozzle_list_editor.h"
#include "ui/planner/nozzle_planner_window.h"
#include "ui/planner/setup/setup_file_commands.h"
#include "ui/planner/shared/number_field.h"
#include "ui/planner/plan/plan_section.h"
#include "ui/planner/planner_dialogs.h"
#include "ui/planner/pull/pull_controller_panel.h"
#include "ui/planner/pull/pull_section.h"
#include "ui/planner/pull/pull_table_panel.h"
#include "ui/planner/shared/ratings_field.h"

#include <QtTest>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

// The 6500 rpm / 20 psi / 2.0 L engine's figures as the main window shows them.
const MainWindowResults WorkedExample{3.72f, 20, 460, QStringLiteral("6500"), QStringLiteral("2.0")};

// Each test builds its own windows; nothing but the temporary folder and the test counter carries
// over from one test to the next.
class TestNozzlePlannerWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mainWindowBuildsThePlannerOnlyWhenAsked_data();
    void mainWindowBuildsThePlannerOnlyWhenAsked();
    void mainWindowResultsShowInThePlannersUnits();
    void escapeClosesAnOpenListBeforeThePlanner_data();
    void escapeClosesAnOpenListBeforeThePlanner();
    void altNDoesNothingWhileABoxIsOpen();
    void exitClosesThePlannerToo();
    void typingAPumpPressureShowsThePicks();
    void pickToBuyLeadsThePlan_data();
    void pickToBuyLeadsThePlan();
    void fuelShareSaysWhereTheFlowFalls_data();
    void fuelShareSaysWhereTheFlowFalls();
    void fuelShareOfANegativeAirFlowSaysTheAirFlowIsTheReason();
    void boostBelowAFullVacuumIsPlannedInNoTab_data();
    void boostBelowAFullVacuumIsPlannedInNoTab();
    void absurdNozzlesGiveNoCoverage();
    void boostUnitsAreListedInWords_data();
    void boostUnitsAreListedInWords();
    void noPlanSaysWhyInPlaceOfOne_data();
    void noPlanSaysWhyInPlaceOfOne();
    void boxThatIsNotANumberIsMarkedWithoutABox_data();
    void boxThatIsNotANumberIsMarkedWithoutABox();
    void ambientTooWetFollowsTheHumidity();
    void numbersFollowTheLocale();
    void calculateRefillsAndEditingMarksTheFiguresStale();
    void unitsConvertTheValuesShown_data();
    void unitsConvertTheValuesShown();
    void textTypedInAUnitComesBackAsTyped();
    void removeAndResetTheList();
    void emptyListSaysToAddSizes();
    void copyPutsThePlanOnTheClipboard();
    void settingsRoundTripThroughTheirFile();
    void evaporationAcceptanceExample();
    void liquidShareIsRounded();
    void evaporationSaysWhatItCannotCheck_data();
    void evaporationSaysWhatItCannotCheck();
    void flowPlotRunsPastTheBoostForThePicks();
    void accessKeysAreUnique();
    void placeholdersReadUnderADarkPalette();
    void evaporationPlotUsesTheRoomBesideIt();
    void everyCaptionsAccessKeyFocusesItsBox();
    void answersFitTheirTextAtOnce();
    void tabGoesThroughTheInputsInReadingOrder();
    void wheelChangesAUnitOnlyWhenItsChoiceHasTheFocus();
    void hugeValuesStayShort();
    void exportPdfWritesTheWholePlan();
    void windowRemembersItsSizePlaceAndTab();
    void tabsFitALaptopScreen();

private:
    // Each window gets a fresh QSettings on the test's INI file; two windows made in one test
    // share that file, which is how the settings and geometry tests see what the first window left
    // behind.
    std::unique_ptr<NozzlePlannerWindow> MakeWindow(std::unique_ptr<PlannerDialogs> dialogs = QtPlannerDialogs());
    // Retype replaces the box's whole text rather than appending to it.
    void Type(NumberField *field, const QString &text) { Retype(field, text); }
    // Reads from m_window, so it only works after MakeWindow; planners opened from a form are read
    // with ::Shown directly.
    QString Shown(const char *name) const { return ::Shown(m_window.get(), name); }
    QString PickRow(const QWidget *window, const char *name) const;
    // Returns null when Alt+N builds no planner or the planner is never exposed, so callers only
    // need to QVERIFY the pointer.
    NozzlePlannerWindow *OpenFromForm(Form1 &form);
    // Calculates the worked example in the main window and opens the planner
    // from it; none when either fails.
    NozzlePlannerWindow *OpenAfterWorkedExample(Form1 &form);
    // Types the three inputs over whatever the boxes held and presses Calculate.
    void Calculate(Form1 &form, const QString &rpm, const QString &boost, const QString &liters);

    // Holds the settings files and the exported PDFs; it is removed with the test object.
    QTemporaryDir m_dir;
    // Changes for every test, so no test reads another's saved inputs.
    QString m_settingsFile;
    int m_testNumber = 0;
    // Owns windows made by MakeWindow. Planners opened from a Form1 are the form's children
    // instead and go with the form.
    std::unique_ptr<NozzlePlannerWindow> m_window;
};

void TestNozzlePlannerWindow::initTestCase()
{
    // Standard paths point to test locations, away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    // The main window opens the planner on the program's own settings; here
    // they live in the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Ravenmoor"));
    QCoreApplication::setApplicationName(QStringLiteral("Viveririr"));
    // The expected texts use "." as the decimal separator; numbersFollowTheLocale changes this and
    // puts it back.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestNozzlePlannerWindow::init()
{
    // Incremented before use, so the first test's file is planner-1.ini.
    m_settingsFile = m_dir.filePath(QStringLiteral("planner-%1.ini").arg(++m_testNumber));
    // The default settings file, named from the organization and application set above, is deleted
    // so each planner opened from a form starts from defaults.
    QFile::remove(QSettings().fileName());
}

void TestNozzlePlannerWindow::cleanup()
{
    // Destroying the window here keeps it from living on into the next test, whose init names a
    // different settings file.
    m_window.reset();
}

std::unique_ptr<NozzlePlannerWindow> TestNozzlePlannerWindow::MakeWindow(std::unique_ptr<PlannerDialogs> dialogs)
{
    return std::make_unique<NozzlePlannerWindow>(std::make_unique<QSettings>(m_settingsFile, QSettings::IniFormat),
                                                 nullptr, std::move(dialogs));
}

// A row of the picks grid as one line: "3 gph | 4.02 gph | 108.2 % | 173.8 psi".
QString TestNozzlePlannerWindow::PickRow(const QWidget *window, const char *name) const
{
    // Each row is four labels: the sizes under the base name, then the ones named with Flow,
    // Percent and Pump appended.
    const QString base = QLatin1String(name);
    QStringList cells;
    for (const QString &suffix : {QString(), QStringLiteral("Flow"), QStringLiteral("Percent"), QStringLiteral("Pump")})
        cells << ::Shown(window, (base + suffix).toLatin1().constData());
    return cells.join(QStringLiteral(" | "));
}

NozzlePlannerWindow *TestNozzlePlannerWindow::OpenFromForm(Form1 &form)
{
    // The planner is a child of the form, so it is found by findChild once Alt+N has built it.
    PressAccessKey(&form, Qt::Key_N);
    auto *planner = form.findChild<NozzlePlannerWindow *>();
    return planner && QTest::qWaitForWindowExposed(planner) ? planner : nullptr;
}

NozzlePlannerWindow *TestNozzlePlannerWindow::OpenAfterWorkedExample(Form1 &form)
{
    if (!ShowActive(form))
        return nullptr;
    Calculate(form, QStringLiteral("6500"), QStringLiteral("20"), QStringLiteral("2.0"));
    // Opens the planner only if Calculate produced the expected 3.72 gph; otherwise a failed
    // calculation would show as a wrong planner figure.
    return form.txtresult0->text() == QStringLiteral("3.72 gph") ? OpenFromForm(form) : nullptr;
}

void TestNozzlePlannerWindow::Calculate(Form1 &form, const QString &rpm, const QString &boost,
                                        const QString &liters)
{
    for (const auto &[box, text] : {std::pair{form.txtRPM, rpm}, {form.txtBoost, boost}, {form.txtLiters, liters}}) {
        // selectAll first, so the typed text replaces the old one.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    QTest::mouseClick(form.btnCalculate, Qt::LeftButton);
}

// The main window's figures arrive converted at the precision of the
// planner's units: 6000 rpm, 15 psi, 3.0 litres need 4.85 gph, 18.36 L/h.
void TestNozzlePlannerWindow::mainWindowResultsShowInThePlannersUnits()
{
    ScriptedToolkit toolkit;
    Form1 form(toolkit);
    NozzlePlannerWindow *planner = OpenAfterWorkedExample(form);
    QVERIFY(planner);
    QVERIFY(ShowActive(*planner));
    // Index 1 of each choice is L/h for flow and bar for pressure, as unitsConvertTheValuesShown's
    // rows show.
    ChooseByKeys(planner->FlowUnitChoice(), 1);
    ChooseByKeys(planner->PressureUnitChoice(), 1);
    QVERIFY(ShowActive(form));
    Calculate(form, QStringLiteral("6000"), QStringLiteral("15"), QStringLiteral("3.0"));
    QCOMPARE(planner->FlowNeeded()->Box()->text(), QStringLiteral("18.36"));
    // 15 psi × 0.0689476 = 1.034 bar, shown to the four figures the unit needs.
    QCOMPARE(planner->Boost()->Box()->text(), QStringLiteral("1.034"));
}

void TestNozzlePlannerWindow::escapeClosesAnOpenListBeforeThePlanner_data()
{
    QTest::addColumn<int>("list");
    QTest::newRow("flow unit") << 0;
    QTest::newRow("pressure unit") << 1;
}

// Esc in an open drop-down closes the list alone; Esc in the planner closes
// it, and the main window takes the keys that follow.
void TestNozzlePlannerWindow::escapeClosesAnOpenListBeforeThePlanner()
{
    QFETCH(int, list);
    ScriptedToolkit toolkit;
    Form1 form(toolkit);
    NozzlePlannerWindow *planner = OpenAfterWorkedExample(form);
    QVERIFY(planner);
    QVERIFY(ShowActive(*planner));
    // The row picks which drop-down is opened.
    QComboBox *choice = list == 0 ? planner->FlowUnitChoice() : planner->PressureUnitChoice();
    choice->setFocus();
    choice->showPopup();
    // The popup opens through the event loop, so the check waits for it.
    QTRY_VERIFY(QApplication::activePopupWidget());
    QWidget *popup = QApplication::activePopupWidget();
    // The key goes to the widget that holds the popup's focus, if it has one, since that is where
    // a user's Esc would go.
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // The first Esc closed only the list.
    QVERIFY(planner->isVisible());

    // The second Esc must reach the planner, not the popup just closed.
    QVERIFY(WaitUntilActive(planner));
    QTest::keyClick(planner->PumpPressure()->Box(), Qt::Key_Escape);
    QVERIFY(!planner->isVisible());
    QVERIFY(WaitUntilActive(&form));
    // Alt+N on the form brings the hidden planner back.
    PressAccessKey(&form, Qt::Key_N);
    QVERIFY(QTest::qWaitForWindowExposed(planner));
}

void TestNozzlePlannerWindow::mainWindowBuildsThePlannerOnlyWhenAsked_data()
{
    QTest::addColumn<int>("way");
    // −1 opens with Alt+N; 0 and 1 click the note at that index in form.Label3.
    QTest::newRow("Alt+N") << -1;
    QTest::newRow("click on the first note") << 0;
    QTest::newRow("click on the second note") << 1;
}

void TestNozzlePlannerWindow::mainWindowBuildsThePlannerOnlyWhenAsked()
{
    QFETCH(int, way);
    ScriptedToolkit toolkit;
    Form1 form(toolkit);
    QVERIFY(ShowActive(form));
    // The planner is not built when the form starts, only when first asked for.
    QVERIFY(!form.findChild<NozzlePlannerWindow *>());
    for (ClickableLabel *note : form.Label3) {
        // QTRY because the cursor may be set only after the form shows.
        QTRY_COMPARE(note->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(note->toolTip(), QStringLiteral("Open the Nozzle Planner (Alt+N)"));
    }
    QCOMPARE(form.Label3[1]->text(), QStringLiteral("Consider your pumps output psi for proper nozzle sizing."));

    const auto open = [&] {
        if (way < 0)
            PressAccessKey(&form, Qt::Key_N);
        else
            QTest::mouseClick(form.Label3[static_cast<std::size_t>(way)], Qt::LeftButton);
    };
    open();
    auto *planner = form.findChild<NozzlePlannerWindow *>();
    QVERIFY(planner);
    QVERIFY(planner->isWindow());
    QCOMPARE(planner->windowTitle(), QStringLiteral("Nozzle Planner"));
    QVERIFY(QTest::qWaitForWindowExposed(planner));
    // A separate, non-modal window, so the main form stays usable beside it.
    QVERIFY(!planner->isModal());

    // Opening again brings back the same window.
    planner->close();
    QVERIFY(ShowActive(form));
    open();
    // Opening after a close shows the same window again rather than building a second one.
    QCOMPARE(form.findChildren<NozzlePlannerWindow *>().size(), 1);
    QTRY_VERIFY(planner->isVisible());
    // Neither way of opening puts up any message.
    QVERIFY(toolkit.messages.isEmpty());
}

void TestNozzlePlannerWindow::altNDoesNothingWhileABoxIsOpen()
{
    ScriptedToolkit toolkit;
    Form1 form(toolkit);
    QVERIFY(ShowActive(form));
    bool pressed = false;
    // The callback runs when the About box appears: Alt+N is pressed in the box and on the form
    // behind it while the box is open.
    WhenModalAppears([&](QWidget *box) {
        QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
        QTest::keyClick(&form, Qt::Key_N, Qt::AltModifier);
        pressed = true;
    });
    QTest::mouseClick(form.btnAboutUs, Qt::LeftButton);
    // The About box did appear, so the key presses really happened while it was open.
    QVERIFY(!ModalWaitTimedOut());
    QVERIFY(pressed);
    // Neither press built a planner.
    QVERIFY(!form.findChild<NozzlePlannerWindow *>());
}

void TestNozzlePlannerWindow::exitClosesThePlannerToo()
{
    ScriptedToolkit toolkit;
    Form1 form(toolkit);
    QVERIFY(ShowActive(form));
    NozzlePlannerWindow *planner = OpenFromForm(form);
    QVERIFY(planner);
    // Clicking form.Command2 hides the form and, with it, the planner.
    QTest::mouseClick(form.Command2, Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QVERIFY(!planner->isVisible());
    // Nothing is left open to keep the program running.
    const auto windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](const QWidget *window) { return window->isVisible(); }));
}

void TestNozzlePlannerWindow::typingAPumpPressureShowsThePicks()
{
    ScriptedToolkit toolkit;
    Form1 form(toolkit);
    NozzlePlannerWindow *planner = OpenAfterWorkedExample(form);
    QVERIFY(planner);
    // Figures from a Calculate hide the note that asks for one.
    QVERIFY(planner->MainWindowNote()->isHidden());
    QCOMPARE(planner->FlowNeeded()->Box()->text(), QStringLiteral("3.72"));
    QCOMPARE(planner->Boost()->Box()->text(), QStringLiteral("20"));

    planner->PumpPressure()->Box()->setFocus();
    // The pump box starts empty, so clicking keys into it is enough.
    QTest::keyClicks(planner->PumpPressure()->Box(), QStringLiteral("200"));

    const auto shown = [&](const char *name) { return ::Shown(planner, name); };
    QCOMPARE(shown("differential"), QStringLiteral("180 psi = pump 200 psi − boost 20 psi − line loss 0 psi"));
    QCOMPARE(shown("ratingNeeded"), QStringLiteral("2.77 gph @ 100 psi"));
    // The pump for the need: 20 + 100 × (3.72 / 2.5)² = 241.4 psi, 20 + 100 × (3.72 / 3)² = 173.8 psi.
    QCOMPARE(PickRow(planner, "oneBelow"), QStringLiteral("2.5 gph | 3.35 gph | 90.2 % | 241.4 psi"));
    QCOMPARE(PickRow(planner, "oneAtOrAbove"), QStringLiteral("3 gph | 4.02 gph | 108.2 % | 173.8 psi"));
    // 1.25 + 1.5 = 2.75 gph; its pump for the need is 20 + 100 × (3.72 / 2.75)² = 203.0 psi.
    QCOMPARE(PickRow(planner, "twoBelow"), QStringLiteral("1.25 + 1.5 gph | 3.69 gph | 99.2 % | 203.0 psi"));
    QCOMPARE(PickRow(planner, "twoAtOrAbove"), QStringLiteral("1.5 + 1.5 gph | 4.02 gph | 108.2 % | 173.8 psi"));
    QCOMPARE(shown("fuelShare"), QStringLiteral("12.2 % of 30.60 gph of gasoline: inside the usual 10–25 % band."));
    QCOMPARE(shown("tank"), QStringLiteral("no tank size entered"));

    Type(planner->TankSize(), QStringLiteral("2"));
    // 2 gal at 4.02492 gph lasts 2 / 4.02492 × 60 = 29.8 minutes.
    QCOMPARE(shown("tank"), QStringLiteral("29.8 minutes of continuous spray with 3 gph"));
    // A tank too large to count its minutes changes only its own line.
    Retype(planner->TankSize(), QStringLiteral("1e308"));
    QCOMPARE(shown("tank"), QStringLiteral("none: more minutes than can be counted"));
    QCOMPARE(PickRow(planner, "oneAtOrAbove"), QStringLiteral("3 gph | 4.02 gph | 108.2 % | 173.8 psi"));
    QVERIFY(toolkit.messages.isEmpty());
}

void TestNozzlePlannerWindow::pickToBuyLeadsThePlan_data()
{
    QTest::addColumn<QList<double>>("sizes");
    QTest::addColumn<QString>("chargeC"); // empty for the default
    QTest::addColumn<QString>("line");
    // 3.50 gph of the mix evaporates fully at the default conditions.
    const QString over = QStringLiteral(" It flows more than the 3.50 gph of this mix that evaporates fully.");
    QTest::newRow("one nozzle; a pair of the same flow loses")
        << QList<double>{1.5, 2.5, 3.0} << QString()
        << "Pick to buy: 3 gph, one nozzle flowing 4.02 gph (108.2 % of the need)." + over;
    QTest::newRow("a pair flows less than any one size")
        << QList<double>{1.5, 5.0} << QString()
        << "Pick to buy: 1.5 + 1.5 gph, two nozzles flowing 4.02 gph (108.2 % of the need)." + over;
    QTest::newRow("within what evaporates from a hotter charge")
        << QList<double>{3.0} << QStringLiteral("150")
        << QStringLiteral("Pick to buy: 3 gph, one nozzle flowing 4.02 gph (108.2 % of the need).");
    QTest::newRow("no size reaches the need")
        << QList<double>{0.5, 1.0} << QString()
        << QStringLiteral("Pick to buy: none. No size in the list reaches the flow needed.");
    // A 5e8 gph nozzle flows 6.7e8 gph, 1.8e10 % of the need: the line keeps
    // one notation, the limit's figure included.
    QTest::newRow("a size so large the line is in one notation")
        << QList<double>{5e8} << QString()
        << QStringLiteral("Pick to buy: 5E+08 gph, one nozzle flowing 6.708E+08 gph (1.803E+10 % of the need). "
                          "It flows more than the 3.504 gph of this mix that evaporates fully.");
}

// The Plan tab leads with the one line a buyer needs, above the grid of
// every pick, and says when that pick flows more than evaporates fully.
void TestNozzlePlannerWindow::pickToBuyLeadsThePlan()
{
    QFETCH(QList<double>, sizes);
    QFETCH(QString, chargeC);
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    // Sets the need to 3.72 gph, the boost to 20 psi and the air flow to 460 CFM, as if Calculate
    // had run.
    m_window->FollowMainWindow(WorkedExample);
    std::vector<NozzleSize> list;
    for (const double size : sizes)
        list.push_back({size, {}});
    m_window->Nozzles()->SetSizes(list);
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    if (!chargeC.isEmpty())
        Retype(m_window->findChild<NumberField *>(QStringLiteral("chargeIn")), chargeC);
    QTEST(Shown("pickToBuy"), "line");
    const QWidget *line = m_window->findChild<QLabel *>(QStringLiteral("pickToBuy"));
    const QWidget *grid = m_window->findChild<QLabel *>(QStringLiteral("oneAtOrAbove"));
    // The line is above the grid when its top lies higher in window coordinates.
    QVERIFY(line->mapTo(m_window.get(), QPoint()).y() < grid->mapTo(m_window.get(), QPoint()).y());
    QApplication::clipboard()->clear();
    PressAccessKey(m_window.get(), Qt::Key_C);
    // Copying with Alt+C puts the same line, as plain text, on a line of its own.
    QVERIFY(QApplication::clipboard()->text().contains(PlainText(Shown("pickToBuy")) + QLatin1Char('\n')));
}

void TestNozzlePlannerWindow::fuelShareSaysWhereTheFlowFalls_data()
{
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("afr");
    QTest::addColumn<QString>("fuelShare");
    // 2 / 30.6 = 6.5 %; 10 / 30.6 = 32.7 %.
    QTest::newRow("below the band") << "2" << "11.5"
                                    << "6.5 % of 30.60 gph of gasoline: below the usual 10–25 % band: "
                                       "less than is commonly recommended.";
    QTest::newRow("above the band") << "10" << "11.5"
                                    << "32.7 % of 30.60 gph of gasoline: above the usual 10–25 % band: "
                                       "more than is commonly recommended.";
    // At AFR 14.7 the same air needs 30.6 × 11.5 / 14.7 = 23.94 gph of fuel, and 3.72 / 23.94 =
    // 15.5 %.
    QTest::newRow("leaner mixture, less fuel") << "3.72" << "14.7"
                                               << "15.5 % of 23.94 gph of gasoline: inside the usual 10–25 % band.";
    // 1e9 / 30.6 × 100 = 3.268e9 %: the fuel flow switches to the same notation and shows 30.6,
    // not 30.60.
    QTest::newRow("a flow so large the line is in one notation")
        << "1e9" << "11.5"
        << "3.268E+09 % of 30.6 gph of gasoline: above the usual 10–25 % band: more than is commonly recommended.";
}

void TestNozzlePlannerWindow::fuelShareSaysWhereTheFlowFalls()
{
    QFETCH(QString, flow);
    QFETCH(QString, afr);
    m_window = MakeWindow();
    m_window->FollowMainWindow(WorkedExample);
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    Type(m_window->FlowNeeded(), flow);
    Type(m_window->Afr(), afr);
    QTEST(Shown("fuelShare"), "fuelShare");
}

// Calculate was pressed with litres below zero: the main window's air flow
// comes out below zero, and that is what the fuel share cannot work with.
void TestNozzlePlannerWindow::fuelShareOfANegativeAirFlowSaysTheAirFlowIsTheReason()
{
    m_window = MakeWindow();
    // The figures Calculate gives with −10 litres: a negative air flow is passed on as it is.
    m_window->FollowMainWindow(MainWindowResults{29.66f, 20, -2302, QStringLiteral("6500"), QStringLiteral("-10")});
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    QCOMPARE(Shown("fuelShare"), QStringLiteral("needs an air flow above zero; the main window's is -2302 CFM."));
}

// The main window computes its figures for any boost; below a full vacuum
// no tab plans with it, and the Boost box says why. A full vacuum itself
// is allowed.
void TestNozzlePlannerWindow::boostBelowAFullVacuumIsPlannedInNoTab_data()
{
    QTest::addColumn<QString>("boost");
    QTest::addColumn<QString>("cfm"); // as the main window shows it
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("plan");
    // The CFM column is what the main window shows for that boost; the last column is the plan
    // message, empty when hidden.
    QTest::newRow("20 psi of vacuum") << "-20" << "-70" << true << "Fill in the marked boxes to see a plan.";
    QTest::newRow("just below a full vacuum") << "-14.71" << "0" << true << "Fill in the marked boxes to see a plan.";
    QTest::newRow("a full vacuum") << "-14.7" << "0" << false << "No flow to plan for.";
    QTest::newRow("a deep vacuum") << "-14" << "9" << false << "";
}

void TestNozzlePlannerWindow::boostBelowAFullVacuumIsPlannedInNoTab()
{
    QFETCH(QString, boost);
    QFETCH(bool, refused);
    ScriptedToolkit toolkit;
    Form1 form(toolkit);
    NozzlePlannerWindow *planner = OpenAfterWorkedExample(form);
    QVERIFY(planner);
    QVERIFY(ShowActive(*planner));
    Type(planner->PumpPressure(), QStringLiteral("200"));
    QVERIFY(ShowActive(form));
    Calculate(form, QStringLiteral("6500"), boost, QStringLiteral("2.0"));
    // The main window still calculates, whatever the boost.
    QTEST(form.txtresult1->text(), "cfm");
    // The refusal is a mark on the box, not a message box.
    QVERIFY(toolkit.messages.isEmpty());
    // The planner takes the boost as typed in the main window, even when it refuses it.
    QCOMPARE(planner->Boost()->Box()->text(), boost);

    const auto shown = [&](const char *name) { return ::Shown(planner, name); };
    const QString noCheck = QStringLiteral("Fill in the marked boxes to see the check.");
    QCOMPARE(planner->Boost()->IsMarked(), refused);
    QCOMPARE(planner->Boost()->Problem(), refused ? QStringLiteral("Must not be below -14.7 psi, a full vacuum") : QString());
    // A hidden plan message reads as empty, matching the empty row.
    QTEST(planner->findChild<QLabel *>(QStringLiteral("planMessage"))->isHidden() ? QString() : shown("planMessage"),
          "plan");
    // The Evaporation and Pull tabs wait for a valid boost just like the Plan tab.
    QCOMPARE(shown("evaporationSentences") == noCheck, refused);
    QCOMPARE(shown("pullSentences") == noCheck, refused);
    // At exactly a full vacuum the plot is empty too: the plan has no flow to draw.
    QCOMPARE(planner->Plan()->Plot()->IsEmpty(), refused || boost == QStringLiteral("-14.7"));

    // In bar, the same limit: -1.02 bar lies below it, -1.01 bar above.
    QVERIFY(ShowActive(*planner));
    // 14.7 psi × 0.0689476 = 1.0135 bar, shown as 1.01 at bar's precision.
    ChooseByKeys(planner->PressureUnitChoice(), 1);
    QCOMPARE(planner->Boost()->IsMarked(), refused);
    Retype(planner->Boost(), QStringLiteral("-1.02"));
    QCOMPARE(planner->Boost()->Problem(), QStringLiteral("Must not be below -1.01 bar, a full vacuum"));
    Retype(planner->Boost(), QStringLiteral("-1.01"));
    // −1.01 bar is above the −1.0135 bar limit and is accepted.
    QVERIFY(!planner->Boost()->IsMarked());
}

// Nozzles of 1e308 gph deliver more than a double can hold as a share of
// the need: the Pull tab names no row for a coverage it cannot count, as
// the tool does.
void TestNozzlePlannerWindow::absurdNozzlesGiveNoCoverage()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(
        MainWindowResults{3.72f, 20, 460, QStringLiteral("6500"), QStringLiteral("2.0"), 6500, 2.0});
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    // The installed box is on the Pull tab, so that tab is shown first.
    m_window->Tabs()->setCurrentWidget(m_window->Pull());
    // Typed over the plan's pick, which the box follows until then.
    QLineEdit *installed = m_window->Pull()->Kit()->Installed()->Box();
    installed->setFocus();
    installed->selectAll();
    // Typing replaces the plan's pick, which the box shows until then.
    QTest::keyClicks(installed, QStringLiteral("1e308"));
    QCOMPARE(Shown("pullSentences"), QStringLiteral("The installed nozzles flow more than can be counted: no coverage "
                                                    "or fuel share can be given."));
    QCOMPARE(Shown("worstCoverage"), QStringLiteral("none"));
    QCOMPARE(Shown("bestCoverage"), QStringLiteral("none"));
}

void TestNozzlePlannerWindow::boostUnitsAreListedInWords_data()
{
    QTest::addColumn<QString>("choice"); // the tool's --boost-unit; empty for the file's own
    QTest::addColumn<QString>("words");
    QTest::newRow("the file's own") << "" << "as the file says";
    QTest::newRow("psi") << "psi" << "psi";
    QTest::newRow("psia") << "psia" << "psi, absolute";
    QTest::newRow("kpa") << "kpa" << "kPa";
    QTest::newRow("kpa-abs") << "kpa-abs" << "kPa, absolute";
    QTest::newRow("bar") << "bar" << "bar";
    QTest::newRow("bar-abs") << "bar-abs" << "bar, absolute";
    QTest::newRow("mbar") << "mbar" << "mbar";
    QTest::newRow("mbar-abs") << "mbar-abs" << "mbar, absolute";
    QTest::newRow("hpa") << "hpa" << "hPa";
    QTest::newRow("hpa-abs") << "hpa-abs" << "hPa, absolute";
    QTest::newRow("inhg") << "inhg" << "inHg";
    QTest::newRow("inhg-abs") << "inhg-abs" << "inHg, absolute";
    QTest::newRow("psi-inhg") << "psi-inhg" << "psi, with inHg below zero";
}

// The Pull tab's Unit list says each unit in words; what it stands for is
// the tool's --boost-unit choice.
void TestNozzlePlannerWindow::boostUnitsAreListedInWords()
{
    QFETCH(QString, choice);
    m_window = MakeWindow();
    const QComboBox *unit = m_window->Pull()->Table()->BoostUnit();
    // One item for the file's own unit and thirteen named units.
    QCOMPARE(unit->count(), 14);
    // The file's own unit has empty data and is the first item.
    const int at = choice.isEmpty() ? 0 : unit->findData(choice);
    QVERIFY(at >= 0);
    // Each item's data is the tool's choice word, so finding by data and reading it back must
    // agree.
    QCOMPARE(unit->itemData(at).toString(), choice);
    QTEST(unit->itemText(at), "words");
}

void TestNozzlePlannerWindow::noPlanSaysWhyInPlaceOfOne_data()
{
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("pump");
    QTest::addColumn<QString>("lineLoss");
    QTest::addColumn<QString>("message");
    QTest::newRow("pump equals boost") << "3.72" << "20" << "0"
                                       << "The pump cannot spray against this boost: it needs more than 20 psi.";
    // The pump must beat boost plus line loss: 15 is below 20 + 5 = 25.
    QTest::newRow("pump below boost, with a line loss")
        << "3.72" << "15" << "5"
        << "The pump cannot spray against this boost: it needs more than 25 psi (boost 20 psi + line loss 5 psi).";
    // The pump beats the boost, but 30 − 20 − 10 leaves nothing across the nozzle, so the line
    // loss is named.
    QTest::newRow("line loss eats the rest")
        << "3.72" << "30" << "10"
        << "The line loss leaves no pressure across the nozzle: the pump needs more than 30 psi "
           "(boost 20 psi + line loss 10 psi).";
    QTest::newRow("no flow") << "0" << "200" << "0" << "No flow to plan for.";
    // An empty box is a marked box, not a flow of zero.
    QTest::newRow("flow box empty") << "" << "200" << "0" << "Fill in the marked boxes to see a plan.";
}

void TestNozzlePlannerWindow::noPlanSaysWhyInPlaceOfOne()
{
    QFETCH(QString, flow);
    QFETCH(QString, pump);
    QFETCH(QString, lineLoss);
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    // The pump is typed last, so earlier boxes are already set when the plan first tries to form.
    Type(m_window->FlowNeeded(), flow);
    Type(m_window->LineLoss(), lineLoss);
    Type(m_window->PumpPressure(), pump);
    QTEST(Shown("planMessage"), "message");
    QVERIFY(m_window->findChild<QLabel *>(QStringLiteral("planMessage"))->isVisible());
    // The message replaces the picks grid and the plot, not added to them.
    QVERIFY(!m_window->findChild<QLabel *>(QStringLiteral("oneAtOrAbove"))->isVisible());
    QVERIFY(m_window->Plan()->Plot()->IsEmpty());
}

void TestNozzlePlannerWindow::boxThatIsNotANumberIsMarkedWithoutABox_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    // The answer column names the label that says what is waiting, since an optional box holds
    // back only its own line.
    QTest::addColumn<QByteArray>("answer"); // the label that says what waits
    QTest::addColumn<QString>("says");
    const QString noPlan = QStringLiteral("Fill in the marked boxes to see a plan.");
    const QString noCheck = QStringLiteral("Fill in the marked boxes to see the check.");
    QTest::newRow("pump pressure with letters") << "pumpPressure" << "2x0" << "Not a number" << QByteArray("planMessage") << noPlan;
    QTest::newRow("pump pressure emptied") << "pumpPressure" << "" << "Type a number" << QByteArray("planMessage") << noPlan;
    QTest::newRow("grouped thousands") << "pumpPressure" << "1,000" << "Not a number: the decimal separator here is \".\""
                                       << QByteArray("planMessage") << noPlan;
    // 1e400 is past the largest double.
    QTest::newRow("too large for a double") << "boost" << "1e400" << "Too large" << QByteArray("planMessage") << noPlan;
    QTest::newRow("air/fuel ratio of zero") << "afr" << "0" << "Must be above zero" << QByteArray("planMessage") << noPlan;
    QTest::newRow("negative line loss") << "lineLoss" << "-3" << "Must not be below zero" << QByteArray("planMessage") << noPlan;
    QTest::newRow("boost below a full vacuum") << "boost" << "-20" << "Must not be below -14.7 psi, a full vacuum"
                                               << QByteArray("planMessage") << noPlan;
    // An optional box holds back only what needs it.
    QTest::newRow("tank with a unit typed") << "tankSize" << "2gal" << "Not a number" << QByteArray("tank")
                                            << "waits for a tank size it can read.";
    QTest::newRow("humidity over 100") << "humidity" << "120" << "Must be 0 to 100" << QByteArray("evaporationSentences") << noCheck;
    QTest::newRow("charge temperature") << "chargeIn" << "hot" << "Not a number" << QByteArray("evaporationSentences") << noCheck;
    // Temperatures the check cannot model are refused at once, not searched for.
    QTest::newRow("charge hotter than any water")
        << "chargeIn" << "1e25"
        << "The charge temperature is above 373.946 °C (705.1 °F), water's critical point, which this check does not model"
        << QByteArray("evaporationSentences") << noCheck;
    QTest::newRow("ambient below absolute zero")
        << "ambient" << "-300" << "The ambient temperature is below absolute zero, -273.15 °C (-459.67 °F)"
        << QByteArray("evaporationSentences") << noCheck;
}

void TestNozzlePlannerWindow::boxThatIsNotANumberIsMarkedWithoutABox()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    auto *box = m_window->findChild<NumberField *>(field);
    QVERIFY(box);
    // The box's tab page is found by walking up its parents, and shown so the box is visible and
    // can take focus.
    for (QWidget *page = box; page; page = page->parentWidget())
        if (m_window->Tabs()->indexOf(page) >= 0)
            m_window->Tabs()->setCurrentWidget(page);
    // Kept so the box can be put back at the end.
    const QString before = box->Box()->text();
    QVERIFY(!box->IsMarked());
    QWidget *sharedInputs = m_window->findChild<QWidget *>(QStringLiteral("sharedInputs"));
    const int sharedHeight = sharedInputs->height();
    // Lets the layout settle before the heights are measured, so the comparison is against settled
    // sizes.
    QApplication::processEvents();
    const int fieldHeight = box->height();

    // Each check after this says the problem is shown without a modal box or a change of layout,
    // and the text stays as typed.
    Type(box, text);
    QVERIFY(box->IsMarked());
    QCOMPARE(box->Problem(), hint);
    QCOMPARE(box->Box()->toolTip(), hint);
    QCOMPARE(box->Box()->accessibleDescription(), hint);
    // Said in the status area while the box has the focus; the field keeps
    // its height and the row of shared boxes its own.
    QCOMPARE(m_window->StatusArea()->currentMessage(), hint);
    QApplication::processEvents();
    QCOMPARE(box->height(), fieldHeight);
    QCOMPARE(sharedInputs->height(), sharedHeight);
    QCOMPARE(box->Box()->text(), text);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(QApplication::focusWidget(), box->Box());
    QFETCH(QByteArray, answer);
    QTEST(Shown(answer.constData()), "says");

    // A box that started empty gets 5, since an empty box would stay marked.
    Type(box, before.isEmpty() ? QStringLiteral("5") : before);
    QVERIFY(!box->IsMarked());
    QCOMPARE(m_window->StatusArea()->currentMessage(), QString());
    // With the box valid again the plan is back to the worked example's figures.
    QCOMPARE(PickRow(m_window.get(), "oneAtOrAbove"), QStringLiteral("3 gph | 4.02 gph | 108.2 % | 173.8 psi"));
}

// Air at 100 °C cannot hold 100 % humidity; at 50 % it can, and the mark
// under the ambient box goes as the humidity is corrected.
void TestNozzlePlannerWindow::ambientTooWetFollowsTheHumidity()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    auto *ambient = m_window->findChild<NumberField *>(QStringLiteral("ambient"));
    auto *humidity = m_window->findChild<NumberField *>(QStringLiteral("humidity"));
    m_window->Tabs()->setCurrentWidget(m_window->EvaporationCheck());
    // The humidity is set first, so it is the ambient box that becomes the one too wet.
    Type(humidity, QStringLiteral("100"));
    Type(ambient, QStringLiteral("100"));
    QVERIFY(ambient->IsMarked());
    QCOMPARE(ambient->Problem(), QStringLiteral("Air at this temperature cannot hold this humidity: its water "
                                                     "vapour would reach the atmosphere's pressure"));
    QCOMPARE(Shown("evaporationSentences"), QStringLiteral("Fill in the marked boxes to see the check."));

    // Changing the humidity alone clears the mark on the ambient box.
    Type(humidity, QStringLiteral("50"));
    QVERIFY(!ambient->IsMarked());
    QVERIFY(Shown("evaporationSentences").contains(QStringLiteral("evaporates")));
}

void TestNozzlePlannerWindow::numbersFollowTheLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The guard puts back the US default even when a check fails and returns early.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    QCOMPARE(m_window->FlowNeeded()->Box()->text(), QStringLiteral("3,72"));
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    // Under the German locale "." is not the decimal separator, so "2.5" is refused.
    Type(m_window->LineLoss(), QStringLiteral("2.5"));
    QCOMPARE(m_window->LineLoss()->Problem(), QStringLiteral("Not a number: the decimal separator here is \",\""));
    Type(m_window->LineLoss(), QStringLiteral("2,5"));
    QVERIFY(!m_window->LineLoss()->IsMarked());
    QVERIFY2(Shown("differential").startsWith(QStringLiteral("177,5 psi")), qPrintable(Shown("differential")));
    // 200 − 20 − 2.5 = 177.5 psi across; 3 × √1.775 = 4.00 gph, 107.4 % of 3.72; the pump for the
    // need is 20 + 2.5 + 153.76 = 176.3 psi.
    QCOMPARE(PickRow(m_window.get(), "oneAtOrAbove"), QStringLiteral("3 gph | 4,00 gph | 107,4 % | 176,3 psi"));
    // The assumptions are figures too, and so is what the clipboard gets.
    const QString explanation = PlainText(m_window->Plan()->Explanation()->text());
    QVERIFY2(explanation.contains(QStringLiteral("0,0765 lb/ft³")) && explanation.contains(QStringLiteral("6,0 lb/gal")),
             qPrintable(explanation));
    const QString copied = m_window->Text();
    for (const char *expected : {"0,0765 lb/ft³", "6,0 lb/gal", "0,998 kg/L", "0,7915 kg/L"})
        QVERIFY2(copied.contains(QString::fromUtf8(expected)), expected);
    // No figure in the copied text keeps the US separator.
    QVERIFY(!copied.contains(QStringLiteral("0.0765")));
}

void TestNozzlePlannerWindow::calculateRefillsAndEditingMarksTheFiguresStale()
{
    ScriptedToolkit toolkit;
    Form1 form(toolkit);
    QVERIFY(ShowActive(form));
    NozzlePlannerWindow *planner = OpenFromForm(form);
    QVERIFY(planner);
    // Before any Calculate the planner says it has no main-window figures yet.
    QVERIFY(planner->MainWindowNote()->isVisible());
    QVERIFY(planner->MainWindowNote()->text().startsWith(QStringLiteral("No results from the main window yet")));

    QVERIFY(ShowActive(form));
    Calculate(form, QStringLiteral("6500"), QStringLiteral("20"), QStringLiteral("2.0"));
    QVERIFY(planner->MainWindowNote()->isHidden());
    QCOMPARE(planner->FlowNeeded()->Box()->text(), QStringLiteral("3.72"));
    QVERIFY(ShowActive(*planner));
    Type(planner->PumpPressure(), QStringLiteral("200"));
    // The user's own flow of 5 gph replaces the main window's.
    Type(planner->FlowNeeded(), QStringLiteral("5"));

    // Editing an input of the main window empties its results: the planner
    // keeps its figures and says they are not the main window's.
    QVERIFY(ShowActive(form));
    form.txtBoost->setFocus();
    QTest::keyClick(form.txtBoost, Qt::Key_End);
    // End then 5 turns the boost "20" into "205".
    QTest::keyClick(form.txtBoost, Qt::Key_5);
    QVERIFY(form.txtresult0->text().isEmpty());
    QVERIFY(!planner->MainWindowNote()->isHidden());
    QCOMPARE(planner->MainWindowNote()->text(),
             QStringLiteral("Not the main window's current results: press Calculate there."));
    QCOMPARE(planner->FlowNeeded()->Box()->text(), QStringLiteral("5"));
    // At 180 psi across, 3.5 gph flows 4.70, short of 5, and 4 gph flows 5.37: the pick is 4 gph.
    QCOMPARE(::Shown(planner, "oneAtOrAbove"), QStringLiteral("4 gph"));

    // A new Calculate brings the main window's figures back, 205 psi boost included.
    QTest::mouseClick(form.btnCalculate, Qt::LeftButton);
    QVERIFY(planner->MainWindowNote()->isHidden());
    QCOMPARE(planner->Boost()->Box()->text(), QStringLiteral("205"));
    // The main window's result without its " gph" ending.
    QCOMPARE(planner->FlowNeeded()->Box()->text(), form.txtresult0->text().chopped(4));
    QCOMPARE(::Shown(planner, "planMessage"),
             QStringLiteral("The pump cannot spray against this boost: it needs more than 205 psi."));
}

// Rows in metric units, with a line loss, check the conversions both ways.
void TestNozzlePlannerWindow::unitsConvertTheValuesShown_data()
{
    // Flow index 1 is L/h and 2 is mL/min; pressure index 1 is bar.
    QTest::addColumn<int>("flowUnit");
    QTest::addColumn<int>("pressureUnit");
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("pump");
    QTest::addColumn<QString>("lineLoss");
    QTest::addColumn<QString>("oneAtOrAbove");
    QTest::addColumn<QString>("differential");
    // 3.72 gph is 14.08 L/h; 200 psi 13.79 bar; 5 psi 0.345 bar; 2 gal 7.57 L.
    QTest::newRow("gph and psi to L/h and bar")
        << 1 << 1 << "14.08" << "13.79" << "0.345" << "11.36 L/h | 15.02 L/h | 106.7 % | 12.33 bar"
        << "12.07 bar = pump 13.79 bar − boost 1.38 bar − line loss 0.34 bar";
    QTest::newRow("gph and psi to mL/min and bar")
        << 2 << 1 << "234.7" << "13.79" << "0.345" << "189.3 mL/min | 250 mL/min | 106.7 % | 12.33 bar"
        << "12.07 bar = pump 13.79 bar − boost 1.38 bar − line loss 0.34 bar";
}

void TestNozzlePlannerWindow::unitsConvertTheValuesShown()
{
    QFETCH(int, flowUnit);
    QFETCH(int, pressureUnit);
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    Type(m_window->LineLoss(), QStringLiteral("5"));
    // 2 gal, so the tank box converts too.
    Type(m_window->TankSize(), QStringLiteral("2"));
    const QString before = PickRow(m_window.get(), "oneAtOrAbove");

    ChooseByKeys(m_window->FlowUnitChoice(), flowUnit);
    ChooseByKeys(m_window->PressureUnitChoice(), pressureUnit);
    // A conversion shows as many digits as the unit needs, not seven.
    QTEST(m_window->FlowNeeded()->Box()->text(), "flow");
    QTEST(m_window->PumpPressure()->Box()->text(), "pump");
    QTEST(m_window->LineLoss()->Box()->text(), "lineLoss");
    // 2 gal is 7.57 L.
    QCOMPARE(m_window->TankSize()->Box()->text(), QStringLiteral("7.57"));
    QCOMPARE(m_window->TankSize()->Unit(), QStringLiteral("L"));
    QTEST(PickRow(m_window.get(), "oneAtOrAbove"), "oneAtOrAbove");
    QTEST(Shown("differential"), "differential");
    // Behind the rounded texts the values stay exact: 2 gal, 200 psi.
    QVERIFY(qAbs(*m_window->TankSize()->Value() - 7.570823568) < 1e-9);
    // 200 psi × 0.0689476 = 13.78952 bar, held exactly behind the rounded 13.79.
    QVERIFY(qAbs(*m_window->PumpPressure()->Value() - 13.78952) < 1e-9);

    // Going back shows what the user typed.
    ChooseByKeys(m_window->FlowUnitChoice(), 0);
    ChooseByKeys(m_window->PressureUnitChoice(), 0);
    QCOMPARE(m_window->FlowNeeded()->Box()->text(), QStringLiteral("3.72"));
    QCOMPARE(m_window->PumpPressure()->Box()->text(), QStringLiteral("200"));
    QCOMPARE(m_window->LineLoss()->Box()->text(), QStringLiteral("5"));
    QCOMPARE(m_window->TankSize()->Box()->text(), QStringLiteral("2"));
    QCOMPARE(PickRow(m_window.get(), "oneAtOrAbove"), before);
}

void TestNozzlePlannerWindow::textTypedInAUnitComesBackAsTyped()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    ChooseByKeys(m_window->PressureUnitChoice(), 1);
    // Typed in bar; in psi this shows as 143.2, rounded to what psi needs.
    Type(m_window->PumpPressure(), QStringLiteral("9.876543"));
    ChooseByKeys(m_window->PressureUnitChoice(), 0);
    QCOMPARE(m_window->PumpPressure()->Box()->text(), QStringLiteral("143.2"));
    ChooseByKeys(m_window->PressureUnitChoice(), 1);
    // Back in bar, the typed text returns as it was typed.
    QCOMPARE(m_window->PumpPressure()->Box()->text(), QStringLiteral("9.876543"));

    // Index 1 is Fahrenheit: the default 60 °C charge shows as 140 °F and the ambient as 77 °F.
    ChooseByKeys(m_window->TemperatureUnitChoice(), 1);
    QCOMPARE(m_window->EvaporationCheck()->ChargeIn()->Box()->text(), QStringLiteral("140"));
    QCOMPARE(m_window->EvaporationCheck()->Ambient()->Box()->text(), QStringLiteral("77"));
}

void TestNozzlePlannerWindow::removeAndResetTheList()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    NozzleListEditor *nozzles = m_window->Nozzles();
    // Nothing is selected yet, so there is nothing to remove.
    QVERIFY(!nozzles->RemoveButton()->isEnabled());

    // Without the 3 gph size, the next one up is picked.
    const QModelIndexList three = nozzles->List()->model()->match(
        nozzles->List()->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("3 gph @ 100 psi"), 1, Qt::MatchExactly);
    QCOMPARE(three.size(), 1);
    nozzles->List()->setFocus();
    nozzles->List()->setCurrentIndex(three.front());
    QVERIFY(nozzles->RemoveButton()->isEnabled());
    PressAccessKey(m_window.get(), Qt::Key_R);
    // Alt+R removed one of the fifteen sizes.
    QCOMPARE(nozzles->List()->model()->rowCount(), 14);
    // Without 3 gph, 3.5 gph is the smallest size that reaches alone.
    QCOMPARE(Shown("oneAtOrAbove"), QStringLiteral("3.5 gph"));

    // Alt+D restores the default list of fifteen.
    PressAccessKey(m_window.get(), Qt::Key_D);
    QCOMPARE(nozzles->List()->model()->rowCount(), 15);
    QCOMPARE(Shown("oneAtOrAbove"), QStringLiteral("3 gph"));
}

void TestNozzlePlannerWindow::emptyListSaysToAddSizes()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    QAbstractItemView *list = m_window->Nozzles()->List();
    list->setFocus();
    list->selectAll();
    // Delete with every row selected empties the list.
    QTest::keyClick(list, Qt::Key_Delete);
    auto *empty = m_window->findChild<QLabel *>(QStringLiteral("emptyList"));
    QVERIFY(empty && empty->isVisible());
    QCOMPARE(PlainText(empty->text()), QStringLiteral("The list of nozzle sizes is empty: add the sizes you can buy."));
    QVERIFY(!m_window->findChild<QLabel *>(QStringLiteral("oneAtOrAbove"))->isVisible());
    // The rating needed does not depend on the list and still shows.
    QCOMPARE(Shown("ratingNeeded"), QStringLiteral("2.77 gph @ 100 psi"));
    const QString copied = m_window->Text();
    // The copied text says the same as the window.
    QVERIFY(copied.contains(QStringLiteral("Nozzle sizes: none\n")));
    QVERIFY(copied.contains(QStringLiteral("The list of nozzle sizes is empty: add the sizes you can buy.\n")));
}

void TestNozzlePlannerWindow::copyPutsThePlanOnTheClipboard()
{
    ScriptedToolkit toolkit;
    Form1 form(toolkit);
    NozzlePlannerWindow *planner = OpenAfterWorkedExample(form);
    QVERIFY(planner);
    Type(planner->PumpPressure(), QStringLiteral("200"));
    QGuiApplication::clipboard()->clear();
    PressAccessKey(planner, Qt::Key_C);

    const QString text = QGuiApplication::clipboard()->text();
    for (const char *expected :
         {"Nozzle Planner\n", "Engine (from the main window): 6500 RPM, 20 psi boost, 2.0 L, 460 CFM\n",
          "Flow needed: 3.72 gph\n", "Pump pressure: 200 psi\n", "Flow = rating × √(ΔP / 100 psi)",
          "One nozzle, at or above: 3 gph flows 4.02 gph, 108.2 % of the flow needed; it delivers the flow "
          "needed with the pump at 173.8 psi\n",
          "Two nozzles, below: 1.25 + 1.5 gph flows", "Share of the fuel flow: 12.2 %", "Nozzle sizes: 0.5 gph @ 100 psi, ",
          "Charge temperature: 60 °C", "About 7 % of the water reaches the port as liquid.",
          "Flow needed, 3.72 gph: charge after injection 36.9 °C, mass evaporated 95.9 %, water evaporated 92.7 %\n",
          "⚠ Over the full-evaporation limit: the 3 gph pick flows 4.02 gph"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // Plain blanks, as any program reads them.
    QVERIFY(!text.contains(QChar(0x00a0)));
    QVERIFY(!text.contains(QChar(0x2060)));
}

void TestNozzlePlannerWindow::settingsRoundTripThroughTheirFile()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    Type(m_window->PumpPressure(), QStringLiteral("180"));
    Type(m_window->LineLoss(), QStringLiteral("5"));
    Type(m_window->Afr(), QStringLiteral("12.5"));
    Type(m_window->TankSize(), QStringLiteral("2"));
    Type(m_window->EvaporationCheck()->Humidity(), QStringLiteral("80"));
    Type(m_window->EvaporationCheck()->Methanol(), QStringLiteral("30"));
    NozzleListEditor *nozzles = m_window->Nozzles();
    // Removes the first size, 0.5 gph, so the saved list starts at 0.75.
    nozzles->List()->setCurrentIndex(nozzles->List()->model()->index(0, 0));
    QTest::mouseClick(nozzles->RemoveButton(), Qt::LeftButton);
    Type(nozzles->NewSize(), QStringLiteral("9"));
    QTest::mouseClick(nozzles->AddButton(), Qt::LeftButton);
    // Bar is chosen after the values are typed, so they are saved in psi and come back converted.
    ChooseByKeys(m_window->PressureUnitChoice(), 1);
    // A box left unfinished keeps the value it last held.
    Type(m_window->Afr(), QStringLiteral("12.5x"));
    // The list as it stands, to compare with what the next window reads.
    const std::vector<double> ratings = nozzles->RatingsGph();
    // Destroying the window before making the next one means the next one reads what this one
    // saved.
    m_window.reset();

    m_window = MakeWindow();
    QCOMPARE(m_window->PressureUnitChoice()->currentText(), QStringLiteral("bar"));
    // 180 psi × 0.0689476 = 12.410568 bar and 5 psi = 0.344738 bar: after reopening they show
    // every digit, not the rounded form a live conversion shows.
    QCOMPARE(m_window->PumpPressure()->Box()->text(), QStringLiteral("12.410568"));
    QCOMPARE(m_window->LineLoss()->Box()->text(), QStringLiteral("0.344738"));
    QCOMPARE(m_window->Afr()->Box()->text(), QStringLiteral("12.5"));
    QCOMPARE(m_window->TankSize()->Box()->text(), QStringLiteral("2"));
    QCOMPARE(m_window->EvaporationCheck()->Humidity()->Box()->text(), QStringLiteral("80"));
    QCOMPARE(m_window->EvaporationCheck()->Methanol()->Box()->text(), QStringLiteral("30"));
    QCOMPARE(m_window->Nozzles()->RatingsGph(), ratings);
    QCOMPARE(ratings.front(), 0.75);
    QVERIFY(std::ranges::find(ratings, 9.0) != ratings.end());
    // Only the file the window was given was written.
    QVERIFY(!QFile::exists(QSettings().fileName()));
}

void TestNozzlePlannerWindow::evaporationAcceptanceExample()
{
    ScriptedToolkit toolkit;
    Form1 form(toolkit);
    NozzlePlannerWindow *planner = OpenAfterWorkedExample(form);
    QVERIFY(planner);
    const auto shown = [&](const char *name) { return ::Shown(planner, name); };
    QCOMPARE(shown("evaporationSentences"),
             QStringLiteral("About 7 % of the water reaches the port as liquid. "
                            "Up to 3.50 gph of this mix evaporates fully."));
    QCOMPARE(shown("chargeOut"), QStringLiteral("36.9 °C"));
    QCOMPARE(shown("evaporated"), QStringLiteral("95.9 %"));
    QCOMPARE(shown("waterEvaporated"), QStringLiteral("92.7 %"));
    QCOMPARE(shown("limit"), QStringLiteral("3.50 gph"));
    // No pump pressure yet, so there are no picks to warn about.
    QVERIFY(planner->Warnings()->isHidden());

    // The flow the picks really deliver, 4.02 gph, is over the limit: a
    // warning every tab shows.
    Type(planner->PumpPressure(), QStringLiteral("200"));
    QCOMPARE(shown("oneAtOrAboveCheckName"), QStringLiteral("One nozzle, 3 gph"));
    QCOMPARE(shown("oneAtOrAboveCheckFlow"), QStringLiteral("4.02 gph"));
    QCOMPARE(shown("oneAtOrAboveCheckChargeOut"), QStringLiteral("36.8 °C"));
    QCOMPARE(shown("oneAtOrAboveCheckEvaporated"), QStringLiteral("90.9 %"));
    QVERIFY(planner->Warnings()->isVisible());
    QCOMPARE(PlainText(planner->Warnings()->text()),
             QStringLiteral("⚠ Over the full-evaporation limit: the 3 gph pick flows 4.02 gph and the 1.5 + 1.5 gph "
                            "pick flows 4.02 gph, more than the 3.50 gph of this mix that evaporates fully."));
    // Picks below the limit, no warning.
    Type(planner->FlowNeeded(), QStringLiteral("3"));
    QVERIFY(planner->Warnings()->isHidden());

    Type(planner->FlowNeeded(), QStringLiteral("3.72"));
    const PlotData &plot = planner->EvaporationCheck()->Plot()->Data();
    // The flow box holds the Nozzle result as shown, 3.72.
    QCOMPARE(plot.XMax, 7.44);
    QCOMPARE(plot.Markers.size(), std::size_t(2));
    // The first marker is the flow needed and the second the limit.
    QCOMPARE(plot.Markers[0].Value, 3.72);
    QVERIFY(qAbs(plot.Markers[1].Value - 3.50) < 0.005);
    // Everything evaporates at small flows; less than all at twice the flow.
    QCOMPARE(plot.Curves.front().Points.front().y(), 100.0);
    QVERIFY(plot.Curves.front().Points.back().y() < 90);
}

// The share of water left liquid is rounded: 44.86 % is "About 45 %".
void TestNozzlePlannerWindow::liquidShareIsRounded()
{
    m_window = MakeWindow();
    m_window->FollowMainWindow(WorkedExample);
    // 5.43 gph leaves 44.86 % of the water liquid.
    Type(m_window->FlowNeeded(), QStringLiteral("5.43"));
    QVERIFY2(Shown("evaporationSentences").startsWith(QStringLiteral("About 45 % of the water reaches the port as liquid.")),
             qPrintable(Shown("evaporationSentences")));
}

void TestNozzlePlannerWindow::evaporationSaysWhatItCannotCheck_data()
{
    QTest::addColumn<bool>("fromMainWindow");
    QTest::addColumn<QString>("chargeIn");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("no CFM without a Calculate") << false << "60"
                                                << "The check needs the main window's CFM: press Calculate there.";
    QTest::newRow("charge would freeze") << true << "1"
                                         << "The charge would fall below freezing, which this check does not model.";
}

void TestNozzlePlannerWindow::evaporationSaysWhatItCannotCheck()
{
    QFETCH(bool, fromMainWindow);
    QFETCH(QString, chargeIn);
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    // Without FollowMainWindow the window has no CFM.
    if (fromMainWindow)
        m_window->FollowMainWindow(WorkedExample);
    Type(m_window->FlowNeeded(), QStringLiteral("3.72"));
    // Typed here because, without the main window, nothing fills these boxes.
    Type(m_window->Boost(), QStringLiteral("20"));
    Type(m_window->EvaporationCheck()->ChargeIn(), chargeIn);
    QTEST(Shown("evaporationSentences"), "sentence");
    // When the check cannot run, it shows neither its figures nor its plot.
    QVERIFY(!m_window->findChild<QLabel *>(QStringLiteral("chargeOut"))->isVisible());
    QVERIFY(m_window->EvaporationCheck()->Plot()->IsEmpty());
}

void TestNozzlePlannerWindow::flowPlotRunsPastTheBoostForThePicks()
{
    m_window = MakeWindow();
    m_window->FollowMainWindow(WorkedExample);
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    const PlotData &plot = m_window->Plan()->Plot()->Data();
    // 25 is 1.25 × the 20 psi boost; −5 psi later gives a minimum of 1.25 × −5 = −6.25, and 2 psi
    // gets 5 rather than 2.5.
    QCOMPARE(plot.XMax, 25.0);
    QCOMPARE(plot.XTitle, QStringLiteral("Boost (psi)"));
    QCOMPARE(plot.YTitle, QStringLiteral("Flow at the nozzle (gph)"));
    QCOMPARE(plot.Curves.size(), std::size_t(2));
    QCOMPARE(plot.Curves[0].Name, QStringLiteral("One nozzle: 3 gph"));
    QCOMPARE(plot.Curves[1].Name, QStringLiteral("Two nozzles: 1.5 + 1.5 gph"));
    // 3 gph rated flows 3 × √2 with 200 psi across it, and falls as boost rises.
    QVERIFY(qAbs(plot.Curves[0].Points.front().y() - 3 * std::sqrt(2.0)) < 1e-12);
    QVERIFY(plot.Curves[0].Points.back().y() < plot.Curves[0].Points.front().y());
    // The first marker is the flow needed.
    QCOMPARE(plot.Markers[0].Value, 3.72);

    // Small boosts still get a few psi of plot.
    Type(m_window->Boost(), QStringLiteral("2"));
    QCOMPARE(m_window->Plan()->Plot()->Data().XMax, 5.0);

    // A vacuum stays in sight, and reads as one.
    Type(m_window->Boost(), QStringLiteral("-5"));
    QCOMPARE(m_window->Plan()->Plot()->Data().XMin, -6.25);
    // The second marker is the boost.
    QCOMPARE(m_window->Plan()->Plot()->Data().Markers[1].Value, -5.0);
    // A vacuum adds to the pressure across: 200 + 5 − 0 = 205 psi.
    QCOMPARE(Shown("differential"), QStringLiteral("205 psi = pump 200 psi + vacuum 5 psi − line loss 0 psi"));
    QCOMPARE(Shown("fuelShare"), QStringLiteral("12.2 % of 30.60 gph of gasoline: inside the usual 10–25 % band."));
}

// At a laptop's width the Evaporation tab's grid keeps to what it needs and
// the plot beside it gets the room, not a narrow strip.
void TestNozzlePlannerWindow::evaporationPlotUsesTheRoomBesideIt()
{
    m_window = MakeWindow();
    m_window->resize(1260, 690);
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    m_window->Tabs()->setCurrentWidget(m_window->EvaporationCheck());
    QApplication::processEvents();
    const QWidget *plot = m_window->EvaporationCheck()->Plot();
    // A third of the window's width is the least that counts as room, not a strip.
    QVERIFY2(plot->width() >= m_window->width() / 3, qPrintable(QString::number(plot->width())));
}

// A dark theme sets light text on dark boxes and leaves the placeholder
// colour as it was: "none" and "the plan's pick" must still read, before
// the window opens and after the theme changes under it.
void TestNozzlePlannerWindow::placeholdersReadUnderADarkPalette()
{
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([before] { QApplication::setPalette(before); });
    const auto darken = [] {
        QPalette dark(QColor(53, 53, 53));
        dark.setColor(QPalette::Base, QColor(25, 25, 25));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        // Black at half opacity: unreadable on a dark base unless the window sets its own
        // placeholder colour.
        dark.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
        QApplication::setPalette(dark);
    };
    const auto readable = [this] {
        int boxes = 0;
        for (const QLineEdit *box : m_window->findChildren<QLineEdit *>()) {
            if (box->placeholderText().isEmpty())
                continue;
            ++boxes;
            const QPalette palette = box->palette();
            const QColor base = palette.color(QPalette::Base);
            QColor shown = palette.color(QPalette::PlaceholderText);
            const double alpha = shown.alphaF();
            // The placeholder is blended over the base by its alpha to get the colour actually
            // seen, and that is what the contrast is measured on.
            shown = QColor::fromRgbF(static_cast<float>(base.redF() * (1 - alpha) + shown.redF() * alpha),
                                     static_cast<float>(base.greenF() * (1 - alpha) + shown.greenF() * alpha),
                                     static_cast<float>(base.blueF() * (1 - alpha) + shown.blueF() * alpha));
            if (ContrastRatio(shown, base) < ReadableContrast)
                return false;
        }
        // At least two boxes with placeholders must have been checked, so an empty search does not
        // pass.
        return boxes >= 2;
    };
    // Dark before the window is built, then dark applied after a window was built under the usual
    // palette.
    darken();
    m_window = MakeWindow();
    QVERIFY(readable());
    QApplication::setPalette(before);
    m_window = MakeWindow();
    darken();
    QVERIFY(readable());
}

// Keys are unique among what can show at once: the shared panel, the tabs,
// the buttons and one tab's own page (a page hidden behind another tab
// takes no keys).
void TestNozzlePlannerWindow::accessKeysAreUnique()
{
    m_window = MakeWindow();
    // The index of the tab page that holds the widget, or −1 for widgets outside the tabs, which
    // show with every tab.
    const auto pageOf = [this](const QWidget *widget) -> int {
        for (; widget; widget = widget->parentWidget())
            if (const int tab = m_window->Tabs()->indexOf(const_cast<QWidget *>(widget)); tab >= 0)
                return tab;
        return -1;
    };
    int keys = 0;
    for (int shown = 0; shown < m_window->Tabs()->count(); ++shown) {
        QStringList texts;
        for (const QLabel *label : m_window->findChildren<QLabel *>())
            if (label->buddy() && (pageOf(label) < 0 || pageOf(label) == shown))
                texts << label->text();
        for (const QAbstractButton *button : m_window->findChildren<QAbstractButton *>())
            if (pageOf(button) < 0 || pageOf(button) == shown)
                texts << button->text();
        for (const QGroupBox *group : m_window->findChildren<QGroupBox *>())
            if (pageOf(group) < 0 || pageOf(group) == shown)
                texts << group->title();
        // The tab titles show with every tab.
        for (int tab = 0; tab < m_window->Tabs()->count(); ++tab)
            texts << m_window->Tabs()->tabText(tab);
        QHash<QChar, QString> owners;
        for (const QString &text : texts) {
            // The key is the letter after the first '&'; a text with none, or ending in '&', has
            // no key.
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (amp < 0 || amp + 1 >= text.size())
                continue;
            // Keys are not case-sensitive, so they are compared in lower case.
            const QChar key = text.at(amp + 1).toLower();
            QVERIFY2(!owners.contains(key), qPrintable(owners.value(key) + QStringLiteral(" and ") + text));
            owners.insert(key, text);
        }
        keys = std::max(keys, static_cast<int>(owners.size()));
    }
    // The busiest tab holds at least 20 keys, so the check cannot pass on an empty window.
    QVERIFY(keys >= 20);
}

void TestNozzlePlannerWindow::everyCaptionsAccessKeyFocusesItsBox()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    QSet<QString> tried;
    // The controller's rows show by its kind: each kind in turn.
    QComboBox *kind = m_window->Pull()->Kit()->Kind();
    // The controller's rows shown depend on its kind, so each kind is tried in turn.
    for (int shownKind = 0; shownKind < kind->count(); ++shownKind) {
        kind->setCurrentIndex(shownKind);
        for (const QLabel *label : m_window->findChildren<QLabel *>()) {
            const qsizetype amp = label->text().indexOf(QLatin1Char('&'));
            if (!label->buddy() || amp < 0)
                continue;
            // A caption on another tab acts once its tab shows.
            for (QWidget *page = label->buddy(); page; page = page->parentWidget())
                if (m_window->Tabs()->indexOf(page) >= 0)
                    m_window->Tabs()->setCurrentWidget(page);
            if (!label->isVisible())
                continue;
            tried.insert(label->text());
            // Focus starts on the Copy button, so landing on the buddy is a change the key made.
            m_window->CopyButton()->setFocus();
            // The key is the letter after '&', upper-cased to make a key code.
            const auto key = Qt::Key(QKeySequence(label->text().at(amp + 1).toUpper())[0].key());
            PressAccessKey(m_window.get(), key);
            QVERIFY2(QApplication::focusWidget() == label->buddy(), qPrintable(label->text()));
            QVERIFY2(qobject_cast<QLineEdit *>(label->buddy()) || qobject_cast<QComboBox *>(label->buddy())
                         || qobject_cast<QAbstractItemView *>(label->buddy()),
                     qPrintable(label->text()));
        }
    }
    // 23 distinct captions were tried across every kind and tab.
    QCOMPARE(tried.size(), 15 + 8);
    // The tabs' own keys.
    PressAccessKey(m_window.get(), Qt::Key_V);
    QCOMPARE(m_window->Tabs()->currentWidget(), m_window->EvaporationCheck());
    PressAccessKey(m_window.get(), Qt::Key_N);
    QCOMPARE(m_window->Tabs()->currentWidget(), m_window->Plan());
}

// A value that grows after a change (another unit, a tank entered) must fit
// at once, not after something else forces a new layout; and every figure
// keeps its unit on its own line.
void TestNozzlePlannerWindow::answersFitTheirTextAtOnce()
{
    m_window = MakeWindow();
    m_window->resize(900, 700);
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    Type(m_window->PumpPressure(), "200");
    const auto checkEveryLabel = [&](const QString &after) {
        // The check runs right after the change without waiting for anything else to relayout.
        QCoreApplication::processEvents();
        for (const QLabel *label : m_window->Plan()->findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            // A word-wrapped label needs its height for its width; any other label needs its full
            // size hint, width included.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            QVERIFY2(label->height() >= needed && (label->wordWrap() || label->width() >= label->sizeHint().width()),
                     qPrintable(QStringLiteral("after %1: \"%2\" has %3x%4 px")
                                    .arg(after, PlainText(label->text()))
                                    .arg(label->width())
                                    .arg(label->height())));
        }
    };
    for (int unit = 0; unit < m_window->FlowUnitChoice()->count(); ++unit) {
        ChooseByKeys(m_window->FlowUnitChoice(), unit);
        checkEveryLabel(m_window->FlowUnitChoice()->currentText());
    }
    Type(m_window->TankSize(), QStringLiteral("2"));
    checkEveryLabel(QStringLiteral("a tank size"));
    // The last unit chosen, mL/min, is what the fuel share shows.
    QVERIFY(Shown("fuelShare").contains(QStringLiteral("mL/min")));
    // The figures join their units with no-break spaces, and "mL/min" does
    // not break after its slash.
    const QString fuelShare = m_window->findChild<QLabel *>(QStringLiteral("fuelShare"))->text();
    // A no-break space before "mL/" and a word joiner after the slash.
    QVERIFY(fuelShare.contains(QString(QChar(0x00a0)) + QStringLiteral("mL/") + QChar(0x2060) + QStringLiteral("min")));
}

void TestNozzlePlannerWindow::tabGoesThroughTheInputsInReadingOrder()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    NozzleListEditor *nozzles = m_window->Nozzles();
    QWidget *tabBar = m_window->Tabs()->findChild<QTabBar *>();
    // The list ends where it began, so the order wraps around from the last button to the first
    // box.
    const QList<QWidget *> expected{
        m_window->FlowNeeded()->Box(), m_window->Boost()->Box(), m_window->PumpPressure()->Box(),
        m_window->LineLoss()->Box(), m_window->FlowUnitChoice(), m_window->PressureUnitChoice(),
        m_window->TemperatureUnitChoice(), tabBar, m_window->Afr()->Box(), m_window->TankSize()->Box(),
        nozzles->List(), nozzles->NewSize()->Box(), nozzles->NewSizeUnit(), nozzles->RemoveButton(),
        nozzles->ResetButton(),
        m_window->Plan()->ExplanationButton(), m_window->Setups()->Button(), m_window->CopyButton(),
        m_window->PrintButton(),
        m_window->ExportPdfButton(), m_window->FlowNeeded()->Box()};
    m_window->FlowNeeded()->Box()->setFocus();
    QList<QWidget *> visited{QApplication::focusWidget()};
    // One Tab fewer than the list's length: the start is already in the list.
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, expected);
}

// Scrolling the window past a units choice must not change the units.
void TestNozzlePlannerWindow::wheelChangesAUnitOnlyWhenItsChoiceHasTheFocus()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    QComboBox *choice = m_window->FlowUnitChoice();
    const auto wheel = [&] {
        const QPointF at = QPointF(choice->rect().center());
        // −120 is one notch of the wheel towards the next item.
        QWheelEvent event(at, choice->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(choice, &event);
    };
    m_window->PumpPressure()->Box()->setFocus();
    wheel();
    // With the focus elsewhere the wheel leaves the unit alone, and the shown flow with it.
    QCOMPARE(choice->currentIndex(), 0);
    QCOMPARE(m_window->FlowNeeded()->Box()->text(), QStringLiteral("3.72"));
    QCOMPARE(QApplication::focusWidget(), m_window->PumpPressure()->Box());

    choice->setFocus();
    wheel();
    // With the focus on the choice, one notch moves it to the next unit.
    QCOMPARE(choice->currentIndex(), 1);
}

// A pump of 1e308 psi gives flows of 1e152 gph: every figure stays short,
// and so does the window.
void TestNozzlePlannerWindow::hugeValuesStayShort()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    Type(m_window->PumpPressure(), QStringLiteral("1e308"));
    // √(1e308 / 100) is 1e153: the smallest size flows 5e152 gph, 1.344e154 % of 3.72 gph,
    // and its whole row is in four significant digits.
    QCOMPARE(Shown("ratingNeeded"), QStringLiteral("3.72E-153 gph @ 100 psi"));
    // The pump for the need with 0.5 gph is 20 + 100 × (3.72 / 0.5)² = 5555 psi, an ordinary
    // figure beside the huge ones.
    QCOMPARE(PickRow(m_window.get(), "oneAtOrAbove"), QStringLiteral("0.5 gph | 5E+152 gph | 1.344E+154 % | 5555 psi"));
    for (const QLabel *label : m_window->findChildren<QLabel *>())
        QVERIFY2(label->wordWrap() || label->text().size() < 80, qPrintable(label->text()));
    QVERIFY(m_window->minimumSizeHint().width() < 700);
    Type(m_window->PumpPressure(), QStringLiteral("1e30"));
    // The window stays narrow at an ordinary large value as well as the extreme one.
    QVERIFY(m_window->minimumSizeHint().width() < 700);
}

void TestNozzlePlannerWindow::exportPdfWritesTheWholePlan()
{
    const QString pdf = m_dir.filePath(QStringLiteral("plan.pdf"));
    // The scripted dialogs answer the save dialog with this path.
    m_window = MakeWindow(std::make_unique<ScriptedPlannerDialogs>(pdf));
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    // Alt+X exports.
    PressAccessKey(m_window.get(), Qt::Key_X);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The file begins with the PDF header.
    QVERIFY(written.startsWith("%PDF"));
    // Text and both plots, as pictures.
    QVERIFY2(written.count("/Subtype /Image") >= 2, qPrintable(QString::number(written.size())));
    // Said in the status area, not in a banner that pushes the tabs down.
    QCOMPARE(m_window->StatusArea()->currentMessage(),
             QStringLiteral("Saved the plan to %1.").arg(QDir::toNativeSeparators(pdf)));
    QVERIFY(m_window->findChild<QLabel *>(QStringLiteral("printNote"))->isHidden());
    QVERIFY(!QApplication::activeModalWidget());

    // A file that cannot be written is said so in the window.
    m_window = MakeWindow(std::make_unique<ScriptedPlannerDialogs>(m_dir.filePath(QStringLiteral("missing/plan.pdf"))));
    QVERIFY(ShowActive(*m_window));
    QTest::mouseClick(m_window->ExportPdfButton(), Qt::LeftButton);
    QVERIFY2(Shown("printNote").startsWith(QStringLiteral("The plan could not be saved to ")), qPrintable(Shown("printNote")));
}

void TestNozzlePlannerWindow::windowRemembersItsSizePlaceAndTab()
{
    m_window = MakeWindow();
    // Placed before showing, so it is the geometry the window saves.
    m_window->setGeometry(40, 50, 900, 600);
    QVERIFY(ShowActive(*m_window));
    m_window->Tabs()->setCurrentWidget(m_window->EvaporationCheck());
    const QRect shown = m_window->geometry();
    m_window->close();
    // Closing, then destroying, before the next window reads the same file.
    m_window.reset();

    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    QCOMPARE(m_window->geometry(), shown);
    QCOMPARE(m_window->Tabs()->currentWidget(), m_window->EvaporationCheck());
}

// On a 1366 × 768 laptop screen, at 96 dpi, each tab shows all of itself at
// the planner's own size; in a small window the answers come first, with
// nothing to scroll sideways.
void TestNozzlePlannerWindow::tabsFitALaptopScreen()
{
    ScriptedToolkit toolkit;
    Form1 form(toolkit);
    NozzlePlannerWindow *planner = OpenAfterWorkedExample(form);
    QVERIFY(planner);
    Type(planner->PumpPressure(), QStringLiteral("200"));
    // The screen less 16 px of width and 48 of height for what surrounds the window.
    const QSize laptop = QSize(1366, 768) - QSize(16, 48);
    QVERIFY2(planner->width() <= laptop.width() && planner->height() <= laptop.height(),
             qPrintable(QStringLiteral("%1x%2").arg(planner->width()).arg(planner->height())));
    // Shrinks to at most 1260 × 690, the size the tabs must fit without scrolling.
    planner->resize(planner->size().boundedTo(QSize(1260, 690)));
    for (int tab = 0; tab < planner->Tabs()->count(); ++tab) {
        planner->Tabs()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        // Each tab's page has a scroll area; neither scroll bar may show.
        const auto *scroll = planner->Tabs()->currentWidget()->findChild<QScrollArea *>();
        QVERIFY2(!scroll->verticalScrollBar()->isVisible() && !scroll->horizontalScrollBar()->isVisible(),
                 qPrintable(planner->Tabs()->tabText(tab)));
    }

    planner->Tabs()->setCurrentIndex(0);
    // A small window: scrolling down is allowed, sideways is not.
    planner->resize(640, 360);
    QCoreApplication::processEvents();
    const auto *scroll = planner->Plan()->findChild<QScrollArea *>();
    // The layout settles through the event loop, so the check waits.
    QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());
    for (const char *answer : {"ratingNeeded", "oneAtOrAbove", "twoAtOrAbove"}) {
        const auto *label = planner->findChild<QLabel *>(QLatin1String(answer));
        // Each answer's rectangle, in the viewport's coordinates, must lie inside what the
        // viewport shows.
        const QRect where(label->mapTo(scroll->viewport(), QPoint(0, 0)), label->size());
        QVERIFY2(scroll->viewport()->rect().contains(where), answer);
    }
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(TestNozzlePlannerWindow)
#include "tst_nozzle_planner_window.moc"
