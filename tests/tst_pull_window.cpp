#include "gui_helpers.h"
#include "planner_helpers.h"
#include "scripted_planner_dialogs.h"
#include "scripted_toolkit.h"
#include "ui/form1.h"
#include "ui/planner/shared/line_plot.h"
#include "ui/planner/main_window_results.h"
#include "ui/planner/nozzle_planner_window.h"
#include "ui/planner/pull/number_cell_delegate.h"
#include "ui/planner/shared/number_field.h"
#include "ui/planner/pull/pull_controller_panel.h"
#include "ui/planner/pull/pull_rows_model.h"
#include "ui/planner/pull/pull_section.h"
#include "ui/planner/pull/pull_strip.h"
#include "ui/planner/pull/pull_table.h"
#include "ui/planner/pull/pull_table_panel.h"
#include "ui/planner/shared/ratings_field.h"

#include <QtTest>
#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The 6500 rpm / 20 psi / 2.0 L engine as the main window shows it.
const MainWindowResults WorkedEngine{3.72f, 20, 460, QStringLiteral("6500"), QStringLiteral("2.0"), 6500, 2};
// The pull of the worked example, as a spreadsheet copies it.
const QString WorkedRows = QStringLiteral("2500\t0\n3000\t5\n3500\t12\n4000\t20\n5000\t20\n6000\t20\n6500\t20\n");

} // namespace

// The Pull check tab driven as a user drives it: keys, the clipboard, the
// Open Log dialog answered from a script, and the logs of tests/data/logs.
class TestPullWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void workedExampleFromTheMainWindow();
    void barAndLitresWithALineLoss();
    void germanNumbers();
    void pasteRows_data();
    void pasteRows();
    void pasteReplacesTheRowsSelected();
    void keysEditTheTable();
    void undoPutsTheTableBack();
    void messagesDescribeTheTableAsItIs();
    void cellsRefuseWhatNoEngineGives_data();
    void cellsRefuseWhatNoEngineGives();
    void pasteOverEveryRowEndsTheLog();
    void plotIsInRpmOrderWithEveryRowThatMatters();
    void cancelledReadNeverFillsTheTable();
    void refusedLogOffersItsOwnColumns();
    void unitChosenReadsTheLogAgain();
    void openLogSaysWhatWasRead_data();
    void openLogSaysWhatWasRead();
    void droppedFileIsRead();
    void anotherColumnReadsTheLogAgain();
    void typingFindsTheExactNameFirst();
    void logThatCannotBeReadKeepsTheTable_data();
    void logThatCannotBeReadKeepsTheTable();
    void logWithTimePlotsAgainstTime();
    void timePlotBreaksWhereSamplesWereSkipped_data();
    void timePlotBreaksWhereSamplesWereSkipped();
    void beforeIsDrawnAgainstTimeToo_data();
    void beforeIsDrawnAgainstTimeToo();
    void pullsOfADriveAreTheTools();
    void longLogIsCheckedOffTheWindowsThread();
    void windowAndToolReadEveryFixtureAlike_data();
    void windowAndToolReadEveryFixtureAlike();
    void twoStageNeedsItsSecondGroup();
    void noPickToStartFromSaysSo();
    void suggestSaysWhyThereIsNone();
    void everyInputStaysInSight();
    void absurdNozzlesGetNoPercentage();
    void rowsAboveTheFuelBandAreMarked();
    void dotsNeverHideTheLineTheyMark();
    void narrowCellsKeepTheMagnitude();
    void hugeEngineKeepsNumbersBounded();
    void suggestionGoesWithWhatItWasFor_data();
    void suggestionGoesWithWhatItWasFor();
    void pullAndControllerAreRemembered();
    void storedLogIsReadAgain();
    void editedLongLogIsNotReadAgain_data();
    void editedLongLogIsNotReadAgain();
    void storedPullOutOfRangeFallsBack_data();
    void storedPullOutOfRangeFallsBack();
    void copyIncludesThePullCheck();

private:
    // A planner on the test's settings file, shown, following the worked
    // engine with a 200 psi pump, its Pull tab open.
    NozzlePlannerWindow *OpenPull();
    std::unique_ptr<NozzlePlannerWindow> MakeWindow() const;
    PullSection *Pull() const { return m_window->Pull(); }
    PullTablePanel *Table() const { return Pull()->Table(); }
    PullControllerPanel *Kit() const { return Pull()->Kit(); }
    QString Cell(int row, int column) const;
    QString Shown(const char *name) const { return ::Shown(m_window.get(), name); }
    void Paste(const QString &text);
    void OpenLog(const QString &file);
    static void TypeOver(QLineEdit *box, const QString &text);
    static void TypeIntoCell(QWidget *table, const QString &text);
    static QString Fixture(const QString &name);
    // A log of a pull at full boost written to the test's folder: a row at
    // each time given, from 3,000 rpm up by 250.
    QString LogAt(const QString &name, const QStringList &times) const;

    QTemporaryDir m_dir;
    QString m_settingsFile;
    int m_testNumber = 0;
    ScriptedPlannerDialogs *m_dialogs = nullptr;
    std::unique_ptr<NozzlePlannerWindow> m_window;
    QString m_keptFor; // the data-driven test whose rows share one window
};

void TestPullWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Ravenmoor"));
    QCoreApplication::setApplicationName(QStringLiteral("Viveririr"));
}

void TestPullWindow::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_settingsFile = m_dir.filePath(QStringLiteral("planner-%1.ini").arg(++m_testNumber));
    QFile::remove(QSettings().fileName());
    // A window kept for the rows of one test goes before another's.
    if (m_keptFor != QLatin1String(QTest::currentTestFunction())) {
        m_window.reset();
        m_keptFor.clear();
    }
}

void TestPullWindow::cleanup()
{
    if (m_keptFor != QLatin1String(QTest::currentTestFunction()) || QTest::currentTestFailed())
        m_window.reset();
}

QString TestPullWindow::Fixture(const QString &name)
{
    return QStringLiteral(VIVERIRIR_LOG_FIXTURES "/") + name;
}

std::unique_ptr<NozzlePlannerWindow> TestPullWindow::MakeWindow() const
{
    auto dialogs = std::make_unique<ScriptedPlannerDialogs>();
    auto *script = dialogs.get();
    auto window = std::make_unique<NozzlePlannerWindow>(
        std::make_unique<QSettings>(m_settingsFile, QSettings::IniFormat), nullptr, std::move(dialogs));
    const_cast<TestPullWindow *>(this)->m_dialogs = script;
    return window;
}

NozzlePlannerWindow *TestPullWindow::OpenPull()
{
    m_window = MakeWindow();
    if (!ShowActive(*m_window))
        return nullptr;
    m_window->FollowMainWindow(WorkedEngine);
    Retype(m_window->PumpPressure(), QStringLiteral("200"));
    PressAccessKey(m_window.get(), Qt::Key_K);
    return m_window->Tabs()->currentWidget() == Pull() ? m_window.get() : nullptr;
}

QString TestPullWindow::Cell(int row, int column) const
{
    const QAbstractItemModel *model = Table()->Model();
    return PlainText(model->data(model->index(row, column)).toString());
}

void TestPullWindow::Paste(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    PullTable *table = Table()->Table();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
}

void TestPullWindow::OpenLog(const QString &file)
{
    m_dialogs->logAnswers << file;
    PressAccessKey(m_window.get(), Qt::Key_G);
    QVERIFY(QTest::qWaitFor([this] { return !Table()->IsReading(); }));
}

