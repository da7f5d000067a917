/*
 * Tests the main window's Alt access keys: Alt combinations must not type into a box while AltGr
 * input still does, Save acts on the results shown when its key is pressed, no command runs while
 * About is open, and Exit ends the program's event loop. Each test gets a fresh main window on a
 * scripted toolkit, and ModalCloser watches the whole application for modal windows during the
 * exit test.
 */
#include "gui_helpers.h"
#include "scripted_toolkit.h"
#include "ui/form1.h"
#include "ui/frm_about.h"

#include <QtTest>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

// Closes every modal window as soon as it shows, as a user pressing Escape
// would, and counts them.
class ModalCloser : public QObject {
public:
    // Installed on the application, so it sees the events of every object, windows included, for
    // as long as it lives.
    ModalCloser() { qApp->installEventFilter(this); }
    ~ModalCloser() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() && widget->isModal()) {
            ++shown;
            // Queued so that the close runs after the window finishes showing, not inside its Show
            // event.
            QMetaObject::invokeMethod(widget, &QWidget::close, Qt::QueuedConnection);
        }
        return false;
    }
};

class TestAccessKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void altCombinationsNeverType_data();
    void altCombinationsNeverType();
    void saveActsOnTheResultsShownWhenPressed();
    void noCommandRunsWhileAboutIsOpen();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();

private:

    std::unique_ptr<ScriptedToolkit> m_toolkit;
    std::unique_ptr<Form1> m_window;
};

void TestAccessKeys::initTestCase()
{
    // US English makes results use a decimal point, as the expected texts such as "3.72 gph" do.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestAccessKeys::init()
{
    m_toolkit = std::make_unique<ScriptedToolkit>();
    m_window = std::make_unique<Form1>(*m_toolkit);
    QVERIFY(ShowActive(*m_window));
}

void TestAccessKeys::cleanup()
{
    m_window.reset();
    m_toolkit.reset();
}

void TestAccessKeys::altCombinationsNeverType_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("typed");
    // Each row starts with "2.0" typed into the liters box; typed is what the box must hold after
    // the key.
    QTest::newRow("Alt+F while Save is disabled") << int(Qt::Key_F) << "f" << Qt::KeyboardModifiers(Qt::AltModifier)
                                                   << "2.0";
    QTest::newRow("Alt+5") << int(Qt::Key_5) << "5" << Qt::KeyboardModifiers(Qt::AltModifier) << "2.0";
    QTest::newRow("Shift+Alt+X") << int(Qt::Key_X) << "X"
                                 << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier) << "2.0";
    // Ctrl+Alt and the group switch are two ways AltGr arrives, so these keys must still type
    // their character.
    QTest::newRow("AltGr as Ctrl+Alt types @") << int(Qt::Key_At) << "@"
                                               << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ControlModifier)
                                               << "2.0@";
    QTest::newRow("AltGr as a group switch types the euro sign")
        << int(Qt::Key_E) << QString(QChar(0x20AC)) << Qt::KeyboardModifiers(Qt::GroupSwitchModifier)
        << QString("2.0") + QChar(0x20AC);
    QTest::newRow("plain 5 types") << int(Qt::Key_5) << "5" << Qt::KeyboardModifiers() << "2.05";
}

void TestAccessKeys::altCombinationsNeverType()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Type(m_window->txtLiters, "2.0");
    // Save is disabled before any calculation, so Alt+F must neither type nor ask for a folder.
    QVERIFY(!m_window->btnSavetoFile->isEnabled());
    QTest::sendKeyEvent(QTest::Click, m_window->txtLiters, Qt::Key(key), text, modifiers);
    QTEST(m_window->txtLiters->text(), "typed");
    QVERIFY(m_toolkit->folderRequests.isEmpty());
}

void TestAccessKeys::saveActsOnTheResultsShownWhenPressed()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The queued folder and name answer Save's two prompts, so the report is written as engine.txt
    // in the temporary folder.
    m_toolkit->folderAnswers << folder.path();
    m_toolkit->inputAnswers << "engine";
    Type(m_window->txtRPM, "6500");
    Type(m_window->txtBoost, "20");
    Type(m_window->txtLiters, "2.0");
    PressAccessKey(m_window.get(), Qt::Key_C);
    QCOMPARE(m_window->txtresult0->text(), QStringLiteral("3.72 gph"));

    // End, Alt+F and a digit typed quickly: Save runs on the results shown
    // when Alt+F is pressed; the digit then empties them.
    QTest::keyClick(m_window->txtLiters, Qt::Key_End);
    // PressAccessKey returns only once Save has finished, so the 7 arrives after the report has
    // been written.
    PressAccessKey(m_window.get(), Qt::Key_F);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);

    QCOMPARE(m_toolkit->folderRequests.size(), 1);
    QFile report(QDir(folder.path()).filePath("engine.txt"));
    QVERIFY(report.open(QIODevice::ReadOnly));
    QVERIFY(report.readAll().contains("3.72 gph"));
    // End put the cursor after "2.0", so the 7 is appended.
    QCOMPARE(m_window->txtLiters->text(), QStringLiteral("2.07"));
    QVERIFY(m_window->txtresult0->text().isEmpty());
    QVERIFY(!m_window->btnSavetoFile->isEnabled());
}

void TestAccessKeys::noCommandRunsWhileAboutIsOpen()
{
    bool aboutShown = false;
    WhenModalAppears([&](QWidget *modal) {
        aboutShown = qobject_cast<frmAbout *>(modal) != nullptr;
        // Keys the window system still sends to the main window do nothing
        // while About is open.
        for (const Qt::Key key : {Qt::Key_C, Qt::Key_E, Qt::Key_A})
            QTest::keyClick(m_window->windowHandle(), key, Qt::AltModifier);
    });
    Type(m_window->txtRPM, "6500");
    PressAccessKey(m_window.get(), Qt::Key_A);
    // The act leaves About open, so WhenModalAppears closes it.
    QVERIFY(!ModalWaitTimedOut());
    QVERIFY(aboutShown);
    QVERIFY(m_toolkit->messages.isEmpty());
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->findChildren<frmAbout *>().isEmpty());
}

void TestAccessKeys::exitEndsTheProgram_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("Alt+E") << QList<int>{Qt::Key_E};
    // Alt+A right after Alt+E must not open About once Exit has begun, which closer.shown staying
    // 0 confirms.
    QTest::newRow("Alt+E, then Alt+A at once") << QList<int>{Qt::Key_E, Qt::Key_A};
}

void TestAccessKeys::exitEndsTheProgram()
{
    QFETCH(QList<int>, keys);
    ModalCloser closer;
    // A zero delay makes the keys be pressed from inside the event loop that exec starts below.
    QTimer::singleShot(0, this, [&] {
        for (int key : keys)
            PressAccessKey(m_window.get(), Qt::Key(key));
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Ends the loop with 1 if Exit never does, so a hang fails after five seconds instead of
    // blocking.
    connect(&watchdog, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    // The program's own event loop, as main runs it: Exit must end it.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(closer.shown, 0);
}

QTEST_MAIN(TestAccessKeys)
#include "tst_access_keys.moc"
