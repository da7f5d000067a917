/*
 * Exercises Form1 through its public widgets and object names. In most tests the form is built on
 * a ScriptedToolkit, whose messages and folderRequests lists are read back to check what the form
 * asked for. One test builds it on a QtToolkit to inspect the real QMessageBox. init creates a
 * fresh toolkit and window and shows the window active before every test, and cleanup destroys
 * them in reverse. The tests cover layout, tab order, access keys, input checks, overflow
 * handling, pasting, exiting and centring on the screen.
 */
#include "errors/show_error_message.h"
#include "scripted_toolkit.h"
#include "gui_helpers.h"
#include "ui/clickable_label.h"
#include "ui/form1.h"

#include <QtTest>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensEmptyWithTheBannerFocused();
    void windowHasMinimizeAndCloseButNoMaximize();
    void layoutFollowsTheTwipGrid_data();
    void layoutFollowsTheTwipGrid();
    void enlargingMovesNothing();
    void boxesCarryTheirLabelsAsAccessibleNames();
    void tabOrder_data();
    void tabOrder();
    void altCCalculates();
    void typingInAnyInputEmptiesTheResults_data();
    void typingInAnyInputEmptiesTheResults();
    void enterDoesNotCalculate();
    void altFIsDeadUntilACalculation();
    void nonNumericInputAsksAndFocusesTheBox_data();
    void nonNumericInputAsksAndFocusesTheBox();
    void overflowShowsTheErrorBoxAndKeepsTheState_data();
    void overflowShowsTheErrorBoxAndKeepsTheState();
    void resultBoxesAreReadOnly();
    void pastedLinesKeepOnlyTheFirst_data();
    void pastedLinesKeepOnlyTheFirst();
    void altEExits();
    void realMessageBoxIsPlainWithOneButton();
    void aWindowTallerThanTheScreenKeepsItsTopOnIt();

private:
    void Calculate(const QString &rpm, const QString &boost, const QString &liters);
    QWidget *Focused() const { return QApplication::focusWidget(); }
    void PressAlt(Qt::Key key);

    std::unique_ptr<ScriptedToolkit> m_toolkit;
    std::unique_ptr<Form1> m_window;
};

void TestForm1::initTestCase()
{
    // Sets the default QLocale to US English once, before any test, so any number read or written
    // through QLocale uses a point for decimals and a comma for grouping, as the inputs and
    // expected texts here assume.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestForm1::init()
{
    m_toolkit = std::make_unique<ScriptedToolkit>();
    m_window = std::make_unique<Form1>(*m_toolkit);
    // Each test starts with the window shown and active, so focus and key clicks reach it.
    QVERIFY(ShowActive(*m_window));
}

void TestForm1::cleanup()
{
    // The window goes first because it was built on the toolkit.
    m_window.reset();
    m_toolkit.reset();
}

// Sends Alt plus the key as an access key, the way a user fires a button's mnemonic.
void TestForm1::PressAlt(Qt::Key key)
{
    PressAccessKey(m_window.get(), key);
}

// Types the three inputs and presses Alt+C without checking the outcome; each caller reads the
// results or messages itself.
void TestForm1::Calculate(const QString &rpm, const QString &boost, const QString &liters)
{
    Type(m_window->txtRPM, rpm);
    Type(m_window->txtBoost, boost);
    Type(m_window->txtLiters, liters);
    PressAlt(Qt::Key_C);
}

void TestForm1::opensEmptyWithTheBannerFocused()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Ravenmoor Viveririr Veldmark"));
    // At start, focus sits on the banner rather than on an input box.
    QCOMPARE(Focused(), m_window->Picture1);
    for (QLineEdit *box : {m_window->txtRPM, m_window->txtBoost, m_window->txtLiters, m_window->txtresult0,
                           m_window->txtresult1, m_window->txtresult2})
        QVERIFY(box->text().isEmpty());
    QVERIFY(!m_window->btnSavetoFile->isEnabled());
    QCOMPARE(m_window->Picture1->toolTip(), QStringLiteral("Visit My Website"));
    // The cursor and pixmap are polled because they may settle only after the window is shown.
    QTRY_COMPARE(m_window->Picture1->cursor().shape(), Qt::BitmapCursor);
    QTRY_COMPARE(m_window->Picture1->pixmap().size(), QSize(483, 146));
}

void TestForm1::windowHasMinimizeAndCloseButNoMaximize()
{
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_window->size(), QSize(487, 423));
}