// The worked example, from the main window's Calculate to the suggested
// progressive points: a switch at 5 psi over-sprays at low RPM, and even the
// best ramp gives 162.5 % at 4,000 rpm, where full boost comes early.
void TestPullWindow::workedExampleFromTheMainWindow()
{
    ScriptedToolkit toolkit;
    Form1 form(toolkit);
    QVERIFY(ShowActive(form));
    for (const auto &[box, text] : {std::pair{form.txtRPM, "6500"}, {form.txtBoost, "20"}, {form.txtLiters, "2.0"}})
        Type(box, QString::fromLatin1(text));
    PressAccessKey(&form, Qt::Key_C);
    PressAccessKey(&form, Qt::Key_N);
    auto *planner = form.findChild<NozzlePlannerWindow *>();
    QVERIFY(planner && QTest::qWaitForWindowExposed(planner));
    QVERIFY(ShowActive(*planner));
    Retype(planner->PumpPressure(), QStringLiteral("200"));
    PressAccessKey(planner, Qt::Key_K);
    PullSection *pull = planner->Pull();
    QCOMPARE(planner->Tabs()->currentWidget(), pull);
    PullControllerPanel *kit = pull->Kit();
    // The plan's one-nozzle pick at or above the need, and a switch at 5 psi.
    QCOMPARE(kit->Installed()->Box()->text(), QStringLiteral("3"));
    QCOMPARE(kit->Kind()->currentText(), QStringLiteral("Boost switch"));
    QCOMPARE(kit->SwitchOn()->Box()->text(), QStringLiteral("5"));
    // The typical pull, labelled as assumed: 2,000 to 6,500 rpm every 250.
    const auto *model = pull->Table()->Model();
    QCOMPARE(model->rowCount(), 19);
    QVERIFY(::Shown(planner, "pullSource").startsWith(QStringLiteral("Assumed: a typical pull to 6,500 rpm")));

    QGuiApplication::clipboard()->setText(WorkedRows);
    pull->Table()->Table()->setFocus();
    QTest::keyClick(pull->Table()->Table(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(model->rowCount(), 7);
    QCOMPARE(::Shown(planner, "pullSource"), QStringLiteral("7 rows pasted: RPM and boost in psi."));
    const auto cells = [&](int column) {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << PlainText(model->data(model->index(row, column)).toString());
        return texts.join(QLatin1Char(' '));
    };
    QCOMPARE(cells(PullRowsModel::NeedColumn), QStringLiteral("0.000 0.306 1.030 2.289 2.862 3.434 3.720"));
    QCOMPARE(cells(PullRowsModel::DeliveredColumn), QStringLiteral("0.000 4.189 4.113 4.025 4.025 4.025 4.025"));
    // 4.189 / 0.306 gph is about 1370 %.
    QCOMPARE(std::round(model->data(model->index(1, PullRowsModel::CoverageColumn)).toString().toDouble()), 1370.0);
    QCOMPARE(::Shown(planner, "worstCoverage"), QStringLiteral("108.2 % at row 7 (6,500 rpm, 20 psi)"));
    QCOMPARE(::Shown(planner, "bestCoverage"), QStringLiteral("399.2 % at row 3 (3,500 rpm, 12 psi)"));
    QCOMPARE(::Shown(planner, "rowsThatMatter"), QStringLiteral("5 of 7, those that need 0.93 gph or more"));
    // 3 gph × √1.88 = 4.113 gph against 12.69 gph of fuel at 3,500 rpm and 12 psi.
    QCOMPARE(::Shown(planner, "pullSentences"),
             QStringLiteral("From 3,500 to 6,500 rpm the nozzles deliver 108.2–399.2 % of the need; "
                            "at 3,500 rpm they spray 32.4 % of the fuel flow."));

    ChooseByKeys(kit->Kind(), 2);
    QCOMPARE(kit->Kind()->currentText(), QStringLiteral("Progressive"));
    kit->SuggestButton()->setFocus();
    QTest::keyClick(kit->SuggestButton(), Qt::Key_Space);
    QCOMPARE(kit->Start()->Box()->text(), QStringLiteral("9.0"));
    QCOMPARE(kit->Full()->Box()->text(), QStringLiteral("20.90"));
    QCOMPARE(::Shown(planner, "suggestion"), QStringLiteral("Suggested: start 9.0 psi, full 20.90 psi."));
    QCOMPARE(cells(PullRowsModel::DeliveredColumn), QStringLiteral("0.000 0.000 1.037 3.720 3.720 3.720 3.720"));
    QCOMPARE(cells(PullRowsModel::CoverageColumn), QStringLiteral("— 0.0 100.6 162.5 130.0 108.3 100.0"));
    const QString fuelAt4000 = model->data(model->index(3, PullRowsModel::DeliveredColumn), Qt::ToolTipRole).toString();
    QVERIFY2(fuelAt4000.endsWith(QStringLiteral("19.7 % of the fuel flow")), qPrintable(fuelAt4000));
    const QString fuelAtTop = model->data(model->index(6, PullRowsModel::DeliveredColumn), Qt::ToolTipRole).toString();
    QVERIFY2(fuelAtTop.endsWith(QStringLiteral("12.1 % of the fuel flow")), qPrintable(fuelAtTop));
    QCOMPARE(::Shown(planner, "pullSentences"),
             QStringLiteral("From 3,500 to 6,500 rpm the nozzles deliver 100.0–162.5 % of the need; "
                            "at 4,000 rpm they spray 19.7 % of the fuel flow."));
    QCOMPARE(::Shown(planner, "worstCoverage"), QStringLiteral("100.0 % at row 7 (6,500 rpm, 20 psi)"));

    // The plot runs along the rows in RPM order, the rows that matter dotted.
    const PlotData &plot = pull->Plot()->Data();
    QCOMPARE(plot.XTitle, QStringLiteral("RPM"));
    QCOMPARE(plot.Curves.size(), std::size_t(3));
    QCOMPARE(plot.Curves[0].Points.front(), QPointF(2500, 0));
    QCOMPARE(plot.Curves[2].Points.size(), std::size_t(5));
    QCOMPARE(plot.Curves[2].Points.front().x(), 3500.0);
}

void TestPullWindow::barAndLitresWithALineLoss()
{
    QVERIFY(OpenPull());
    Retype(m_window->LineLoss(), QStringLiteral("10"));
    Paste(WorkedRows);
    ChooseByKeys(m_window->PressureUnitChoice(), 1);
    ChooseByKeys(m_window->FlowUnitChoice(), 1);
    const QAbstractItemModel *model = Table()->Model();
    QCOMPARE(model->headerData(PullRowsModel::BoostColumn, Qt::Horizontal).toString(), QStringLiteral("Boost\n(bar)"));
    QCOMPARE(model->headerData(PullRowsModel::NeedColumn, Qt::Horizontal).toString(), QStringLiteral("Need\n(L/h)"));
    // 20 psi is 1.379 bar; 5 psi 0.345 bar.
    QCOMPARE(Cell(6, PullRowsModel::BoostColumn), QStringLiteral("1.379"));
    QCOMPARE(Kit()->SwitchOn()->Box()->text(), QStringLiteral("0.345"));
    QCOMPARE(Kit()->SwitchOn()->Unit(), QStringLiteral("bar"));
    // 3 gph × √((200 − 20 − 10) / 100) = 3.9115 gph = 14.81 L/h, against
    // 3.72 gph = 14.08 L/h needed: 105.1 %.
    QCOMPARE(Cell(6, PullRowsModel::NeedColumn), QStringLiteral("14.08"));
    QCOMPARE(Cell(6, PullRowsModel::DeliveredColumn), QStringLiteral("14.81"));
    QCOMPARE(Cell(6, PullRowsModel::CoverageColumn), QStringLiteral("105.1"));
    QCOMPARE(Shown("worstCoverage"), QStringLiteral("105.1 % at row 7 (6,500 rpm, 1.38 bar)"));
    QCOMPARE(Kit()->Installed()->Unit(), QStringLiteral("L/h @ 6.89 bar"));
    QCOMPARE(Kit()->Installed()->Box()->text(), QStringLiteral("11.36"));
    QCOMPARE(Shown("rowsThatMatter"), QStringLiteral("5 of 7, those that need 3.52 L/h or more"));
    QCOMPARE(Pull()->Plot()->Data().YTitle, QStringLiteral("Flow (L/h)"));

    // A set point typed in bar: 1 bar is 14.5 psi, above rows 2 and 3.
    Retype(Kit()->SwitchOn(), QStringLiteral("1"));
    QCOMPARE(Cell(2, PullRowsModel::DeliveredColumn), QStringLiteral("0.00"));
    QCOMPARE(Cell(3, PullRowsModel::DeliveredColumn), QStringLiteral("14.81"));
}

void TestPullWindow::germanNumbers()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(OpenPull());
    // Rows as a German spreadsheet copies them: tabs and decimal commas.
    Paste(QStringLiteral("2500\t0\n3000\t5\n3500\t12\n4000\t20\n5000\t20\n6000\t20\n6500\t20,0\n"));
    QCOMPARE(Table()->Model()->rowCount(), 7);
    QVERIFY2(Shown("pullSentences")
                 .startsWith(QStringLiteral("From 3.500 to 6.500 rpm the nozzles deliver 108,2–399,2 % of the need;")),
             qPrintable(Shown("pullSentences")));
    QCOMPARE(Cell(2, PullRowsModel::NeedColumn), QStringLiteral("1,030"));
    QVERIFY(PlainText(Pull()->Explanation()->text()).contains(QStringLiteral("PR = boost / 14,7 psi + 1")));
}

void TestPullWindow::pasteRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pressureUnit");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("lastBoost");
    QTest::newRow("tabs, no header") << "3000\t5\n3500\t12\n" << 0 << 2
                                     << "2 rows pasted: RPM and boost in psi." << "12.0";
    QTest::newRow("commas with a header") << "RPM,Boost (psi)\r\n3000,5\r\n3500,12\r\n" << 0 << 2
                                          << "2 rows pasted: RPM from \"RPM\", boost from \"Boost (psi)\" (psi, gauge)."
                                          << "12.0";
    QTest::newRow("a header's unit wins over the table's") << "Engine Speed (rpm)\tBoost (bar)\n3000\t1\n" << 0 << 1
                                                            << "1 row pasted: RPM from \"Engine Speed (rpm)\", boost "
                                                               "from \"Boost (bar)\" (bar, gauge)."
                                                            << "14.5";
    QTest::newRow("plain rows in the table's bar") << "3000 1\n" << 1 << 1 << "1 row pasted: RPM and boost in bar."
                                                   << "1.000";
    // The same rows under a header without a unit: still the table's bar.
    QTest::newRow("a header without a unit takes the table's bar")
        << "rpm\tboost\n3000\t1.4\n" << 1 << 1
        << "1 row pasted: RPM from \"rpm\", boost from \"boost\" (bar, gauge)." << "1.400";
    QTest::newRow("a header the reader does not know") << "speed;pressure\n3000;5\n" << 0 << 1
                                                       << "1 row pasted: RPM and boost in psi." << "5.0";
}

// Pasted over the assumed pull, rows take its place.
void TestPullWindow::pasteRows()
{
    QFETCH(QString, text);
    QFETCH(int, pressureUnit);
    QVERIFY(OpenPull());
    ChooseByKeys(m_window->PressureUnitChoice(), pressureUnit);
    Paste(text);
    QTEST(Table()->Model()->rowCount(), "rows");
    QTEST(Shown("pullSource"), "line");
    QTEST(Cell(Table()->Model()->rowCount() - 1, PullRowsModel::BoostColumn), "lastBoost");
    QVERIFY(Table()->Problem()->isHidden());
    QVERIFY(Table()->AssumedButton()->isEnabled());
}

void TestPullWindow::pasteReplacesTheRowsSelected()
{
    QVERIFY(OpenPull());
    Paste(QStringLiteral("3000\t5\n3500\t12\n4000\t20\n"));
    PullTable *table = Table()->Table();
    table->setCurrentIndex(Table()->Model()->index(1, 0));
    Paste(QStringLiteral("3400\t10\n3600\t14\n"));
    QCOMPARE(Table()->Model()->rowCount(), 4);
    QCOMPARE(Cell(1, 0) + QLatin1Char(' ') + Cell(2, 0) + QLatin1Char(' ') + Cell(3, 0), QStringLiteral("3400 3600 4000"));
    QCOMPARE(Shown("pullSource"), QStringLiteral("2 rows pasted at row 2: RPM and boost in psi."));

    // A line that is not two numbers: said, and the table is as it was.
    Paste(QStringLiteral("5000\t20\nabc\n"));
    QCOMPARE(Table()->Model()->rowCount(), 4);
    QCOMPARE(Shown("pullProblem"),
             QStringLiteral("Line 2 of the pasted text is not two numbers, an RPM and a boost: \"abc\". The table is as "
                            "it was."));
    Paste(QStringLiteral("5000\t20\n6000\t151\n"));
    QCOMPARE(Table()->Model()->rowCount(), 4);
    QCOMPARE(Shown("pullProblem"), QStringLiteral("Line 2 of the pasted text has a boost above 150 psi, beyond what an "
                                                  "engine gives. The table is as it was."));
}

