/*
 * Drives the nozzle-size editor of NozzlePlannerWindow through keys and clicks, then checks its
 * ratings in gph, the labels its list shows and its message. init builds a new window for each run
 * over its own INI file in a temporary folder, so every test starts from the default list of 15
 * sizes; cleanup destroys it before the next init. m_nozzles points into the current window, so it
 * is valid only between init and cleanup.
 */
#include "gui_helpers.h"
#include "planner_helpers.h"
#include "ui/planner/shared/display_units.h"
#include "ui/planner/plan/nozzle_list_editor.h"
#include "ui/planner/nozzle_planner_window.h"
#include "ui/planner/shared/number_field.h"

#include <QtTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

// The planner's list of the nozzle sizes a user can buy: sizes typed in any
// unit, kept by the label they were entered by, removed with Delete and
// brought back with Undo.
class TestNozzleList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sizeTypedInTheUnitsShownIsStoredAsItsRating_data();
    void sizeTypedInTheUnitsShownIsStoredAsItsRating();
    void sameNozzleTwiceIsRefusedWithAWord();
    void accessKeyFocusesTheListOnItsFirstSize();
    void deleteRemovesTheSelectedSizesAndUndoBringsThemBack();
    void resetToDefaultsCanBeUndone();

private:
    QStringList Rows() const;

    QTemporaryDir m_dir;
    int m_testNumber = 0;
    std::unique_ptr<NozzlePlannerWindow> m_window;
    NozzleListEditor *m_nozzles = nullptr;
};