void TestForm1::layoutFollowsTheTwipGrid_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("rect");
    // Each row gives a widget's geometry in pixels relative to the window, found by object name,
    // so "Label3(1)" is matched as a literal object name.
    QTest::newRow("banner") << "Picture1" << QRect(0, 8, 483, 146);
    QTest::newRow("caption") << "Label1" << QRect(2, 160, 479, 45);
    QTest::newRow("rpm box") << "txtRPM" << QRect(144, 216, 83, 19);
    QTest::newRow("litres box") << "txtLiters" << QRect(144, 296, 83, 19);
    QTest::newRow("gph result") << "txtresult0" << QRect(336, 216, 118, 24);
    QTest::newRow("btu result") << "txtresult2" << QRect(336, 296, 118, 19);
    QTest::newRow("calculate") << "btnCalculate" << QRect(32, 344, 104, 26);
    QTest::newRow("exit") << "Command2" << QRect(344, 344, 104, 26);
    QTest::newRow("second note") << "Label3(1)" << QRect(104, 400, 265, 17);
}

void TestForm1::layoutFollowsTheTwipGrid()
{
    QFETCH(QString, control);
    auto *widget = m_window->findChild<QWidget *>(control);
    // QVERIFY2 names the missing control in the failure message.
    QVERIFY2(widget, qPrintable(control));
    QTEST(widget->geometry(), "rect");
}

void TestForm1::enlargingMovesNothing()
{
    QHash<QWidget *, QRect> before;
    // Only direct children are recorded, so the check concerns their placement in the window.
    for (QWidget *child : m_window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        before.insert(child, child->geometry());
    m_window->resize(900, 700);
    // Waits until the window system applies the resize before the positions are compared.
    QTRY_COMPARE(m_window->size(), QSize(900, 700));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(it.key()->geometry(), it.value());
}

void TestForm1::boxesCarryTheirLabelsAsAccessibleNames()
{
    QCOMPARE(m_window->txtRPM->accessibleName(), QStringLiteral("Max RPM"));
    QCOMPARE(m_window->txtBoost->accessibleName(), QStringLiteral("Max Boost"));
    QCOMPARE(m_window->txtLiters->accessibleName(), QStringLiteral("Engine Liters"));
    QCOMPARE(m_window->txtresult0->accessibleName(), QStringLiteral("Nozzle"));
    QCOMPARE(m_window->txtresult1->accessibleName(), QStringLiteral("CFM"));
    QCOMPARE(m_window->txtresult2->accessibleName(), QStringLiteral("BTU"));
}

void TestForm1::tabOrder_data()
{
    QTest::addColumn<bool>("calculated");
    QTest::addColumn<QStringList>("order");
    const QStringList inputsAndResults{"txtRPM", "txtBoost", "txtLiters", "txtresult0", "txtresult1", "txtresult2"};
    // From the banner, Tab reaches btnCalculate, then Command2, then the six boxes, and comes back
    // round to the banner. A disabled Save button is skipped.
    QTest::newRow("save disabled is skipped")
        << false << QStringList{"btnCalculate", "Command2"} + inputsAndResults + QStringList{"btnAboutUs", "Picture1"};
    QTest::newRow("save enabled after a calculation")
        << true
        << QStringList{"btnCalculate", "Command2"} + inputsAndResults
               + QStringList{"btnSavetoFile", "btnAboutUs", "Picture1"};
}

void TestForm1::tabOrder()
{
    QFETCH(bool, calculated);
    QFETCH(QStringList, order);
    if (calculated) {
        Calculate("6500", "20", "2.0");
        QVERIFY(m_window->btnSavetoFile->isEnabled());
    }
    // Starting on the banner makes the first Tab land on the first name in the list; the list's
    // length sets how many Tabs are pressed.
    m_window->Picture1->setFocus();
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(Focused(), Qt::Key_Tab);
        visited << Focused()->objectName();
    }
    QCOMPARE(visited, order);
}

void TestForm1::altCCalculates()
{
    // 6500 rpm, 20 boost and 2.0 litres give 3.72 gph, 460 and 536. Only the first result carries
    // a unit.
    Calculate("6500", "20", "2.0");
    QCOMPARE(m_window->txtresult0->text(), QStringLiteral("3.72 gph"));
    QCOMPARE(m_window->txtresult1->text(), QStringLiteral("460"));
    QCOMPARE(m_window->txtresult2->text(), QStringLiteral("536"));
    QVERIFY(m_window->btnSavetoFile->isEnabled());
    // A good calculation raises no message.
    QVERIFY(m_toolkit->messages.isEmpty());
}

void TestForm1::typingInAnyInputEmptiesTheResults_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::newRow("a digit in RPM") << "txtRPM" << int(Qt::Key_0);
    QTest::newRow("a letter in boost") << "txtBoost" << int(Qt::Key_X);
    QTest::newRow("backspace in litres") << "txtLiters" << int(Qt::Key_Backspace);
}

