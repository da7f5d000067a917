#include "gui_helpers.h"
#include "scripted_toolkit.h"
#include "ui/clickable_label.h"
#include "ui/form1.h"
#include "ui/planner/evaporation_section.h"
#include "ui/planner/line_plot.h"
#include "ui/planner/main_window_results.h"
#include "ui/planner/nozzle_list_editor.h"
#include "ui/planner/nozzle_planner_window.h"
#include "ui/planner/number_field.h"
#include "ui/planner/plan_section.h"

#include <QtTest>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

// The 6500 rpm / 20 psi / 2.0 L engine's figures as the main window shows them.
const MainWindowResults WorkedExample{3.72f, 20, 460};

class TestNozzlePlannerWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mainWindowBuildsThePlannerOnlyWhenAsked_data();
    void mainWindowBuildsThePlannerOnlyWhenAsked();
    void altNDoesNothingWhileABoxIsOpen();
    void exitClosesThePlannerToo();
    void typingAPumpPressureShowsThePicks();
    void fuelShareSaysWhereTheFlowFalls_data();
    void fuelShareSaysWhereTheFlowFalls();
    void noPlanSaysWhyInPlaceOfOne_data();
    void noPlanSaysWhyInPlaceOfOne();
    void boxThatIsNotANumberIsMarkedWithoutABox_data();
    void boxThatIsNotANumberIsMarkedWithoutABox();
    void numbersFollowTheLocale();
    void calculateRefillsAndEditingMarksTheFiguresStale();
    void unitsConvertTheValuesShown();
    void sizeLabelledInMlPerMinIsAddedAsItsRating();
    void removeAndResetTheList();
    void copyPutsThePlanOnTheClipboard();
    void settingsRoundTripThroughTheirFile();
    void evaporationAcceptanceExample();
    void evaporationSaysWhatItCannotCheck_data();
    void evaporationSaysWhatItCannotCheck();
    void flowPlotRunsPastTheBoostForThePicks();
    void accessKeysAreUnique();
    void everyCaptionsAccessKeyFocusesItsBox();
    void wrappedFiguresShowEveryLine();
    void tabGoesThroughTheInputsInReadingOrder();

private:
    std::unique_ptr<NozzlePlannerWindow> MakeWindow();
    void Type(NumberField *field, const QString &text);
    void ChooseByKeys(QComboBox *choice, int index);
    QString Shown(const char *name) const;
    NozzlePlannerWindow *OpenFromForm(Form1 &form);
    void Calculate(Form1 &form, const QString &rpm, const QString &boost, const QString &liters);

    QTemporaryDir m_dir;
    QString m_settingsFile;
    int m_testNumber = 0;
    std::unique_ptr<NozzlePlannerWindow> m_window;
};

void TestNozzlePlannerWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    // The main window opens the planner on the program's own settings; here
    // they live in the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Ravenmoor"));
    QCoreApplication::setApplicationName(QStringLiteral("Viveririr"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestNozzlePlannerWindow::init()
{
    m_settingsFile = m_dir.filePath(QStringLiteral("planner-%1.ini").arg(++m_testNumber));
    QFile::remove(QSettings().fileName());
}

void TestNozzlePlannerWindow::cleanup()
{
    m_window.reset();
}

std::unique_ptr<NozzlePlannerWindow> TestNozzlePlannerWindow::MakeWindow()
{
    return std::make_unique<NozzlePlannerWindow>(std::make_unique<QSettings>(m_settingsFile, QSettings::IniFormat));
}

void TestNozzlePlannerWindow::Type(NumberField *field, const QString &text)
{
    field->Box()->setFocus();
    field->Box()->selectAll();
    QTest::keyClick(field->Box(), Qt::Key_Backspace);
    QTest::keyClicks(field->Box(), text);
}

void TestNozzlePlannerWindow::ChooseByKeys(QComboBox *choice, int index)
{
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(choice, Qt::Key_Down);
    QCOMPARE(choice->currentIndex(), index);
}

QString TestNozzlePlannerWindow::Shown(const char *name) const
{
    const auto *label = m_window->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

NozzlePlannerWindow *TestNozzlePlannerWindow::OpenFromForm(Form1 &form)
{
    PressAccessKey(&form, Qt::Key_N);
    auto *planner = form.findChild<NozzlePlannerWindow *>();
    return planner && QTest::qWaitForWindowExposed(planner) ? planner : nullptr;
}

void TestNozzlePlannerWindow::Calculate(Form1 &form, const QString &rpm, const QString &boost,
                                        const QString &liters)
{
    for (const auto &[box, text] : {std::pair{form.txtRPM, rpm}, {form.txtBoost, boost}, {form.txtLiters, liters}}) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    QTest::mouseClick(form.btnCalculate, Qt::LeftButton);
}

void TestNozzlePlannerWindow::mainWindowBuildsThePlannerOnlyWhenAsked_data()
{
    QTest::addColumn<int>("way");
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
    QVERIFY(!form.findChild<NozzlePlannerWindow *>());
    for (ClickableLabel *note : form.Label3)
        QTRY_COMPARE(note->cursor().shape(), Qt::BitmapCursor);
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
    QVERIFY(!planner->isModal());

    // Opening again brings back the same window.
    planner->close();
    QVERIFY(ShowActive(form));
    open();
    QCOMPARE(form.findChildren<NozzlePlannerWindow *>().size(), 1);
    QTRY_VERIFY(planner->isVisible());
    QVERIFY(toolkit.messages.isEmpty());
}

void TestNozzlePlannerWindow::altNDoesNothingWhileABoxIsOpen()
{
    ScriptedToolkit toolkit;
    Form1 form(toolkit);
    QVERIFY(ShowActive(form));
    bool pressed = false;
    WhenModalAppears([&](QWidget *box) {
        QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
        QTest::keyClick(&form, Qt::Key_N, Qt::AltModifier);
        pressed = true;
    });
    QTest::mouseClick(form.btnAboutUs, Qt::LeftButton);
    QVERIFY(!ModalWaitTimedOut());
    QVERIFY(pressed);
    QVERIFY(!form.findChild<NozzlePlannerWindow *>());
}

void TestNozzlePlannerWindow::exitClosesThePlannerToo()
{
    ScriptedToolkit toolkit;
    Form1 form(toolkit);
    QVERIFY(ShowActive(form));
    NozzlePlannerWindow *planner = OpenFromForm(form);
    QVERIFY(planner);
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
    QVERIFY(ShowActive(form));
    Calculate(form, QStringLiteral("6500"), QStringLiteral("20"), QStringLiteral("2.0"));
    QCOMPARE(form.txtresult0->text(), QStringLiteral("3.72 gph"));
    NozzlePlannerWindow *planner = OpenFromForm(form);
    QVERIFY(planner);
    QVERIFY(planner->MainWindowNote()->isHidden());
    QCOMPARE(planner->FlowNeeded()->Box()->text(), QStringLiteral("3.72"));
    QCOMPARE(planner->Boost()->Box()->text(), QStringLiteral("20"));

    planner->PumpPressure()->Box()->setFocus();
    QTest::keyClicks(planner->PumpPressure()->Box(), QStringLiteral("200"));

    const auto shown = [&](const char *name) { return planner->findChild<QLabel *>(QLatin1String(name))->text(); };
    QVERIFY2(shown("differential").startsWith(QStringLiteral("180 psi")), qPrintable(shown("differential")));
    QCOMPARE(shown("ratingNeeded"), QStringLiteral("2.77 gph @ 100 psi"));
    QCOMPARE(shown("oneBelow"), QStringLiteral("2.5 gph: 3.35 gph, 90.2 % of the flow needed"));
    QCOMPARE(shown("oneAtOrAbove"), QStringLiteral("3 gph: 4.02 gph, 108.2 % of the flow needed"));
    QVERIFY(shown("twoBelow").startsWith(QStringLiteral("1.25 + 1.5 gph: ")));
    QVERIFY(shown("twoAtOrAbove").startsWith(QStringLiteral("1.5 + 1.5 gph: ")));
    QCOMPARE(shown("fuelShare"), QStringLiteral("12.2 % of 30.60 gph of gasoline: inside the usual 10–25 % band."));
    QCOMPARE(shown("tank"), QStringLiteral("no tank size entered"));

    Type(planner->TankSize(), QStringLiteral("2"));
    QCOMPARE(shown("tank"), QStringLiteral("29.8 minutes of continuous spray with 3 gph"));
    QVERIFY(toolkit.messages.isEmpty());
}

void TestNozzlePlannerWindow::fuelShareSaysWhereTheFlowFalls_data()
{
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("afr");
    QTest::addColumn<QString>("fuelShare");
    QTest::newRow("below the band") << "2" << "11.5"
                                    << "6.5 % of 30.60 gph of gasoline: below the usual 10–25 % band: "
                                       "less than is commonly recommended.";
    QTest::newRow("above the band") << "10" << "11.5"
                                    << "32.7 % of 30.60 gph of gasoline: above the usual 10–25 % band: "
                                       "more than is commonly recommended.";
    QTest::newRow("leaner mixture, less fuel") << "3.72" << "14.7"
                                               << "15.5 % of 23.94 gph of gasoline: inside the usual 10–25 % band.";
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

void TestNozzlePlannerWindow::noPlanSaysWhyInPlaceOfOne_data()
{
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("pump");
    QTest::addColumn<QString>("lineLoss");
    QTest::addColumn<QString>("message");
    QTest::newRow("pump equals boost") << "3.72" << "20" << "0" << "The pump cannot spray against this boost.";
    QTest::newRow("line loss eats the rest") << "3.72" << "30" << "10" << "The pump cannot spray against this boost.";
    QTest::newRow("no flow") << "0" << "200" << "0" << "No flow to plan for.";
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
    Type(m_window->FlowNeeded(), flow);
    Type(m_window->LineLoss(), lineLoss);
    Type(m_window->PumpPressure(), pump);
    QTEST(Shown("planMessage"), "message");
    QVERIFY(m_window->findChild<QLabel *>(QStringLiteral("planMessage"))->isVisible());
    QVERIFY(!m_window->findChild<QLabel *>(QStringLiteral("oneAtOrAbove"))->isVisible());
    QVERIFY(m_window->Plan()->Plot()->IsEmpty());
}

void TestNozzlePlannerWindow::boxThatIsNotANumberIsMarkedWithoutABox_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::newRow("pump pressure with letters") << "pumpPressure" << "2x0" << "Not a number";
    QTest::newRow("pump pressure emptied") << "pumpPressure" << "" << "Type a number";
    QTest::newRow("grouped thousands") << "pumpPressure" << "1,000" << "Not a number";
    QTest::newRow("too large for a double") << "boost" << "1e400" << "Too large";
    QTest::newRow("air/fuel ratio of zero") << "afr" << "0" << "Must be above zero";
    QTest::newRow("negative line loss") << "lineLoss" << "-3" << "Must not be below zero";
    QTest::newRow("tank with a unit typed") << "tankSize" << "2gal" << "Not a number";
    QTest::newRow("humidity over 100") << "humidity" << "120" << "Must be 0 to 100";
    QTest::newRow("charge temperature") << "chargeIn" << "hot" << "Not a number";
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
    const QString before = box->Box()->text();
    QVERIFY(!box->IsMarked());

    Type(box, text);
    QVERIFY(box->IsMarked());
    QVERIFY(box->Hint()->isVisible());
    QCOMPARE(box->Hint()->text(), hint);
    QCOMPARE(box->Box()->toolTip(), hint);
    QCOMPARE(box->Box()->text(), text);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(QApplication::focusWidget(), box->Box());
    if (field == QStringLiteral("humidity") || field == QStringLiteral("chargeIn"))
        QCOMPARE(Shown("evaporationSentences"), QStringLiteral("Fill in the marked boxes to see the check."));
    else
        QCOMPARE(Shown("planMessage"), QStringLiteral("Fill in the marked boxes to see a plan."));

    Type(box, before.isEmpty() ? QStringLiteral("5") : before);
    QVERIFY(!box->IsMarked());
    QVERIFY(m_window->findChild<QLabel *>(QStringLiteral("oneAtOrAbove"))->isVisible());
}

void TestNozzlePlannerWindow::numbersFollowTheLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    QCOMPARE(m_window->FlowNeeded()->Box()->text(), QStringLiteral("3,72"));
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    Type(m_window->LineLoss(), QStringLiteral("2.5"));
    QCOMPARE(m_window->LineLoss()->Hint()->text(), QStringLiteral("Not a number"));
    Type(m_window->LineLoss(), QStringLiteral("2,5"));
    QVERIFY(!m_window->LineLoss()->IsMarked());
    QVERIFY2(Shown("differential").startsWith(QStringLiteral("177,5 psi")), qPrintable(Shown("differential")));
    QCOMPARE(Shown("oneAtOrAbove"), QStringLiteral("3 gph: 4,00 gph, 107,4 % of the flow needed"));
}

void TestNozzlePlannerWindow::calculateRefillsAndEditingMarksTheFiguresStale()
{
    ScriptedToolkit toolkit;
    Form1 form(toolkit);
    QVERIFY(ShowActive(form));
    NozzlePlannerWindow *planner = OpenFromForm(form);
    QVERIFY(planner);
    QVERIFY(planner->MainWindowNote()->isVisible());
    QVERIFY(planner->MainWindowNote()->text().startsWith(QStringLiteral("No results from the main window yet")));

    QVERIFY(ShowActive(form));
    Calculate(form, QStringLiteral("6500"), QStringLiteral("20"), QStringLiteral("2.0"));
    QVERIFY(planner->MainWindowNote()->isHidden());
    QCOMPARE(planner->FlowNeeded()->Box()->text(), QStringLiteral("3.72"));
    Type(planner->PumpPressure(), QStringLiteral("200"));
    Type(planner->FlowNeeded(), QStringLiteral("5"));

    // Editing an input of the main window empties its results: the planner
    // keeps its figures and says they are not the main window's.
    form.txtBoost->setFocus();
    QTest::keyClick(form.txtBoost, Qt::Key_End);
    QTest::keyClick(form.txtBoost, Qt::Key_5);
    QVERIFY(form.txtresult0->text().isEmpty());
    QVERIFY(!planner->MainWindowNote()->isHidden());
    QCOMPARE(planner->MainWindowNote()->text(),
             QStringLiteral("Not the main window's current results: press Calculate there."));
    QCOMPARE(planner->FlowNeeded()->Box()->text(), QStringLiteral("5"));
    QVERIFY(planner->findChild<QLabel *>(QStringLiteral("oneAtOrAbove"))->text().startsWith(QStringLiteral("4 gph")));

    // A new Calculate brings the main window's figures back, 205 psi boost included.
    QTest::mouseClick(form.btnCalculate, Qt::LeftButton);
    QVERIFY(planner->MainWindowNote()->isHidden());
    QCOMPARE(planner->Boost()->Box()->text(), QStringLiteral("205"));
    QCOMPARE(planner->FlowNeeded()->Box()->text(), form.txtresult0->text().chopped(4));
    QCOMPARE(planner->findChild<QLabel *>(QStringLiteral("planMessage"))->text(),
             QStringLiteral("The pump cannot spray against this boost."));
}

void TestNozzlePlannerWindow::unitsConvertTheValuesShown()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    Type(m_window->TankSize(), QStringLiteral("2"));
    const auto value = [](NumberField *field) { return field->Value().value_or(-1); };

    ChooseByKeys(m_window->FlowUnitChoice(), 1);
    QCOMPARE(m_window->FlowNeeded()->Unit(), QStringLiteral("L/h"));
    QVERIFY(qAbs(value(m_window->FlowNeeded()) - double(3.72f) * 3.785411784) < 1e-4);
    QCOMPARE(m_window->TankSize()->Unit(), QStringLiteral("L"));
    QVERIFY(qAbs(value(m_window->TankSize()) - 7.570824) < 1e-5);
    QCOMPARE(Shown("oneAtOrAbove"), QStringLiteral("11.36 L/h: 15.24 L/h, 108.2 % of the flow needed"));
    QCOMPARE(m_window->Nozzles()->List()->item(0)->text(), QStringLiteral("1.89 L/h @ 100 psi"));

    ChooseByKeys(m_window->PressureUnitChoice(), 1);
    QVERIFY(qAbs(value(m_window->PumpPressure()) - 200 * 0.0689476) < 1e-5);
    QVERIFY(qAbs(value(m_window->Boost()) - 20 * 0.0689476) < 1e-6);
    QVERIFY2(Shown("differential").startsWith(QStringLiteral("12.41 bar")), qPrintable(Shown("differential")));
    QCOMPARE(Shown("oneAtOrAbove"), QStringLiteral("11.36 L/h: 15.24 L/h, 108.2 % of the flow needed"));

    ChooseByKeys(m_window->TemperatureUnitChoice(), 1);
    QCOMPARE(m_window->EvaporationCheck()->ChargeIn()->Box()->text(), QStringLiteral("140"));
    QCOMPARE(m_window->EvaporationCheck()->Ambient()->Box()->text(), QStringLiteral("77"));
    QCOMPARE(Shown("chargeOut"), QStringLiteral("98.5 °F"));

    ChooseByKeys(m_window->FlowUnitChoice(), 2);
    QVERIFY(Shown("limit").endsWith(QStringLiteral(" mL/min")));
    ChooseByKeys(m_window->FlowUnitChoice(), 0);
    ChooseByKeys(m_window->PressureUnitChoice(), 0);
    QCOMPARE(m_window->FlowNeeded()->Box()->text(), QStringLiteral("3.72"));
    QCOMPARE(m_window->PumpPressure()->Box()->text(), QStringLiteral("200"));
}

void TestNozzlePlannerWindow::sizeLabelledInMlPerMinIsAddedAsItsRating()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    NozzleListEditor *nozzles = m_window->Nozzles();
    const int before = nozzles->List()->count();

    ChooseByKeys(nozzles->NewSizeUnit(), 1);
    Type(nozzles->NewSize(), QStringLiteral("500"));
    QVERIFY(nozzles->TestPressure()->IsMarked());
    QVERIFY(!nozzles->AddButton()->isEnabled());
    Type(nozzles->TestPressure(), QStringLiteral("100"));
    QVERIFY(nozzles->AddButton()->isEnabled());
    PressAccessKey(m_window.get(), Qt::Key_A);

    // 500 mL/min at 100 psi is 7.925 gph at 100 psi.
    QCOMPARE(nozzles->List()->count(), before + 1);
    const auto items = nozzles->List()->findItems(QStringLiteral("7.925 gph @ 100 psi"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    QCOMPARE(nozzles->List()->row(items.front()), nozzles->List()->count() - 3);
    QVERIFY(nozzles->NewSize()->Box()->text().isEmpty());

    // A rating typed directly, in the flow unit shown.
    ChooseByKeys(nozzles->NewSizeUnit(), 0);
    Type(nozzles->NewSize(), QStringLiteral("0.3"));
    QTest::keyClick(nozzles->NewSize()->Box(), Qt::Key_Return);
    QCOMPARE(nozzles->List()->item(0)->text(), QStringLiteral("0.3 gph @ 100 psi"));
    QCOMPARE(nozzles->RatingsGph().front(), 0.3);
}

void TestNozzlePlannerWindow::removeAndResetTheList()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    NozzleListEditor *nozzles = m_window->Nozzles();
    QVERIFY(!nozzles->RemoveButton()->isEnabled());

    // Without the 3 gph size, the next one up is picked.
    const auto three = nozzles->List()->findItems(QStringLiteral("3 gph @ 100 psi"), Qt::MatchExactly);
    QCOMPARE(three.size(), 1);
    nozzles->List()->setFocus();
    nozzles->List()->setCurrentItem(three.front());
    QVERIFY(nozzles->RemoveButton()->isEnabled());
    PressAccessKey(m_window.get(), Qt::Key_R);
    QCOMPARE(nozzles->List()->count(), 14);
    QVERIFY(Shown("oneAtOrAbove").startsWith(QStringLiteral("3.5 gph: ")));

    PressAccessKey(m_window.get(), Qt::Key_D);
    QCOMPARE(nozzles->List()->count(), 15);
    QVERIFY(Shown("oneAtOrAbove").startsWith(QStringLiteral("3 gph: ")));
}

void TestNozzlePlannerWindow::copyPutsThePlanOnTheClipboard()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(WorkedExample);
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    QGuiApplication::clipboard()->clear();
    PressAccessKey(m_window.get(), Qt::Key_C);

    const QString text = QGuiApplication::clipboard()->text();
    for (const char *expected : {"Nozzle Planner\n", "Flow needed: 3.72 gph\n", "Pump pressure: 200 psi\n",
                                 "Air flow (from the main window): 460 CFM\n",
                                 "Flow = rating × √(ΔP / 100 psi)", "One nozzle, at or above: 3 gph: 4.02 gph",
                                 "Two nozzles, below: 1.25 + 1.5 gph", "Share of the fuel flow: 12.2 %",
                                 "Charge temperature: 60 °C", "About 7 % of the water reaches the port as liquid.",
                                 "Charge after injection: 36.9 °C"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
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
    nozzles->List()->setCurrentRow(0);
    QTest::mouseClick(nozzles->RemoveButton(), Qt::LeftButton);
    Type(nozzles->NewSize(), QStringLiteral("9"));
    QTest::mouseClick(nozzles->AddButton(), Qt::LeftButton);
    ChooseByKeys(m_window->PressureUnitChoice(), 1);
    // A box left unfinished keeps the value it last held.
    Type(m_window->Afr(), QStringLiteral("12.5x"));
    const std::vector<double> ratings = nozzles->RatingsGph();
    m_window.reset();

    m_window = MakeWindow();
    QCOMPARE(m_window->PressureUnitChoice()->currentText(), QStringLiteral("bar"));
    QCOMPARE(m_window->PumpPressure()->Box()->text(), QStringLiteral("12.41057"));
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
    QVERIFY(ShowActive(form));
    Calculate(form, QStringLiteral("6500"), QStringLiteral("20"), QStringLiteral("2.0"));
    NozzlePlannerWindow *planner = OpenFromForm(form);
    QVERIFY(planner);
    const auto shown = [&](const char *name) { return planner->findChild<QLabel *>(QLatin1String(name))->text(); };
    QCOMPARE(shown("evaporationSentences"),
             QStringLiteral("About 7 % of the water reaches the port as liquid. "
                            "Up to 3.50 gph of this mix evaporates fully."));
    QCOMPARE(shown("chargeOut"), QStringLiteral("36.9 °C"));
    QCOMPARE(shown("evaporated"), QStringLiteral("95.9 % of the fluid's mass"));
    QCOMPARE(shown("waterEvaporated"), QStringLiteral("92.7 %"));
    QCOMPARE(shown("saturated"), QStringLiteral("yes: water is left over"));
    QCOMPARE(shown("limit"), QStringLiteral("3.50 gph"));

    const PlotData &plot = planner->EvaporationCheck()->Plot()->Data();
    // The flow box holds the Nozzle result as shown, 3.72.
    QCOMPARE(plot.XMax, 7.44);
    QCOMPARE(plot.Markers.size(), std::size_t(2));
    QCOMPARE(plot.Markers[0].Value, 3.72);
    QVERIFY(qAbs(plot.Markers[1].Value - 3.50) < 0.005);
    // Everything evaporates at small flows; less than all at twice the flow.
    QCOMPARE(plot.Curves.front().Points.front().y(), 100.0);
    QVERIFY(plot.Curves.front().Points.back().y() < 90);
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
    if (fromMainWindow)
        m_window->FollowMainWindow(WorkedExample);
    Type(m_window->FlowNeeded(), QStringLiteral("3.72"));
    Type(m_window->Boost(), QStringLiteral("20"));
    Type(m_window->EvaporationCheck()->ChargeIn(), chargeIn);
    QTEST(Shown("evaporationSentences"), "sentence");
    QVERIFY(!m_window->findChild<QLabel *>(QStringLiteral("chargeOut"))->isVisible());
    QVERIFY(m_window->EvaporationCheck()->Plot()->IsEmpty());
}

void TestNozzlePlannerWindow::flowPlotRunsPastTheBoostForThePicks()
{
    m_window = MakeWindow();
    m_window->FollowMainWindow(WorkedExample);
    Type(m_window->PumpPressure(), QStringLiteral("200"));
    const PlotData &plot = m_window->Plan()->Plot()->Data();
    QCOMPARE(plot.XMax, 25.0);
    QCOMPARE(plot.XTitle, QStringLiteral("Boost (psi)"));
    QCOMPARE(plot.YTitle, QStringLiteral("Flow at the nozzle (gph)"));
    QCOMPARE(plot.Curves.size(), std::size_t(2));
    QCOMPARE(plot.Curves[0].Name, QStringLiteral("One nozzle: 3 gph"));
    QCOMPARE(plot.Curves[1].Name, QStringLiteral("Two nozzles: 1.5 + 1.5 gph"));
    // 3 gph rated flows 3 × √2 with 200 psi across it, and falls as boost rises.
    QVERIFY(qAbs(plot.Curves[0].Points.front().y() - 3 * std::sqrt(2.0)) < 1e-12);
    QVERIFY(plot.Curves[0].Points.back().y() < plot.Curves[0].Points.front().y());
    QCOMPARE(plot.Markers[0].Value, 3.72);

    // Small boosts still get a few psi of plot.
    Type(m_window->Boost(), QStringLiteral("2"));
    QCOMPARE(m_window->Plan()->Plot()->Data().XMax, 5.0);
}

void TestNozzlePlannerWindow::accessKeysAreUnique()
{
    m_window = MakeWindow();
    QStringList texts;
    for (const QLabel *label : m_window->findChildren<QLabel *>())
        if (label->buddy())
            texts << label->text();
    for (const QAbstractButton *button : m_window->findChildren<QAbstractButton *>())
        texts << button->text();
    for (const QGroupBox *group : m_window->findChildren<QGroupBox *>())
        texts << group->title();
    QHash<QChar, QString> owners;
    for (const QString &text : texts) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp < 0 || amp + 1 >= text.size())
            continue;
        const QChar key = text.at(amp + 1).toLower();
        QVERIFY2(!owners.contains(key), qPrintable(owners.value(key) + QStringLiteral(" and ") + text));
        owners.insert(key, text);
    }
    QVERIFY(owners.size() >= 15);
}