void TestNozzleList::initTestCase()
{
    // Points QStandardPaths at test locations, so the runs leave the user's own files alone.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    // US English, so "11.36" parses and labels print with a decimal point.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestNozzleList::init()
{
    // init runs before each test and each data row; the counter gives each run a new file, so no
    // settings carry over.
    const QString file = m_dir.filePath(QStringLiteral("planner-%1.ini").arg(++m_testNumber));
    // The window takes ownership of its settings.
    m_window = std::make_unique<NozzlePlannerWindow>(std::make_unique<QSettings>(file, QSettings::IniFormat));
    m_nozzles = m_window->Nozzles();
    // The key clicks below need the window shown and active; the test stops if it is not.
    QVERIFY(ShowActive(*m_window));
}

void TestNozzleList::cleanup()
{
    // Destroys the window and its editor; m_nozzles dangles until the next init sets it.
    m_window.reset();
}

QStringList TestNozzleList::Rows() const
{
    QStringList rows;
    // The text of column 0 in each row of the list's model, top to bottom.
    const QAbstractItemModel *model = m_nozzles->List()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString();
    return rows;
}

void TestNozzleList::sizeTypedInTheUnitsShownIsStoredAsItsRating_data()
{
    QTest::addColumn<int>("flowUnit");
    QTest::addColumn<int>("pressureUnit");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("testPressure"); // empty: a rating at 100 psi
    QTest::addColumn<double>("ratingGph");
    QTest::addColumn<QString>("label");
    // 11.36 L/h / 3.785411784 L/gal; 500 mL/min is 7.92516157 gph, at 7 bar
    // (101.526377 psi) that is 7.92516157 × √(100 / 101.526377) at 100 psi.
    QTest::newRow("rating in L/h") << 1 << 0 << "11.36" << "" << 3.000994514788566 << "11.36 L/h @ 100 psi";
    // Typed in mL/min with no test pressure: the 100 psi of the rating is shown in bar as 6.89.
    QTest::newRow("rating in mL/min, pressures in bar")
        << 2 << 1 << "500" << "" << 7.925161570744453 << "500 mL/min @ 6.89 bar";
    QTest::newRow("seller's label at a bar test pressure")
        << 0 << 1 << "500" << "7" << 7.865361384580576 << "500 mL/min @ 7 bar";
    // 300 mL/min is 18 L/h, and 18 / 3.785411784 = 4.7551 gph; at 100 psi no pressure correction
    // applies.
    QTest::newRow("seller's label at a psi test pressure, flows in L/h")
        << 1 << 0 << "300" << "100" << 4.755096942446672 << "300 mL/min @ 100 psi";
}

void TestNozzleList::sizeTypedInTheUnitsShownIsStoredAsItsRating()
{
    QFETCH(int, flowUnit);
    QFETCH(int, pressureUnit);
    QFETCH(QString, size);
    QFETCH(QString, testPressure);
    QFETCH(double, ratingGph);
    QFETCH(QString, label);
    ChooseByKeys(m_window->FlowUnitChoice(), flowUnit);
    ChooseByKeys(m_window->PressureUnitChoice(), pressureUnit);
    const std::vector<double> before = m_nozzles->RatingsGph();

    // A test pressure switches the new size to the unit choice at index 1 before it is typed;
    // without one the size is a rating at 100 psi.
    if (!testPressure.isEmpty()) {
        ChooseByKeys(m_nozzles->NewSizeUnit(), 1);
        Retype(m_nozzles->TestPressure(), testPressure);
    }
    Retype(m_nozzles->NewSize(), size);
    QTest::keyClick(m_nozzles->NewSize()->Box(), Qt::Key_Return);

    const std::vector<double> after = m_nozzles->RatingsGph();
    QCOMPARE(after.size(), before.size() + 1);
    // The new rating is the one not in the list before; the others keep their exact values, so
    // equality finds it.
    const auto added = std::find_if(after.begin(), after.end(), [&](double rating) {
        return std::find(before.begin(), before.end(), rating) == before.end();
    });
    QVERIFY(added != after.end());
    // On failure, prints the rating to 17 digits.
    QVERIFY2(qAbs(*added - ratingGph) < 1e-9, qPrintable(QString::number(*added, 'g', 17)));
    // The size keeps the label it was entered by, whatever the units shown.
    QVERIFY2(Rows().contains(label), qPrintable(Rows().join(QStringLiteral(" | "))));
    // Moves to another of the three flow units; the label must not change with it.
    ChooseByKeys(m_window->FlowUnitChoice(), (flowUnit + 1) % 3);
    QVERIFY(Rows().contains(label));
}

void TestNozzleList::sameNozzleTwiceIsRefusedWithAWord()
{
    Retype(m_nozzles->NewSize(), QStringLiteral("3"));
    QTest::keyClick(m_nozzles->NewSize()->Box(), Qt::Key_Return);
    // 3 gph @ 100 psi is already among the 15 defaults, so the list does not grow.
    QCOMPARE(m_nozzles->RatingsGph().size(), std::size_t(15));
    QVERIFY(m_nozzles->Message()->isVisible());
    QCOMPARE(m_nozzles->Message()->text(),
             QStringLiteral("Not added: 3 gph @ 100 psi is the same nozzle as 3 gph @ 100 psi, already in the list."));
}

void TestNozzleList::accessKeyFocusesTheListOnItsFirstSize()
{
    // Focus starts in another field so that the move to the list comes from the access key.
    m_window->PumpPressure()->Box()->setFocus();
    PressAccessKey(m_window.get(), Qt::Key_Z);
    QCOMPARE(QApplication::focusWidget(), m_nozzles->List());
    QCOMPARE(m_nozzles->List()->currentIndex().row(), 0);
    QVERIFY(m_nozzles->RemoveButton()->isEnabled());
}

void TestNozzleList::deleteRemovesTheSelectedSizesAndUndoBringsThemBack()
{
    QListView *list = m_nozzles->List();
    list->setFocus();
    // Shift+Down twice from the first row selects three rows; Delete removes 0.5 and the next two,
    // leaving 1.25 first.
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(m_nozzles->RatingsGph().size(), std::size_t(12));
    QCOMPARE(m_nozzles->RatingsGph().front(), 1.25);
    QCOMPARE(m_nozzles->Message()->text(), QStringLiteral("Removed 3 sizes. Undo (Ctrl+Z) puts the list back."));

    // Ctrl+Z in the list restores all 15; with nothing more to undo, the button is disabled.
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_nozzles->RatingsGph().size(), std::size_t(15));
    QCOMPARE(m_nozzles->RatingsGph().front(), 0.5);
    QVERIFY(!m_nozzles->UndoButton()->isEnabled());
}

void TestNozzleList::resetToDefaultsCanBeUndone()
{
    Retype(m_nozzles->NewSize(), QStringLiteral("9"));
    QTest::keyClick(m_nozzles->NewSize()->Box(), Qt::Key_Return);
    QCOMPARE(m_nozzles->RatingsGph().size(), std::size_t(16));

    // The D access key resets the list to the defaults, dropping the 9 gph just added.
    PressAccessKey(m_window.get(), Qt::Key_D);
    QCOMPARE(m_nozzles->RatingsGph().size(), std::size_t(15));
    QVERIFY(m_nozzles->Message()->isVisible());
    QVERIFY(m_nozzles->UndoButton()->isEnabled());
    // Undo brings back the list as it was before the reset, the added size included.
    QTest::mouseClick(m_nozzles->UndoButton(), Qt::LeftButton);
    QCOMPARE(m_nozzles->RatingsGph().size(), std::size_t(16));
    QVERIFY(Rows().contains(QStringLiteral("9 gph @ 100 psi")));
}

// QTEST_MAIN creates the QApplication the widgets need.
QTEST_MAIN(TestNozzleList)
#include "tst_nozzle_list.moc"