void TestForm1::typingInAnyInputEmptiesTheResults()
{
    QFETCH(QString, box);
    QFETCH(int, key);
    Calculate("6500", "20", "2.0");
    // Confirms there are results to clear before the key is pressed.
    QVERIFY(!m_window->txtresult1->text().isEmpty());

    auto *input = m_window->findChild<QLineEdit *>(box);
    input->setFocus();
    // Any key in an input box clears all three results and disables Save again, whether it adds a
    // digit, adds a letter or deletes.
    QTest::keyClick(input, Qt::Key(key));
    for (QLineEdit *result : {m_window->txtresult0, m_window->txtresult1, m_window->txtresult2})
        QVERIFY(result->text().isEmpty());
    QVERIFY(!m_window->btnSavetoFile->isEnabled());
}

void TestForm1::enterDoesNotCalculate()
{
    Type(m_window->txtRPM, "6500");
    Type(m_window->txtBoost, "20");
    Type(m_window->txtLiters, "2.0");
    // Neither Return nor Enter calculates; no default button fires from the litres box.
    QTest::keyClick(m_window->txtLiters, Qt::Key_Return);
    QTest::keyClick(m_window->txtLiters, Qt::Key_Enter);
    QVERIFY(m_window->txtresult0->text().isEmpty());
    QVERIFY(!m_window->btnSavetoFile->isEnabled());
}

void TestForm1::altFIsDeadUntilACalculation()
{
    // Alt+F must not fire Save's clicked signal while it is disabled, and no folder request may
    // reach the toolkit.
    QSignalSpy saves(m_window->btnSavetoFile, &QPushButton::clicked);
    Type(m_window->txtRPM, "6500");
    PressAlt(Qt::Key_F);
    QCOMPARE(saves.count(), 0);
    QVERIFY(m_toolkit->folderRequests.isEmpty());
}

void TestForm1::nonNumericInputAsksAndFocusesTheBox_data()
{
    QTest::addColumn<QString>("rpm");
    QTest::addColumn<QString>("boost");
    QTest::addColumn<QString>("liters");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("all empty") << "" << "" << "" << "Please Enter a Number in the RPM Textbox" << "txtRPM";
    // The inputs are checked in the order RPM, boost, litres, and only the first bad one is
    // reported: here boost is named although litres is empty too.
    QTest::newRow("letters in boost, empty litres")
        << "6500" << "abc" << "" << "Please Enter a Number in the BOOST Textbox" << "txtBoost";
    QTest::newRow("empty litres") << "6500" << "20" << "" << "Please Enter a Number in the LITERS Textbox"
                                  << "txtLiters";
    // A grouping comma is refused even under the US locale, and "inf" is refused as a number.
    QTest::newRow("grouped thousands") << "6,500" << "20" << "2" << "Please Enter a Number in the RPM Textbox"
                                       << "txtRPM";
    QTest::newRow("inf is not a number") << "6500" << "inf" << "2" << "Please Enter a Number in the BOOST Textbox"
                                         << "txtBoost";
}

void TestForm1::nonNumericInputAsksAndFocusesTheBox()
{
    QFETCH(QString, rpm);
    QFETCH(QString, boost);
    QFETCH(QString, liters);
    Calculate(rpm, boost, liters);
    // Exactly one message appears, and focus moves into the box it names.
    QCOMPARE(m_toolkit->messages.size(), 1);
    QTEST(m_toolkit->messages[0].text, "message");
    QCOMPARE(m_toolkit->messages[0].title, QStringLiteral("Non-Numeric Input"));
    QTEST(Focused()->objectName(), "focus");
    QVERIFY(m_window->txtresult0->text().isEmpty());
    QVERIFY(!m_window->btnSavetoFile->isEnabled());
}

void TestForm1::overflowShowsTheErrorBoxAndKeepsTheState_data()
{
    QTest::addColumn<QString>("rpm");
    QTest::addColumn<QString>("liters");
    // 1E39 is above the largest single-precision float, so reading it overflows. 1E30 fits, but
    // the calculation with it overflows.
    QTest::newRow("1E39 does not fit a single") << "1E39" << "2";
    QTest::newRow("the arithmetic overflows") << "1E30" << "1E30";
}