void TestNozzlePlannerWindow::everyCaptionsAccessKeyFocusesItsBox()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    int captions = 0;
    for (const QLabel *label : m_window->findChildren<QLabel *>()) {
        const qsizetype amp = label->text().indexOf(QLatin1Char('&'));
        if (!label->buddy() || amp < 0)
            continue;
        ++captions;
        m_window->CopyButton()->setFocus();
        const auto key = Qt::Key(QKeySequence(label->text().at(amp + 1).toUpper())[0].key());
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QVERIFY2(QApplication::focusWidget() == label->buddy(), qPrintable(label->text()));
        QVERIFY2(qobject_cast<QLineEdit *>(label->buddy()) || qobject_cast<QComboBox *>(label->buddy()),
                 qPrintable(label->text()));
    }
    QCOMPARE(captions, 14);
}

// A long value wraps onto more lines than a form row first plans for; the
// row must grow with it, in every unit, or the value loses its last lines.
void TestNozzlePlannerWindow::wrappedFiguresShowEveryLine()
{
    m_window = MakeWindow();
    m_window->resize(1100, 800);
    QVERIFY(ShowActive(*m_window));
    m_window->FollowMainWindow(ReadMainWindowResults("3.72 gph", "20", "460"));
    Type(m_window->PumpPressure(), "200");
    for (int unit = 0; unit < m_window->FlowUnitChoice()->count(); ++unit) {
        ChooseByKeys(m_window->FlowUnitChoice(), unit);
        for (const QLabel *label : m_window->findChildren<QLabel *>()) {
            if (!label->wordWrap() || !label->isVisible() || label->text().isEmpty())
                continue;
            QTRY_VERIFY2(label->height() >= label->heightForWidth(label->width()),
                         qPrintable(QStringLiteral("%1: %2 px for %3 px of text")
                                        .arg(label->text())
                                        .arg(label->height())
                                        .arg(label->heightForWidth(label->width()))));
        }
    }
}