// Typing into a cell, Insert, Delete and Tab, with the mouse left alone.
void TestPullWindow::keysEditTheTable()
{
    QVERIFY(OpenPull());
    PullTable *table = Table()->Table();
    const QAbstractItemModel *model = Table()->Model();
    QCOMPARE(model->rowCount(), 19);
    table->setFocus();
    QCOMPARE(table->currentIndex(), model->index(0, 0));
    TypeIntoCell(table, QStringLiteral("1500"));
    QCOMPARE(Cell(0, 0), QStringLiteral("1500"));
    QCOMPARE(Shown("pullSource"), QStringLiteral("Your own rows, from the assumed pull."));

    // What is not a number is not taken, and said.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Right);
    TypeIntoCell(table, QStringLiteral("abc"));
    QCOMPARE(Cell(0, 1), QStringLiteral("0.0"));
    QCOMPARE(Shown("pullProblem"), QStringLiteral("Row 1 keeps its boost: \"abc\" is not a number."));

    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(model->rowCount(), 17);
    QCOMPARE(Cell(0, 0), QStringLiteral("2500"));
    QTest::keyClick(table, Qt::Key_Insert);
    QCOMPARE(model->rowCount(), 18);
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() != table; }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2600"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == table; }));
    QCOMPARE(Cell(1, 0), QStringLiteral("2600"));

    // Tab leaves the table for the buttons under it.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Table()->AddButton());

    // The assumed pull comes back, and follows the engine again.
    QTest::mouseClick(Table()->AssumedButton(), Qt::LeftButton);
    QCOMPARE(model->rowCount(), 19);
    QVERIFY(Shown("pullSource").startsWith(QStringLiteral("Assumed: ")));
    QVERIFY(!Table()->AssumedButton()->isEnabled());
}

// A cell's refusal goes with the next edit, and a count of pasted rows with
// the first row added or removed.
// Ctrl+Z and the Undo button take back a paste, a removal, Ctrl+A Delete,
// a cell typed in, a log opened and the assumed pull, each with the line
// that said where the rows came from; twenty steps are held.
void TestPullWindow::undoPutsTheTableBack()
{
    QVERIFY(OpenPull());
    PullTable *table = Table()->Table();
    const PullRowsModel *model = Table()->Model();
    QVERIFY(!Table()->UndoButton()->isEnabled());
    const auto undo = [&] {
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    };

    Paste(WorkedRows);
    QCOMPARE(model->rowCount(), 7);
    undo();
    QCOMPARE(model->rowCount(), 19);
    QVERIFY(Shown("pullSource").startsWith(QStringLiteral("Assumed: ")));
    QVERIFY(!Table()->AssumedButton()->isEnabled());

    Paste(WorkedRows);
    table->setCurrentIndex(model->index(1, 0));
    QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(model->rowCount(), 5);
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(model->rowCount(), 0);
    undo();
    QCOMPARE(model->rowCount(), 5);
    QTest::mouseClick(Table()->UndoButton(), Qt::LeftButton);
    QCOMPARE(model->rowCount(), 7);
    QCOMPARE(Cell(1, PullRowsModel::RpmColumn), QStringLiteral("3000"));
    QCOMPARE(Cell(2, PullRowsModel::RpmColumn), QStringLiteral("3500"));
    QCOMPARE(Shown("pullSource"), QStringLiteral("7 rows pasted: RPM and boost in psi."));

    table->setCurrentIndex(model->index(2, PullRowsModel::BoostColumn));
    TypeIntoCell(table, QStringLiteral("15"));
    QCOMPARE(Cell(2, PullRowsModel::BoostColumn), QStringLiteral("15.0"));
    undo();
    QCOMPARE(Cell(2, PullRowsModel::BoostColumn), QStringLiteral("12.0"));

    // A log with times: a row removed comes back with its time.
    OpenLog(Fixture(QStringLiteral("several-candidates.csv")));
    const int logRows = model->rowCount();
    const QString secondTime = Cell(1, PullRowsModel::TimeColumn);
    table->setCurrentIndex(model->index(1, 0));
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(model->rowCount(), logRows - 1);
    undo();
    QCOMPARE(model->rowCount(), logRows);
    QCOMPARE(Cell(1, PullRowsModel::TimeColumn), secondTime);
    QVERIFY2(Shown("pullSource").startsWith(QStringLiteral("2 rows from several-candidates.csv")),
             qPrintable(Shown("pullSource")));
    QVERIFY(Table()->RpmColumn()->isVisibleTo(m_window.get()));

    // Back to the assumed pull, and back to the log; then the log itself.
    QTest::mouseClick(Table()->AssumedButton(), Qt::LeftButton);
    QCOMPARE(model->rowCount(), 19);
    undo();
    QCOMPARE(model->rowCount(), logRows);
    QVERIFY(Table()->RpmColumn()->isVisibleTo(m_window.get()));
    undo();
    QCOMPARE(model->rowCount(), 7);
    QCOMPARE(Shown("pullSource"), QStringLiteral("7 rows pasted: RPM and boost in psi."));

    // Twenty steps are held, the oldest dropped.
    for (int i = 0; i < 25; ++i) {
        table->setCurrentIndex(model->index(0, PullRowsModel::RpmColumn));
        TypeIntoCell(table, QString::number(2000 + i));
    }
    for (int i = 0; i < 25; ++i)
        undo();
    QCOMPARE(Cell(0, PullRowsModel::RpmColumn), QStringLiteral("2004"));
    QVERIFY(!Table()->UndoButton()->isEnabled());
}

void TestPullWindow::messagesDescribeTheTableAsItIs()
{
    QVERIFY(OpenPull());
    Paste(WorkedRows);
    QCOMPARE(Shown("pullSource"), QStringLiteral("7 rows pasted: RPM and boost in psi."));
    PullTable *table = Table()->Table();
    table->setFocus();
    table->setCurrentIndex(Table()->Model()->index(2, PullRowsModel::BoostColumn));
    TypeIntoCell(table, QStringLiteral("abc"));
    QCOMPARE(Shown("pullProblem"), QStringLiteral("Row 3 keeps its boost: \"abc\" is not a number."));
    table->setCurrentIndex(Table()->Model()->index(2, PullRowsModel::BoostColumn));
    TypeIntoCell(table, QStringLiteral("15"));
    QCOMPARE(Cell(2, PullRowsModel::BoostColumn), QStringLiteral("15.0"));
    QVERIFY(Table()->Problem()->isHidden());
    QCOMPARE(Shown("pullSource"), QStringLiteral("Your own rows, from the pasted ones."));

    // A refusal left standing goes when the planner closes: reopened, the
    // table shows no message about an edit made before.
    table->setCurrentIndex(Table()->Model()->index(2, PullRowsModel::BoostColumn));
    TypeIntoCell(table, QStringLiteral("abc"));
    QVERIFY(!Table()->Problem()->isHidden());
    QVERIFY(m_window->close());
    QVERIFY(ShowActive(*m_window));
    QVERIFY(Table()->Problem()->isHidden());
    // Adding and removing rows after a paste: the line says they are the
    // user's own, not how many were pasted.
    Paste(WorkedRows);
    QVERIFY(Shown("pullSource").startsWith(QStringLiteral("7 rows pasted")));
    const int pasted = Table()->Model()->rowCount();
    QTest::mouseClick(Table()->AddButton(), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(Table()->Model()->rowCount(), pasted + 1);
    QCOMPARE(Shown("pullSource"), QStringLiteral("Your own rows, from the pasted ones."));
}

void TestPullWindow::cellsRefuseWhatNoEngineGives_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem");
    QTest::newRow("RPM below zero") << 0 << "-3000" << "Row 1 keeps its RPM: it must not be below zero.";
    QTest::newRow("RPM above 20,000") << 0 << "20001" << "Row 1 keeps its RPM: it must not be above 20,000.";
    QTest::newRow("boost above 150 psi") << 1 << "150.1" << "Row 1 keeps its boost: it must not be above 150 psi.";
    QTest::newRow("boost below a full vacuum")
        << 1 << "-14.8" << "Row 1 keeps its boost: it must not be below -14.7 psi, a full vacuum.";
    // A long entry is quoted by its start, so that the message stays one
    // line the page can hold.
    QTest::newRow("500 characters") << 0 << QString(500, u'x')
                                    << "Row 1 keeps its RPM: \"xxxxxxxxxxxxxxxxxxxx…\" is not a number.";
    QTest::newRow("500 digits") << 1 << QString(500, u'9') << "Row 1 keeps its boost: \"99999999999999999999…\" is too large.";
}

void TestPullWindow::cellsRefuseWhatNoEngineGives()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QVERIFY(OpenPull());
    PullTable *table = Table()->Table();
    table->setFocus();
    table->setCurrentIndex(Table()->Model()->index(0, column));
    const QString before = Cell(0, column);
    TypeIntoCell(table, typed);
    QCOMPARE(Cell(0, column), before);
    QTEST(Shown("pullProblem"), "problem");
    // The limits themselves are taken.
    table->setCurrentIndex(Table()->Model()->index(0, column));
    TypeIntoCell(table, column == 0 ? QStringLiteral("20000") : QStringLiteral("150.0"));
    QCOMPARE(Cell(0, column), column == 0 ? QStringLiteral("20000") : QStringLiteral("150.0"));
}

// Ctrl+A and a paste replace the pull: the log's columns go with it.
void TestPullWindow::pasteOverEveryRowEndsTheLog()
{
    QVERIFY(OpenPull());
    OpenLog(Fixture(QStringLiteral("map-kpa.csv")));
    QVERIFY(Table()->RpmColumn()->isVisible());
    PullTable *table = Table()->Table();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    Paste(QStringLiteral("3000\t5\n6500\t20\n"));
    QCOMPARE(Table()->Model()->rowCount(), 2);
    QCOMPARE(Shown("pullSource"), QStringLiteral("2 rows pasted: RPM and boost in psi."));
    QVERIFY(!Table()->RpmColumn()->isVisible());
}