void TestForm1::overflowShowsTheErrorBoxAndKeepsTheState()
{
    QFETCH(QString, rpm);
    QFETCH(QString, liters);
    Calculate(rpm, "20", liters);
    QCOMPARE(m_toolkit->messages.size(), 1);
    QCOMPARE(m_toolkit->messages[0].title, QStringLiteral("Warning - Error"));
    // The expected text comes from ErrorMessageText with the three values the form is expected to
    // pass, so the test follows that function's formatting.
    QCOMPARE(m_toolkit->messages[0].text,
             ErrorMessageText(QStringLiteral("Sub btnCalculate_Click"), QStringLiteral("6"), QStringLiteral("Overflow")));
    // After the error the state is unchanged: results stay empty and Save stays disabled.
    QVERIFY(m_window->txtresult0->text().isEmpty());
    QVERIFY(m_window->txtresult1->text().isEmpty());
    QVERIFY(!m_window->btnSavetoFile->isEnabled());
}

void TestForm1::resultBoxesAreReadOnly()
{
    Calculate("6500", "20", "2.0");
    m_window->txtresult1->setFocus();
    // Typing leaves the read-only result unchanged, yet the box still takes focus and allows
    // selection, so its value can be copied.
    QTest::keyClicks(m_window->txtresult1, "9");
    QCOMPARE(m_window->txtresult1->text(), QStringLiteral("460"));
    QCOMPARE(Focused(), m_window->txtresult1);
    m_window->txtresult1->selectAll();
    QCOMPARE(m_window->txtresult1->selectedText(), QStringLiteral("460"));
}

void TestForm1::pastedLinesKeepOnlyTheFirst_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    // Pasting keeps the text up to the first CR or LF, and leading blanks stay.
    QTest::newRow("trailing CR LF") << "6500\r\n" << "6500";
    QTest::newRow("two lines") << "6500\n7000" << "6500";
    QTest::newRow("a lone CR") << " 6500\r" << " 6500";
    QTest::newRow("one line") << "6500" << "6500";
    // The 40,000 characters are more than QLineEdit's default maxLength of 32767, so the RPM box
    // must allow longer text than that default.
    QTest::newRow("40,000 characters arrive whole") << QString(40000, '7') << QString(40000, '7');
}

void TestForm1::pastedLinesKeepOnlyTheFirst()
{
    QFETCH(QString, clipboard);
    // Puts the row's text on the system clipboard; Ctrl+V then pastes it through QLineEdit's
    // normal path.
    QGuiApplication::clipboard()->setText(clipboard);
    m_window->txtRPM->setFocus();
    QTest::keyClick(m_window->txtRPM, Qt::Key_V, Qt::ControlModifier);
    QTEST(m_window->txtRPM->text(), "text");
}

void TestForm1::altEExits()
{
    // The program ends when the event loop that main() runs returns; a window
    // that only hides leaves it running. Pressed from inside that loop, as a
    // user does.
    QTimer::singleShot(0, m_window.get(), [this] { QTest::keyClick(Focused(), Qt::Key_E, Qt::AltModifier); });
    // Ends the loop with code 1 after five seconds if Alt+E has not ended it, so a failure shows
    // as a wrong exit code rather than a hang.
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    connect(&stillRunning, &QTimer::timeout, [] { QApplication::exit(1); });
    stillRunning.start(5000);
    // Returns 0 only when the form ends the event loop itself.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!m_window->isVisible());
}

void TestForm1::realMessageBoxIsPlainWithOneButton()
{
    // On a QtToolkit the real message box appears. The handler records its title, text, icon and
    // button count, then closes it with Return.
    QtToolkit toolkit;
    Form1 window(toolkit);
    QVERIFY(ShowActive(window));

    QString title, text;
    int buttons = 0;
    QMessageBox::Icon icon = QMessageBox::Critical;
    WhenModalAppears([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons().size();
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Alt+C with every box empty brings up the RPM message.
    PressAccessKey(&window, Qt::Key_C);
    QVERIFY(!ModalWaitTimedOut());
    QCOMPARE(title, QStringLiteral("Non-Numeric Input"));
    QCOMPARE(text, QStringLiteral("Please Enter a Number in the RPM Textbox"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, 1);
    // Focus reaches the RPM box only after the modal loop ends, so it is polled.
    QTRY_COMPARE(QApplication::focusWidget(), window.txtRPM);
}

// At a high scale the window outgrows a laptop screen: centred, its title
// bar would be above the screen's top.
void TestForm1::aWindowTallerThanTheScreenKeepsItsTopOnIt()
{
    QWidget window;
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // Half the available width and 200 pixels taller than the available height.
    window.resize(room.width() / 2, room.height() + 200);
    CentreOnScreen(window);
    // The frame, not the client area, is measured, so the title bar's top must sit on the
    // available area's top while the window stays centred across.
    QCOMPARE(window.frameGeometry().top(), room.top());
    QCOMPARE(window.frameGeometry().center().x(), room.center().x());
}

// QTEST_MAIN creates a QApplication, which the widgets and the clipboard need.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