void TestNozzlePlannerWindow::tabGoesThroughTheInputsInReadingOrder()
{
    m_window = MakeWindow();
    QVERIFY(ShowActive(*m_window));
    NozzleListEditor *nozzles = m_window->Nozzles();
    EvaporationSection *evaporation = m_window->EvaporationCheck();
    const QList<QWidget *> expected{
        m_window->FlowNeeded()->Box(), m_window->Boost()->Box(), m_window->PumpPressure()->Box(),
        m_window->LineLoss()->Box(), m_window->Afr()->Box(), m_window->TankSize()->Box(),
        m_window->FlowUnitChoice(), m_window->PressureUnitChoice(), m_window->TemperatureUnitChoice(),
        nozzles->List(), nozzles->NewSize()->Box(), nozzles->NewSizeUnit(), nozzles->ResetButton(),
        evaporation->ChargeIn()->Box(), evaporation->Ambient()->Box(), evaporation->Humidity()->Box(),
        evaporation->Methanol()->Box(), m_window->CopyButton()};
    m_window->FlowNeeded()->Box()->setFocus();
    QList<QWidget *> visited{QApplication::focusWidget()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, expected);
}

QTEST_MAIN(TestNozzlePlannerWindow)
#include "tst_nozzle_planner_window.moc"