// The need and the delivered flow run in RPM order whatever the rows'; a
// row needing exactly a quarter of the top's flow (1625 of 6500 rpm at the
// top's boost) has its dot. A switch's flow is drawn in steps, each row's
// held to the next; a progressive valve's as a line. One row gets an axis
// around it.
void TestPullWindow::plotIsInRpmOrderWithEveryRowThatMatters()
{
    QVERIFY(OpenPull());
    Paste(QStringLiteral("6500\t20\n1625\t20\n3000\t5\n"));
    const PlotData &plot = Pull()->Plot()->Data();
    const auto curves = [&plot] {
        QStringList texts;
        for (const PlotData::Curve &curve : plot.Curves) {
            QStringList xs;
            for (const QPointF &point : curve.Points)
                xs << QString::number(point.x());
            texts << curve.Name + QLatin1Char(':') + xs.join(QLatin1Char(' '));
        }
        return texts;
    };
    QCOMPARE(curves(), QStringList({"Need:1625 3000 6500", "Delivered:1625 3000 3000 6500 6500",
                                    "Rows that matter:1625 6500"}));
    // The switch at 5 psi is on from 3,000 rpm: the step rises there.
    const std::vector<QPointF> &delivered = plot.Curves[1].Points;
    QCOMPARE(delivered[1].y(), delivered[0].y());
    QVERIFY(delivered[2].y() > delivered[1].y());

    ChooseByKeys(Kit()->Kind(), 2);
    QCOMPARE(curves().at(1), QStringLiteral("Delivered:1625 3000 6500"));

    Table()->Table()->selectAll();
    Paste(QStringLiteral("3000\t12\n"));
    QCOMPARE(Table()->Model()->rowCount(), 1);
    QCOMPARE(plot.XMin, 2500.0);
    QCOMPARE(plot.XMax, 3500.0);
}

// A read cancelled before its thread hands back leaves the table alone,
// however the read ends.
void TestPullWindow::cancelledReadNeverFillsTheTable()
{
    QVERIFY(OpenPull());
    Paste(WorkedRows);
    Table()->ReadLog(Fixture(QStringLiteral("map-kpa.csv")));
    Table()->CancelButton()->click();
    QTRY_VERIFY(!Table()->ReadThreadsRunning());
    QCOMPARE(Table()->Model()->rowCount(), 7);
    QCOMPARE(Shown("pullProblem"), QStringLiteral("Reading the log was cancelled; the table is as it was."));
}

// A log refused for its columns offers its own in the drop-downs, never the
// last log's; choosing there reads it. A file with no columns to offer
// gets none.
void TestPullWindow::refusedLogOffersItsOwnColumns()
{
    QVERIFY(OpenPull());
    OpenLog(Fixture(QStringLiteral("map-kpa.csv")));
    OpenLog(Fixture(QStringLiteral("layouts/ecumaster-emupro-nomap.csv")));
    QVERIFY(Shown("pullProblem").endsWith(QStringLiteral("Choose its columns below. The table is as it was.")));
    QCOMPARE(Table()->Model()->rowCount(), 4);
    QComboBox *boost = Table()->BoostColumn();
    QVERIFY(boost->isVisible());
    QCOMPARE(boost->itemText(2), QStringLiteral("engine/rpm"));
    QCOMPARE(boost->findText(QStringLiteral("RPM")), -1);
    // The last column as the boost: read, as asked.
    boost->setFocus();
    QTest::keyClick(boost, Qt::Key_End);
    QTRY_VERIFY(!Table()->IsReading());
    QCOMPARE(boost->currentText(), QStringLiteral("dbw/target"));
    QVERIFY2(Shown("pullSource").startsWith(QStringLiteral("4 rows from ecumaster-emupro-nomap.csv: RPM from \"engine/rpm\", boost from \"dbw/target\"")),
             qPrintable(Shown("pullSource") + Shown("pullProblem")));

    OpenLog(Fixture(QStringLiteral("empty.csv")));
    QVERIFY(!boost->isVisible());
}

// A unit chosen beside the columns reads the log again in it.
void TestPullWindow::unitChosenReadsTheLogAgain()
{
    QVERIFY(OpenPull());
    OpenLog(Fixture(QStringLiteral("metadata-lines.csv")));
    QCOMPARE(Cell(0, PullRowsModel::BoostColumn), QStringLiteral("-3.5"));
    QComboBox *unit = Table()->BoostUnit();
    QCOMPARE(unit->currentText(), QStringLiteral("as the file says"));
    // Each choice reads the log again; the next key waits for it.
    unit->setFocus();
    while (unit->currentData().toString() != QStringLiteral("kpa")) {
        QTest::keyClick(unit, Qt::Key_Down);
        QTRY_VERIFY(!Table()->IsReading());
    }
    // Said in words; -3.5 kPa is -0.51 psi.
    QCOMPARE(unit->currentText(), QStringLiteral("kPa"));
    QCOMPARE(Cell(0, PullRowsModel::BoostColumn), QStringLiteral("-0.5"));
    QVERIFY(Shown("pullSource").contains(QStringLiteral("boost from \"Boost\" (kPa, given, gauge)")));
}

void TestPullWindow::openLogSaysWhatWasRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("line");
    QTest::newRow("absolute pressure in kPa")
        << "map-kpa.csv" << 4
        << "4 rows from map-kpa.csv: RPM from \"RPM\", boost from \"Manifold Absolute Pressure (kPa)\" (kPa, absolute); "
           "separator \",\".";
    QTest::newRow("skipped rows, more than five")
        << "broken-rows.csv" << 4
        << "4 rows from broken-rows.csv: RPM from \"RPM\", boost from \"Boost (psi)\" (psi, gauge); separator "
           "\",\"; 9 rows skipped (lines 3, 4, 5, 6, 7 and 4 more).";
    QTest::newRow("plain rows") << "no-header.csv" << 4 << "4 rows from no-header.csv: plain RPM and boost rows in psi.";
}

void TestPullWindow::openLogSaysWhatWasRead()
{
    QFETCH(QString, file);
    QVERIFY(OpenPull());
    OpenLog(Fixture(file));
    QCOMPARE(m_dialogs->logFolders.size(), 1);
    QTEST(Table()->Model()->rowCount(), "rows");
    QTEST(Shown("pullSource"), "line");
    QVERIFY(Table()->Problem()->isHidden());
    QCOMPARE(Table()->RpmColumn()->isVisibleTo(m_window.get()), file != QStringLiteral("no-header.csv"));
    // The next dialog opens in the log's folder.
    m_dialogs->logAnswers << QString();
    PressAccessKey(m_window.get(), Qt::Key_G);
    QCOMPARE(m_dialogs->logFolders.last(), QFileInfo(Fixture(file)).absolutePath());
}

void TestPullWindow::droppedFileIsRead()
{
    QVERIFY(OpenPull());
    QWidget *viewport = Table()->Table()->viewport();
    const QPoint middle = viewport->rect().center();
    QMimeData text;
    text.setText(QStringLiteral("3000\t5"));
    QDragEnterEvent refused(middle, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(Fixture(QStringLiteral("map-kpa.csv")))});
    QDragEnterEvent enter(middle, Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(middle, Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QVERIFY(drop.isAccepted());
    QTRY_VERIFY(!Table()->IsReading());
    QVERIFY(Shown("pullSource").startsWith(QStringLiteral("4 rows from map-kpa.csv: ")));
    QCOMPARE(Table()->Model()->rowCount(), 4);
}

void TestPullWindow::anotherColumnReadsTheLogAgain()
{
    QVERIFY(OpenPull());
    OpenLog(Fixture(QStringLiteral("several-candidates.csv")));
    QCOMPARE(Shown("pullSource"),
             QStringLiteral("2 rows from several-candidates.csv: RPM from \"Engine Speed\", boost from \"MAP\" (kPa, "
                            "inferred, absolute; also found: \"Boost\"); separator \",\", time from \"Time\"."));
    QCOMPARE(Table()->BoostColumn()->currentText(), QStringLiteral("MAP"));
    // 200 kPa absolute is 14.3 psi of boost.
    QCOMPARE(Cell(0, PullRowsModel::BoostColumn), QStringLiteral("4.9"));
    QCOMPARE(Cell(1, PullRowsModel::BoostColumn), QStringLiteral("14.3"));
    // Boost, chosen by keys.
    QComboBox *boost = Table()->BoostColumn();
    boost->setFocus();
    QTest::keyClick(boost, Qt::Key_Down);
    QTRY_VERIFY(!Table()->IsReading());
    QCOMPARE(boost->currentText(), QStringLiteral("Boost"));
    QCOMPARE(Shown("pullSource"),
             QStringLiteral("2 rows from several-candidates.csv: RPM from \"Engine Speed\", boost from \"Boost\" (psi, "
                            "inferred, gauge; also found: \"MAP\"); separator \",\", time from \"Time\"."));
    QCOMPARE(Cell(0, PullRowsModel::BoostColumn), QStringLiteral("5.1"));
    QCOMPARE(Cell(1, PullRowsModel::BoostColumn), QStringLiteral("14.3"));
}

// "Boost Target" and "Boost Raw" begin like "Boost"; typing "boost" still
// finds "Boost", closed or open, and a name typed whole reads the log once,
// with every letter arriving.
void TestPullWindow::typingFindsTheExactNameFirst()
{
    // Letters typed within the interval make one name; a generous one, so
    // that a busy machine pausing between two keys cannot split a name.
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(2000);
    const auto restore = qScopeGuard([interval] { QApplication::setKeyboardInputInterval(interval); });
    QVERIFY(OpenPull());
    OpenLog(Fixture(QStringLiteral("prefix-names.csv")));
    QComboBox *boost = Table()->BoostColumn();
    QCOMPARE(Table()->RpmColumn()->currentText(), QStringLiteral("RPM (rpm)"));
    QCOMPARE(boost->currentText(), QStringLiteral("Boost (psi)"));
    // Closed, the RPM drop-down has the panel's width for a channel's name.
    QVERIFY(Table()->RpmColumn()->width()
            > Table()->RpmColumn()->fontMetrics().horizontalAdvance(QStringLiteral("Engine RPM Limiter (rpm)")));

    QVERIFY(WaitUntilActive(m_window.get()));
    boost->setFocus();
    QTest::keyClicks(boost, QStringLiteral("boost raw"));
    QCOMPARE(boost->currentText(), QStringLiteral("Boost Raw (psi)"));
    QTRY_VERIFY_WITH_TIMEOUT(Shown("pullSource").contains(QStringLiteral("boost from \"Boost Raw (psi)\"")), 10000);
    QTRY_VERIFY(!Table()->IsReading());
    QCOMPARE(Cell(1, PullRowsModel::BoostColumn), QStringLiteral("14.4"));
    // The keyboard focus is back where it was before the log was read.
    QCOMPARE(QApplication::focusWidget(), boost);

    QTest::keyClicks(boost, QStringLiteral("boost (psi)"));
    QCOMPARE(boost->currentText(), QStringLiteral("Boost (psi)"));
    // Leaving the drop-down makes the choice count at once.
    QTest::keyClick(boost, Qt::Key_Tab);
    QVERIFY(Table()->IsReading() || Shown("pullSource").contains(QStringLiteral("boost from \"Boost (psi)\"")));
    QTRY_VERIFY_WITH_TIMEOUT(Shown("pullSource").contains(QStringLiteral("boost from \"Boost (psi)\"")), 10000);
    QTRY_VERIFY(!Table()->IsReading());
    QCOMPARE(Cell(1, PullRowsModel::BoostColumn), QStringLiteral("14.3"));

    // In the open list, typing moves the highlight and Enter chooses.
    QComboBox *rpm = Table()->RpmColumn();
    rpm->setFocus();
    rpm->showPopup();
    QTRY_VERIFY(rpm->view()->isVisible());
    QTest::keyClicks(rpm->view(), QStringLiteral("rpm limit (rpm)"));
    QCOMPARE(rpm->view()->currentIndex().data().toString(), QStringLiteral("RPM Limit (rpm)"));
    QTest::keyClick(rpm->view(), Qt::Key_Return);
    QTRY_VERIFY(!rpm->view()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(Shown("pullSource").contains(QStringLiteral("RPM from \"RPM Limit (rpm)\"")), 10000);
}

void TestPullWindow::logThatCannotBeReadKeepsTheTable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("problem");
    QTest::newRow("unknown unit")
        << "unknown-unit.csv"
        << "unknown-unit.csv, line 1: unknown pressure unit \"inH2O\" (known: psi, psig, psia, kPa, bar, mbar, hPa, "
           "inHg). Choose its unit below. The table is as it was.";
    QTest::newRow("no such file") << "missing.csv"
                                  << "missing.csv: cannot be read (No such file or directory). The table is as it was.";
    QTest::newRow("empty") << "empty.csv" << "empty.csv: no data rows. The table is as it was.";
}

void TestPullWindow::logThatCannotBeReadKeepsTheTable()
{
    QFETCH(QString, file);
    QVERIFY(OpenPull());
    Paste(WorkedRows);
    OpenLog(Fixture(file));
    QTEST(Shown("pullProblem"), "problem");
    QCOMPARE(Table()->Model()->rowCount(), 7);
    QCOMPARE(Shown("pullSource"), QStringLiteral("7 rows pasted: RPM and boost in psi."));
    QCOMPARE(Shown("worstCoverage"), QStringLiteral("108.2 % at row 7 (6,500 rpm, 20 psi)"));
}

void TestPullWindow::logWithTimePlotsAgainstTime()
{
    QVERIFY(OpenPull());
    QVERIFY(!Pull()->PlotAgainst()->isVisible());
    OpenLog(Fixture(QStringLiteral("paren-units-bar.csv")));
    QVERIFY(Pull()->PlotAgainst()->isVisible());
    QCOMPARE(Table()->Model()->columnCount(), PullRowsModel::TimeColumn + 1);
    QCOMPARE(Cell(2, PullRowsModel::TimeColumn), QStringLiteral("0.20"));
    QCOMPARE(Pull()->Plot()->Data().XTitle, QStringLiteral("RPM"));
    ChooseByKeys(Pull()->PlotAgainst(), 1);
    const PlotData &plot = Pull()->Plot()->Data();
    QCOMPARE(plot.XTitle, QStringLiteral("Time (s)"));
    QCOMPARE(plot.XMin, 0.0);
    QCOMPARE(plot.XMax, 0.2);
}

QString TestPullWindow::LogAt(const QString &name, const QStringList &times) const
{
    QString log = QStringLiteral("Time (s),RPM,Boost (psi)\n");
    for (qsizetype row = 0; row < times.size(); ++row)
        log += QStringLiteral("%1,%2,20\n").arg(times[row]).arg(3000 + 250 * row);
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(log.toUtf8());
    return path;
}

static int Breaks(const PlotData::Curve &curve)
{
    return int(std::ranges::count_if(curve.Points, IsCurveBreak));
}

void TestPullWindow::timePlotBreaksWhereSamplesWereSkipped_data()
{
    QTest::addColumn<QString>("times");
    QTest::addColumn<int>("breaks");
    QTest::newRow("even samples draw one line") << "0 0.1 0.2 0.3 0.4 0.5" << 0;
    QTest::newRow("a step under three intervals") << "0 0.1 0.2 0.3 0.55 0.65" << 0;
    QTest::newRow("a stretch of samples skipped") << "0 0.1 0.2 0.3 48.4 48.5 48.6" << 1;
    QTest::newRow("two stretches") << "0 0.1 0.2 5 5.1 5.2 9 9.1" << 2;
}

// Against time, need and delivered break where the time between two rows is
// more than three times the log's median interval; against RPM never.
void TestPullWindow::timePlotBreaksWhereSamplesWereSkipped()
{
    QFETCH(QString, times);
    QFETCH(int, breaks);
    QVERIFY(OpenPull());
    const QStringList samples = times.split(QLatin1Char(' '));
    OpenLog(LogAt(QStringLiteral("skipped.csv"), samples));
    QCOMPARE(Table()->Model()->rowCount(), samples.size());
    ChooseByKeys(Pull()->PlotAgainst(), 1);
    const PlotData &plot = Pull()->Plot()->Data();
    QCOMPARE(plot.XTitle, QStringLiteral("Time (s)"));
    QCOMPARE(Breaks(plot.Curves[0]), breaks);
    QCOMPARE(Breaks(plot.Curves[1]), breaks);
    QCOMPARE(plot.Curves[0].Points.size(), std::size_t(samples.size() + breaks));
    ChooseByKeys(Pull()->PlotAgainst(), 0);
    QCOMPARE(Breaks(Pull()->Plot()->Data().Curves[0]), 0);
}

void TestPullWindow::beforeIsDrawnAgainstTimeToo_data()
{
    QTest::addColumn<QString>("before"); // "typed", "same log" or "later log"
    QTest::addColumn<QStringList>("curves");
    QTest::addColumn<QStringList>("notes");
    const QStringList both{"Need", "Delivered", "Need before", "Delivered before", "Rows that matter"};
    QTest::newRow("a pull kept from the same log") << "same log" << both << QStringList();
    QTest::newRow("a pull kept from a log of later times")
        << "later log" << both << QStringList{"Before: moved to this pull's start"};
    QTest::newRow("typed rows have no times") << "typed" << QStringList{"Need", "Delivered", "Rows that matter"}
                                              << QStringList{"Before: not drawn, its rows have no times"};
}

// A pull kept before is drawn against time beside the current one,
// starting where it does; one without times is named in the legend.
void TestPullWindow::beforeIsDrawnAgainstTimeToo()
{
    QFETCH(QString, before);
    QVERIFY(OpenPull());
    const QString log = LogAt(QStringLiteral("now.csv"), {"0", "0.5", "1", "1.5", "2", "2.5", "3"});
    if (before == QStringLiteral("typed"))
        Paste(WorkedRows);
    else if (before == QStringLiteral("later log"))
        OpenLog(LogAt(QStringLiteral("later.csv"), {"100", "100.5", "101", "101.5", "102"}));
    else
        OpenLog(log);
    TypeOver(Kit()->Installed()->Box(), QStringLiteral("3"));
    QTest::mouseClick(Pull()->KeepBeforeButton(), Qt::LeftButton);
    if (before != QStringLiteral("same log"))
        OpenLog(log);
    TypeOver(Kit()->Installed()->Box(), QStringLiteral("4"));
    ChooseByKeys(Pull()->PlotAgainst(), 1);
    const PlotData &plot = Pull()->Plot()->Data();
    QStringList names;
    for (const PlotData::Curve &curve : plot.Curves)
        names << curve.Name;
    QTEST(names, "curves");
    QTEST(plot.Notes, "notes");
    if (plot.Curves.size() == 5)
        QCOMPARE(plot.Curves[2].Points.front().x(), plot.Curves[0].Points.front().x());
}

// Types into the table's current cell as a user does: the first key opens
// the cell's editor, the rest go to it, Enter takes the text.
// A drive of two pulls opened: the worst is shown first; each choice shows
// exactly the tool's entry for it, the whole log the tool's whole answer;
// Keep as before, Copy and a set-up go with the choice.
void TestPullWindow::pullsOfADriveAreTheTools()
{
    QVERIFY(OpenPull());
    const QString drive = Fixture(QStringLiteral("drive-two-pulls.csv"));
    OpenLog(drive);
    QProcess cli;
    cli.start(QStringLiteral(VIVERIRIR_CLI), {"--json", "--pump", "200", "--controller", "switch:5", "--pull", drive,
                                               "6500", "20", "2.0"});
    QVERIFY(cli.waitForFinished(30000));
    const QJsonObject tool = QJsonDocument::fromJson(cli.readAllStandardOutput())["pull"].toObject();
    const QJsonArray pulls = tool["pulls"].toArray();
    QCOMPARE(pulls.size(), 2);

    QComboBox *choice = Pull()->PullChoice();
    QVERIFY(choice->isVisibleTo(m_window.get()));
    QVERIFY(Pull()->Strip()->isVisibleTo(m_window.get()));
    QCOMPARE(choice->count(), 3);
    QCOMPARE(choice->currentIndex(), tool["worst_pull"].toInt());
    QCOMPARE(choice->currentText(), QStringLiteral("Pull 1 of 2, worst: 3,100\u20136,900\u00A0rpm, 21.3\u00A0psi at 0:02.0"));
    QCOMPARE(choice->itemText(2), QStringLiteral("Pull 2 of 2: 2,800\u20136,300\u00A0rpm, 20.4\u00A0psi at 0:10.1"));

    PressAccessKey(m_window.get(), Qt::Key_O);
    QCOMPARE(QApplication::focusWidget(), choice);
    QTest::keyClick(choice, Qt::Key_Home);
    const int rows = Table()->Model()->rowCount();
    for (int index = 0; index < choice->count(); ++index) {
        QCOMPARE(choice->currentIndex(), index);
        const QJsonObject summary = index == 0 ? tool["summary"].toObject()
                                               : pulls[index - 1]["summary"].toObject();
        const int first = index == 0 ? 1 : pulls[index - 1]["first_line"].toInt() - 1;
        const int last = index == 0 ? rows : pulls[index - 1]["last_line"].toInt() - 1;
        QVERIFY2(Shown("rowsThatMatter").startsWith(QStringLiteral("%1 of %2,")
                                                        .arg(summary["rows_that_matter"].toInt())
                                                        .arg(last - first + 1)),
                 qPrintable(Shown("rowsThatMatter")));
        for (const auto &[cell, key] : {std::pair("worstCoverage", "worst"), std::pair("bestCoverage", "best")})
            QVERIFY2(Shown(cell).startsWith(QStringLiteral("%1 % at row %2 ")
                                                .arg(summary[QStringLiteral("%1_coverage_percent").arg(key)].toDouble(),
                                                     0, 'f', 1)
                                                .arg(summary[QStringLiteral("%1_row").arg(key)].toInt())),
                     qPrintable(Shown(cell)));
        if (index > 0) {
            const QModelIndexList selected = Table()->Table()->selectionModel()->selectedRows();
            QCOMPARE(selected.size(), last - first + 1);
            QCOMPARE(selected.front().row() + 1, first);
        }
        QTest::keyClick(choice, Qt::Key_Down);
    }

    // The second pull kept as before, copied, and kept by a set-up.
    QCOMPARE(choice->currentIndex(), 2);
    Pull()->KeepBeforeButton()->click();
    QCOMPARE(Pull()->Before()->Rows.size(), std::size_t(15));
    QVERIFY(Pull()->TextLines(PlannerPage::TextFor::Clipboard).contains(QStringLiteral("Shown: ") + choice->currentText()));
    const std::optional<Setup> setup = m_window->CurrentSetup();
    QVERIFY(setup && setup->Pull);
    QCOMPARE(setup->Pull->ChosenPull, std::size_t(2));
    choice->setCurrentIndex(0);
    Table()->Table()->clearSelection();
    m_window->ShowSetup(*setup);
    QCOMPARE(choice->currentIndex(), 2);
    QCOMPARE(Table()->Table()->selectionModel()->selectedRows().size(), 15);
}

// A drive too long to check at each keystroke is checked off the window's
// thread: its answer is the tool's, and a change made while a check is under
// way gives the answer for what the boxes hold at the end.
void TestPullWindow::longLogIsCheckedOffTheWindowsThread()
{
    // Every 40 s at 100 rows a second: idle, then a climb to 6,850 rpm and
    // 275 kPa, on boost for its last 25 s.
    const QString path = m_dir.filePath(QStringLiteral("drive.csv"));
    {
        QFile log(path);
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("Time (s),Engine Speed (rpm),MAP (kPa)\n");
        for (int row = 0; row < 25000; ++row)
            log.write(QByteArray::number(0.01 * row, 'f', 2) + ',' + QByteArray::number(850 + (row % 4000) * 1.5, 'f', 0)
                      + ',' + QByteArray::number(35 + (row % 4000) * 0.06, 'f', 1) + '\n');
    }
    QVERIFY(OpenPull());
    Retype(Kit()->findChild<NumberField *>(QStringLiteral("switchOn")), QStringLiteral("5"));
    TypeOver(Kit()->Installed()->Box(), QStringLiteral("3"));
    OpenLog(path);
    QTRY_VERIFY(!Pull()->IsChecking());
    QComboBox *choice = Pull()->PullChoice();
    choice->setCurrentIndex(0);
    const auto tool = [&path](const QString &pump) {
        QProcess cli;
        cli.start(QStringLiteral(VIVERIRIR_CLI), {"--json", "--rows", "none", "--pump", pump, "--installed", "3",
                                                   "--controller", "switch:5", "--pull", path, "6500", "20", "2.0"});
        return cli.waitForFinished(30000) ? QJsonDocument::fromJson(cli.readAllStandardOutput())["pull"].toObject()
                                          : QJsonObject();
    };
    const auto shownIsTools = [this](const QJsonObject &answer) {
        const QJsonObject summary = answer["summary"].toObject();
        return Shown("worstCoverage")
            .startsWith(QStringLiteral("%1 % at row %2 ")
                            .arg(summary["worst_coverage_percent"].toDouble(), 0, 'f', 1)
                            .arg(QLocale().toString(summary["worst_row"].toInt())));
    };
    const QJsonObject at200 = tool(QStringLiteral("200"));
    QCOMPARE(choice->count(), at200["pulls"].toArray().size() + 1);
    QVERIFY2(shownIsTools(at200), qPrintable(Shown("worstCoverage")));

    // "21" starts a check of a weak pump; the "0" that follows replaces it.
    QLineEdit *pump = m_window->PumpPressure()->Box();
    TypeOver(pump, QStringLiteral("21"));
    QTest::keyClick(pump, Qt::Key_0);
    QTRY_VERIFY(!Pull()->IsChecking());
    const QJsonObject at210 = tool(QStringLiteral("210"));
    QVERIFY(!shownIsTools(at200) || at200["summary"] == at210["summary"]);
    QVERIFY2(shownIsTools(at210), qPrintable(Shown("worstCoverage")));
}

void TestPullWindow::windowAndToolReadEveryFixtureAlike_data()
{
    QTest::addColumn<QString>("file");
    const QDir fixtures(QStringLiteral(VIVERIRIR_LOG_FIXTURES));
    QDirIterator found(fixtures.path(), {QStringLiteral("*.csv"), QStringLiteral("*.tsv"), QStringLiteral("*.msl"),
                                         QStringLiteral("*.txt")},
                       QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (found.hasNext())
        files << fixtures.relativeFilePath(found.next());
    files.sort();
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << file;
}

// Every fixture log, opened in the window and given to the tool with the
// same engine and pump: the same sentence of what was read, the same rows,
// the same warnings; or refused by both.
void TestPullWindow::windowAndToolReadEveryFixtureAlike()
{
    QFETCH(QString, file);
    // One planner reads every fixture in turn, as a user opening one log
    // after another would.
    if (!m_window || m_window->Tabs()->currentWidget() != Pull())
        QVERIFY(OpenPull());
    m_keptFor = QLatin1String(QTest::currentTestFunction());
    OpenLog(Fixture(file));
    const QFileInfo log(Fixture(file));
    const auto runTool = [&log](const QStringList &output) {
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_NUMERIC"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        cli.setProcessEnvironment(env);
        cli.setWorkingDirectory(log.absolutePath());
        // A switch, so that rows without boost are checked too.
        cli.start(QStringLiteral(VIVERIRIR_CLI), output + QStringList{QStringLiteral("--pump"), QStringLiteral("200"),
                                                                      QStringLiteral("--controller"),
                                                                      QStringLiteral("switch:5"),
                                                                      QStringLiteral("--pull"), log.fileName(),
                                                                      QStringLiteral("6500"), QStringLiteral("20"),
                                                                      QStringLiteral("2.0")});
        cli.waitForFinished(30000);
        return std::pair(cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()));
    };
    const auto [status, text] = runTool({});
    if (Table()->Problem()->isVisible()) {
        QCOMPARE(status, 2);
        return;
    }
    QVERIFY2(status == 0 || status == 3, qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\nPull: ") + Shown("pullSource") + QLatin1Char('\n')), qPrintable(text));
    QStringList toolWarnings;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Warning: ")))
            toolWarnings << line;
    QCOMPARE(Shown("pullWarnings"), toolWarnings.join(QLatin1Char('\n')));

    const QJsonArray rows =
        QJsonDocument::fromJson(runTool({QStringLiteral("--json")}).second.toUtf8())["pull"]["rows"].toArray();
    const std::vector<PullRow> &shown = Table()->Model()->Rows();
    QCOMPARE(std::size_t(rows.size()), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        QCOMPARE(rows[qsizetype(i)]["rpm"].toDouble(), shown[i].Rpm);
        QCOMPARE(rows[qsizetype(i)]["boost_psi"].toDouble(), shown[i].BoostPsi);
    }
}

void TestPullWindow::TypeIntoCell(QWidget *table, const QString &text)
{
    QTest::keyClicks(table, text.left(1));
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() != table; }));
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The editor hands its text over once the key is handled.
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == table; }));
}

void TestPullWindow::TypeOver(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void TestPullWindow::twoStageNeedsItsSecondGroup()
{
    QVERIFY(OpenPull());
    Paste(WorkedRows);
    ChooseByKeys(Kit()->Kind(), 1);
    QCOMPARE(Shown("pullSentences"), QStringLiteral("Type the ratings of the second stage's nozzles to see the check."));
    QVERIFY(Pull()->Plot()->IsEmpty());
    Retype(Kit()->Stage1(), QStringLiteral("15"));
    Retype(Kit()->Stage2(), QStringLiteral("10"));
    TypeOver(Kit()->Stage2Nozzles()->Box(), QStringLiteral("1"));
    QCOMPARE(Shown("pullSentences"), QStringLiteral("The second stage must come in at a higher boost than the first."));
    Retype(Kit()->Stage2(), QStringLiteral("18"));
    // From 18 psi: 3 + 1 gph × √1.8 = 5.367 gph.
    QCOMPARE(Cell(6, PullRowsModel::DeliveredColumn), QStringLiteral("5.367"));
    QCOMPARE(Cell(2, PullRowsModel::DeliveredColumn), QStringLiteral("0.000"));
    QVERIFY(Shown("pullSentences").endsWith(QStringLiteral(" 1 of these 5 rows gets less than 90 % of its need.")));
}

// A pump too weak for the boost leaves the plan without a pick, so the
// installed nozzles have nothing to follow until the user types them.
void TestPullWindow::noPickToStartFromSaysSo()
{
    QVERIFY(OpenPull());
    Paste(WorkedRows);
    Retype(m_window->PumpPressure(), QStringLiteral("15"));
    QCOMPARE(Shown("pullSentences"), QStringLiteral("The plan has no nozzle to start from (see the Plan tab): type the "
                                                    "installed nozzles' ratings to see the check."));
    TypeOver(Kit()->Installed()->Box(), QStringLiteral("3"));
    // 3 gph × √((15 − 5 − 0) / 100) = 0.949 gph at 5 psi; nothing from 15 psi.
    QCOMPARE(Cell(1, PullRowsModel::DeliveredColumn), QStringLiteral("0.949"));
    QCOMPARE(Cell(6, PullRowsModel::DeliveredColumn), QStringLiteral("0.000"));
}

// At a laptop's 1366×768, switching controllers and suggesting leave every
// input where the page can show it: inside the page, which scrolls when it
// does not fit.
void TestPullWindow::everyInputStaysInSight()
{
    QVERIFY(OpenPull());
    m_window->resize(1260, 690);
    ChooseByKeys(Kit()->Kind(), 1);
    ChooseByKeys(Kit()->Kind(), 2);
    QTest::mouseClick(Kit()->SuggestButton(), Qt::LeftButton);
    QVERIFY(!Shown("suggestion").isEmpty());
    auto *scroll = Pull()->findChild<QScrollArea *>();
    QWidget *page = scroll->widget();
    QApplication::processEvents();
    for (QWidget *input : Pull()->findChildren<QWidget *>()) {
        if (!input->isVisibleTo(Pull()) || input->focusPolicy() == Qt::NoFocus || input->isWindow())
            continue;
        const QRect where(input->mapTo(page, QPoint(0, 0)), input->size());
        const QString name = input->accessibleName() + input->objectName();
        QVERIFY2(page->rect().contains(where), qPrintable(name));
        QVERIFY2(input->height() >= input->minimumSizeHint().height(), qPrintable(name));
        // Scrolled to, it is in the viewport.
        scroll->ensureWidgetVisible(input, 0, 0);
        const QRect shown(input->mapTo(scroll->viewport(), QPoint(0, 0)), input->size());
        QVERIFY2(scroll->viewport()->rect().contains(shown) || shown.height() > scroll->viewport()->height(),
                 qPrintable(name));
    }
    // On a page too short for it, a box reached by its access key scrolls
    // into sight.
    m_window->resize(700, 420);
    scroll->verticalScrollBar()->setValue(0);
    PressAccessKey(m_window.get(), Qt::Key_D);
    QWidget *installed = Kit()->Installed()->Box();
    QCOMPARE(QApplication::focusWidget(), installed);
    const QRect seen(installed->mapTo(scroll->viewport(), QPoint(0, 0)), installed->size());
    QVERIFY(scroll->viewport()->rect().contains(seen));
}

// Nozzles of 1e308 gph deliver more than a double can hold as a share of
// the need: no "∞ %", but "none", as the tool says.
void TestPullWindow::absurdNozzlesGetNoPercentage()
{
    QVERIFY(OpenPull());
    Paste(WorkedRows);
    TypeOver(Kit()->Installed()->Box(), QStringLiteral("1e308"));
    QCOMPARE(Cell(2, PullRowsModel::CoverageColumn), QStringLiteral("none"));
    QCOMPARE(Shown("worstCoverage"), QStringLiteral("none"));
    QCOMPARE(Shown("bestCoverage"), QStringLiteral("none"));
    QCOMPARE(Shown("pullSentences"), QStringLiteral("The installed nozzles flow more than can be counted: no coverage "
                                                    "or fuel share can be given."));
    QVERIFY(!Shown("pullSentences").contains(QStringLiteral("∞")));
}

// As the Plan tab flags the plan's share of the fuel flow, the Pull tab
// marks the rows that spray more than the band's 25 % and counts them.
void TestPullWindow::rowsAboveTheFuelBandAreMarked()
{
    QVERIFY(OpenPull());
    Paste(WorkedRows);
    const PullRowsModel *model = Table()->Model();
    QStringList marked;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex delivered = model->index(row, PullRowsModel::DeliveredColumn);
        const bool tinted = delivered.data(Qt::BackgroundRole).isValid();
        QCOMPARE(tinted, delivered.data(Qt::ToolTipRole).toString().contains(QStringLiteral("above the usual 10–25 %")));
        if (tinted)
            marked << Cell(row, PullRowsModel::RpmColumn);
    }
    // A switch at 5 psi: 4.11 gph against 12.69 gph of fuel at 3,500 rpm is
    // 32.4 %, and more at 3,000 rpm.
    QCOMPARE(marked, QStringList({"3000", "3500"}));
    QCOMPARE(Shown("aboveFuelBand"), QStringLiteral("2 rows, marked in the table"));
    ChooseByKeys(Kit()->Kind(), 2);
    QTest::mouseClick(Kit()->SuggestButton(), Qt::LeftButton);
    QCOMPARE(Shown("aboveFuelBand"), QStringLiteral("0 rows"));
}

// On a log nearly every row matters, and its dot sits on the need line: the
// line is drawn over the dots, so as much of it shows as without them.
void TestPullWindow::dotsNeverHideTheLineTheyMark()
{
    const QColor needColour(0x22, 0xc5, 0x5e);
    PlotData data;
    data.XMin = 0;
    data.XMax = 100;
    data.YMax = 100;
    PlotData::Curve need{QStringLiteral("Need"), needColour, {}};
    PlotData::Curve dots{QStringLiteral("Rows that matter"), QColor(0xf9, 0x73, 0x16), {}};
    dots.Dots = true;
    for (int x = 0; x <= 100; x += 2) {
        need.Points.emplace_back(x, x);
        dots.Points.emplace_back(x, x);
    }
    const auto needPixels = [&](const std::vector<PlotData::Curve> &curves) {
        LinePlot plot;
        plot.resize(400, 300);
        PlotData shown = data;
        shown.Curves = curves;
        plot.SetData(shown);
        const QImage image = plot.grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == needColour;
        return count;
    };
    const int alone = needPixels({need});
    QVERIFY(alone > 100);
    QVERIFY2(needPixels({need, dots}) >= alone * 95 / 100, qPrintable(QString::number(alone)));
}

// A cell too narrow for its number shows it in fewer digits, keeping its
// magnitude, not cut from the right; wide enough, the number whole.
void TestPullWindow::narrowCellsKeepTheMagnitude()
{
    QVERIFY(OpenPull());
    Paste(QStringLiteral("19999.5\t12.25\n"));
    PullTable *table = Table()->Table();
    const QModelIndex rpm = Table()->Model()->index(0, PullRowsModel::RpmColumn);
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.rect = QRect(0, 0, table->fontMetrics().horizontalAdvance(QStringLiteral("19999")), 20);
    QCOMPARE(NumberCellDelegate::ShownText(option, rpm), QStringLiteral("2E+04"));
    option.rect.setWidth(200);
    QCOMPARE(NumberCellDelegate::ShownText(option, rpm), QStringLiteral("19999.5"));
    QVERIFY(qobject_cast<NumberCellDelegate *>(table->itemDelegate()));
}

// The assumed pull of an engine said to turn 1e38 rpm (the arithmetic keeps
// no limit): its texts show the figure in bounded form, not in 39 digits.
void TestPullWindow::hugeEngineKeepsNumbersBounded()
{
    QVERIFY(OpenPull());
    MainWindowResults huge = WorkedEngine;
    huge.MaxRpm = 1e38;
    huge.RpmText = QStringLiteral("1e38");
    m_window->FollowMainWindow(huge);
    QVERIFY2(Shown("pullSource").startsWith(QStringLiteral("Assumed: a typical pull to 1E+38 rpm,")),
             qPrintable(Shown("pullSource")));
    for (int row = 0; row < Table()->Model()->rowCount(); ++row)
        QVERIFY2(Cell(row, PullRowsModel::RpmColumn).size() <= 10, qPrintable(Cell(row, PullRowsModel::RpmColumn)));
    static const QRegularExpression longRun(QStringLiteral("[0-9,]{16}"));
    for (const char *label : {"pullSource", "pullSentences", "worstCoverage", "bestCoverage"})
        QVERIFY2(!Shown(label).contains(longRun), qPrintable(Shown(label)));
}

void TestPullWindow::suggestionGoesWithWhatItWasFor_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("kept");
    QTest::newRow("another pull pasted") << "paste" << false;
    QTest::newRow("a row edited") << "cell" << false;
    QTest::newRow("other nozzles") << "nozzles" << false;
    QTest::newRow("another pump") << "pump" << false;
    QTest::newRow("another engine") << "engine" << false;
    QTest::newRow("pressures in bar") << "bar" << false;
    QTest::newRow("the plot against time") << "plot" << true;
}

// After Suggest, a change to anything the points were worked out from takes
// the note away: it would vouch for points that now deliver 4.6 % of the
// need. Only what it does not depend on leaves it.
void TestPullWindow::suggestionGoesWithWhatItWasFor()
{
    QFETCH(QString, change);
    QVERIFY(OpenPull());
    OpenLog(Fixture(QStringLiteral("time-rpm-boost.csv")));
    ChooseByKeys(Kit()->Kind(), 2);
    QTest::mouseClick(Kit()->SuggestButton(), Qt::LeftButton);
    const QString note = Shown("suggestion");
    QVERIFY2(note.startsWith(QStringLiteral("Suggested: ")), qPrintable(note));

    if (change == QStringLiteral("paste")) {
        Paste(WorkedRows);
    } else if (change == QStringLiteral("cell")) {
        QTableView *table = Table()->Table();
        table->setCurrentIndex(Table()->Model()->index(0, PullRowsModel::BoostColumn));
        TypeIntoCell(table, QStringLiteral("3"));
    } else if (change == QStringLiteral("nozzles")) {
        TypeOver(Kit()->Installed()->Box(), QStringLiteral("1.5"));
    } else if (change == QStringLiteral("pump")) {
        Retype(m_window->PumpPressure(), QStringLiteral("150"));
    } else if (change == QStringLiteral("engine")) {
        MainWindowResults bigger = WorkedEngine;
        bigger.Litres = 2.5;
        bigger.LitersText = QStringLiteral("2.5");
        m_window->FollowMainWindow(bigger);
    } else if (change == QStringLiteral("bar")) {
        ChooseByKeys(m_window->PressureUnitChoice(), 1);
    } else {
        ChooseByKeys(Pull()->PlotAgainst(), 1);
    }
    QTEST(Shown("suggestion") == note, "kept");
    QCOMPARE(Kit()->SuggestionNote()->isVisibleTo(Kit()), Shown("suggestion") == note);
}

void TestPullWindow::suggestSaysWhyThereIsNone()
{
    QVERIFY(OpenPull());
    Paste(WorkedRows);
    ChooseByKeys(Kit()->Kind(), 2);
    TypeOver(Kit()->Installed()->Box(), QStringLiteral("2"));
    QTest::mouseClick(Kit()->SuggestButton(), Qt::LeftButton);
    // 2 gph × √1.8 = 2.683 gph of the 3.72 needed at the top.
    QCOMPARE(Shown("suggestion"), QStringLiteral("No suggestion: the nozzles deliver only 72 % of the need at the top "
                                                 "of the pull. Larger nozzles are needed."));
    QCOMPARE(Kit()->Start()->Box()->text(), QStringLiteral("5"));
    Retype(m_window->PumpPressure(), QStringLiteral("x"));
    QTest::mouseClick(Kit()->SuggestButton(), Qt::LeftButton);
    QCOMPARE(Shown("suggestion"), QStringLiteral("No suggestion: fill in the marked boxes to see the check."));
}

void TestPullWindow::pullAndControllerAreRemembered()
{
    QVERIFY(OpenPull());
    Paste(WorkedRows);
    ChooseByKeys(Kit()->Kind(), 2);
    QTest::mouseClick(Kit()->SuggestButton(), Qt::LeftButton);
    TypeOver(Kit()->Installed()->Box(), QStringLiteral("1.5 + 1.5"));
    ChooseByKeys(m_window->PressureUnitChoice(), 1);
    m_window.reset();

    m_window = MakeWindow();
    QCOMPARE(Kit()->Kind()->currentText(), QStringLiteral("Progressive"));
    // Shown as the boxes show bar, not in the fifteen digits kept.
    QCOMPARE(Kit()->Start()->Box()->text(), QStringLiteral("0.621"));
    QCOMPARE(Kit()->Full()->Box()->text(), QStringLiteral("1.441"));
    // 9.0 and 20.90 psi in bar, the full point kept as suggested, not as
    // shown: 9 + 11 psi × 4.0249 / 3.72 gph = 20.9017 psi = 1.441119 bar.
    QVERIFY(qAbs(*Kit()->Start()->Value() - 0.6205284) < 1e-7);
    QVERIFY(qAbs(*Kit()->Full()->Value() - 1.441119) < 1e-6);
    QCOMPARE(Kit()->Installed()->RatingsGph(), (std::vector<double>{1.5, 1.5}));
    QCOMPARE(Table()->Model()->rowCount(), 7);
    QCOMPARE(Cell(2, PullRowsModel::RpmColumn), QStringLiteral("3500"));
    QCOMPARE(Shown("pullSource"), QStringLiteral("Your own rows, as you left them."));
    QVERIFY(!Table()->AssumedButton()->isHidden() && Table()->AssumedButton()->isEnabled());

    // Back to the assumed pull and the plan's pick: nothing of the rows or
    // the nozzles stays in the file.
    QTest::mouseClick(Table()->AssumedButton(), Qt::LeftButton);
    TypeOver(Kit()->Installed()->Box(), QString());
    m_window.reset();
    QSettings stored(m_settingsFile, QSettings::IniFormat);
    QVERIFY(!stored.contains(QStringLiteral("NozzlePlanner/pullRows")));
    QVERIFY(!stored.contains(QStringLiteral("NozzlePlanner/pullInstalledGph")));
    QCOMPARE(stored.value(QStringLiteral("NozzlePlanner/pullController")).toString(), QStringLiteral("progressive"));
}

void TestPullWindow::storedLogIsReadAgain()
{
    QVERIFY(OpenPull());
    OpenLog(Fixture(QStringLiteral("several-candidates.csv")));
    QComboBox *rpm = Table()->RpmColumn();
    rpm->setFocus();
    QTest::keyClick(rpm, Qt::Key_Down);
    QTRY_VERIFY(!Table()->IsReading());
    QCOMPARE(rpm->currentText(), QStringLiteral("RPM Target"));
    m_window.reset();

    m_window = MakeWindow();
    QTRY_VERIFY(!Table()->IsReading());
    QCOMPARE(Shown("pullSource"),
             QStringLiteral("2 rows from several-candidates.csv: RPM from \"RPM Target\" (also found: \"Engine "
                            "Speed\"), boost from \"MAP\" (kPa, inferred, absolute; also found: \"Boost\"); "
                            "separator \",\", time from \"Time\"."));
    QCOMPARE(Cell(0, PullRowsModel::RpmColumn), QStringLiteral("3100"));

    // A log gone since: said, and still remembered.
    QVERIFY(QFile::copy(Fixture(QStringLiteral("map-kpa.csv")), m_dir.filePath(QStringLiteral("run3.csv"))));
    QVERIFY(ShowActive(*m_window));
    OpenLog(m_dir.filePath(QStringLiteral("run3.csv")));
    m_window.reset();
    QVERIFY(QFile::remove(m_dir.filePath(QStringLiteral("run3.csv"))));
    m_window = MakeWindow();
    QTRY_VERIFY(!Table()->IsReading());
    QCOMPARE(Shown("pullProblem"), QStringLiteral("run3.csv: cannot be read (No such file or directory). The assumed "
                                                  "pull shows until the log can be read."));
    m_window.reset();
    QSettings stored(m_settingsFile, QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("NozzlePlanner/pullLog")).toString(), m_dir.filePath(QStringLiteral("run3.csv")));
}

void TestPullWindow::editedLongLogIsNotReadAgain_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("rows pasted over some") << "paste";
    QTest::newRow("a cell typed in") << "cell";
}

// A log too long to keep as rows is remembered by its file; once the table
// is edited it no longer shows that file, so the next start must not read
// it again, and the table says so when the edit is made.
void TestPullWindow::editedLongLogIsNotReadAgain()
{
    QFETCH(QString, edit);
    const QString path = m_dir.filePath(QStringLiteral("long.csv"));
    {
        QFile log(path);
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("RPM,Boost (psi)\n");
        for (int i = 0; i < 12000; ++i)
            log.write(QByteArray::number(2000 + i % 4500) + ",15\n");
    }
    QVERIFY(OpenPull());
    OpenLog(path);
    QCOMPARE(Table()->Model()->rowCount(), 12000);
    QTableView *table = Table()->Table();
    if (edit == QStringLiteral("paste")) {
        table->selectRow(3);
        Paste(QStringLiteral("3000\t5\n3500\t12\n"));
        QCOMPARE(Table()->Model()->rowCount(), 12001);
    } else {
        table->setCurrentIndex(Table()->Model()->index(2, PullRowsModel::BoostColumn));
        TypeIntoCell(table, QStringLiteral("3"));
        QCOMPARE(Cell(2, PullRowsModel::BoostColumn), QStringLiteral("3.0"));
    }
    QVERIFY2(Shown("pullProblem").contains(QStringLiteral("more than the 10,000 the planner remembers: the next start "
                                                          "shows the assumed pull")),
             qPrintable(Shown("pullProblem")));
    m_window.reset();

    m_window = MakeWindow();
    QVERIFY(!Table()->IsReading());
    m_window->FollowMainWindow(WorkedEngine);
    QVERIFY2(Shown("pullSource").startsWith(QStringLiteral("Assumed: ")), qPrintable(Shown("pullSource")));
    QCOMPARE(Table()->Model()->rowCount(), 19);
}

void TestPullWindow::storedPullOutOfRangeFallsBack_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<int>("rows");
    QTest::newRow("as stored") << "pullInstalledGph=1.5, 2\npullRows=3000 5, 4000 20" << "1.5 + 2" << 2;
    QTest::newRow("a rating of zero") << "pullInstalledGph=1.5, 0" << "3" << 19;
    QTest::newRow("a row below zero RPM") << "pullRows=3000 5, -4000 20" << "3" << 19;
    QTest::newRow("a row that is not two numbers") << "pullRows=3000 5, 4000" << "3" << 19;
    QTest::newRow("an unknown controller") << "pullController=turbo" << "3" << 19;
}

void TestPullWindow::storedPullOutOfRangeFallsBack()
{
    QFETCH(QString, lines);
    {
        QFile file(m_settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write(QStringLiteral("[NozzlePlanner]\npumpPsi=200\n%1\n").arg(lines).toUtf8());
    }
    m_window = MakeWindow();
    m_window->FollowMainWindow(WorkedEngine);
    QTEST(Kit()->Installed()->Box()->text(), "installed");
    QTEST(Table()->Model()->rowCount(), "rows");
    QCOMPARE(Kit()->Kind()->currentText(), QStringLiteral("Boost switch"));
}

void TestPullWindow::copyIncludesThePullCheck()
{
    QVERIFY(OpenPull());
    Paste(WorkedRows);
    QGuiApplication::clipboard()->clear();
    PressAccessKey(m_window.get(), Qt::Key_C);
    const QString text = QGuiApplication::clipboard()->text();
    for (const char *expected :
         {"\n\nPull check\nPull: 7 rows pasted: RPM and boost in psi.\n", "Controller: a boost switch at 5 psi\n",
          "Installed nozzles: 3 gph @ 100 psi\n",
          "From 3,500 to 6,500 rpm the nozzles deliver 108.2–399.2 % of the need;",
          "Worst coverage: 108.2 % at row 7 (6,500 rpm, 20 psi)\n", "Rows that matter: 5 of 7,",
          "Row 2: 3,000 rpm, 5 psi: need 0.31 gph, delivered 4.19 gph,",
          "Row 7: 6,500 rpm, 20 psi: need 3.72 gph, delivered 4.02 gph, 108.2 % of the need,",
          "A row needs the flow needed × H(row) / H(top)"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    QVERIFY(!text.contains(QChar(0x00a0)));

    // The box left empty for the plan's pick: the nozzle used is named.
    TypeOver(Kit()->Installed()->Box(), QString());
    PressAccessKey(m_window.get(), Qt::Key_C);
    QVERIFY2(QGuiApplication::clipboard()->text().contains(
                 QStringLiteral("Installed nozzles: 3 gph @ 100 psi, the plan's pick\n")),
             qPrintable(QGuiApplication::clipboard()->text()));

    // The printed plan has the pull check's plot as its third picture.
    m_dialogs->pdfAnswer = m_dir.filePath(QStringLiteral("pull.pdf"));
    PressAccessKey(m_window.get(), Qt::Key_X);
    QFile pdf(m_dialogs->pdfAnswer);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QCOMPARE(pdf.readAll().count("/Subtype /Image"), 3);

    // A long pull: the clipboard says where the rows are; paper gets no
    // hint about keys and screens.
    QString rows;
    for (int i = 0; i < 150; ++i)
        rows += QStringLiteral("%1\t%2\n").arg(2500 + 26 * i).arg(i < 50 ? i * 0.4 : 20);
    Table()->Table()->selectAll();
    Paste(rows);
    const QString copied = Pull()->TextLines(PlannerPage::TextFor::Clipboard).join(QLatin1Char('\n'));
    QVERIFY2(copied.contains(QStringLiteral("press Ctrl+C")), qPrintable(copied));
    const QString printed = Pull()->TextLines(PlannerPage::TextFor::Paper).join(QLatin1Char('\n'));
    QVERIFY(!printed.contains(QStringLiteral("Ctrl")) && !printed.contains(QStringLiteral("select")));
    // Paper lists them in a grid of their own, 100 of them.
    QVERIFY2(!printed.contains(QStringLiteral("Row 1:")), qPrintable(printed));
    const PaperGrid listed = Pull()->RowsOnPaper();
    QCOMPARE(listed.Rows.size(), std::size_t(100));
    QVERIFY2(listed.Note.endsWith(QStringLiteral("100 of the 120 rows that matter are listed, spread evenly, the worst "
                                                 "among them; the plot shows all 150.")),
             qPrintable(listed.Note));
}

QTEST_MAIN(TestPullWindow)
#include "tst_pull_window.moc"
