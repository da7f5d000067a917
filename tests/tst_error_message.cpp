/*
 * Tests the text of the error report and the trap that runs a handler's steps. The text cases fix
 * the exact layout that ErrorMessageText must build, including CRLF line ends and padded labels.
 * The trap cases run their steps through RunTrapped with a ScriptedToolkit, which records each
 * message box so the test can count the boxes. The test then compares the one box shown with the
 * text built from the same location, number and description. Three kinds of failure are raised: an
 * AppError, a standard out_of_range and a bad_alloc.
 */
#include "errors/app_error.h"
#include "errors/error_numbers.h"
#include "errors/show_error_message.h"
#include "scripted_toolkit.h"

#include <QtTest>

class TestErrorMessage : public QObject {
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void trapReportsTheFailureAndSkipsTheRest_data();
    void trapReportsTheFailureAndSkipsTheRest();
    void trapStaysQuietOnSuccess();
};

void TestErrorMessage::text_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("text");
    QTest::newRow("overflow in Calculate")
        << "Sub btnCalculate_Click" << "6" << "D"
        << "There was an Error\r\n\r\nError Location  Sub btnCalculate_Click\r\n"
           "Error Number    6\r\nDescription     D\r\n";
    // An empty description still gets its Description label and padding, so the box keeps the same
    // layout.
    QTest::newRow("empty description keeps its label")
        << "sub Picture1_Click" << "429" << ""
        << "There was an Error\r\n\r\nError Location  sub Picture1_Click\r\n"
           "Error Number    429\r\nDescription     \r\n";
}

void TestErrorMessage::text()
{
    QFETCH(QString, location);
    QFETCH(QString, number);
    QFETCH(QString, description);
    // QTEST compares the built text with the row's text column, so any change in spacing or line
    // ends fails.
    QTEST(ErrorMessageText(location, number, description), "text");
}

void TestErrorMessage::trapReportsTheFailureAndSkipsTheRest_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("description");
    // Each kind picks one branch of FailingStep, and number and description are what the box is
    // expected to carry for that exception.
    QTest::newRow("program failure") << 0 << "76" << "Path not found";
    QTest::newRow("library failure") << 1 << "51" << "vector";
    QTest::newRow("out of memory") << 2 << "7" << "Out of memory";
}

// A command's step that fails in the given way.
static void FailingStep(int kind)
{
    if (kind == 0)
        throw AppError(ErrorNumber::PathNotFound, "Path not found");
    if (kind == 1)
        throw std::out_of_range("vector");
    if (kind == 2)
        throw std::bad_alloc();
}

void TestErrorMessage::trapReportsTheFailureAndSkipsTheRest()
{
    QFETCH(int, kind);
    ScriptedToolkit toolkit;
    int runs = 0;
    RunTrapped(toolkit, nullptr, QStringLiteral("Sub btnSavetoFile_Click"), [&] {
        ++runs;
        FailingStep(kind);
        // This is reached only if FailingStep returns, so a box titled File Save Complete would
        // mean the trap did not stop at the failure.
        toolkit.ShowMessage(nullptr, QStringLiteral("the next step"), QStringLiteral("File Save Complete"));
    });
    // The steps ran once, and the one after the failure never showed its box.
    QCOMPARE(runs, 1);
    QCOMPARE(toolkit.messages.size(), 1);
    // The trap's box has its own title, which tells it apart from the box the skipped step would
    // have shown.
    QCOMPARE(toolkit.messages[0].title, QStringLiteral("Warning - Error"));
    QFETCH(QString, number);
    QFETCH(QString, description);
    QCOMPARE(toolkit.messages[0].text,
             ErrorMessageText(QStringLiteral("Sub btnSavetoFile_Click"), number, description));
}

void TestErrorMessage::trapStaysQuietOnSuccess()
{
    ScriptedToolkit toolkit;
    bool ran = false;
    RunTrapped(toolkit, nullptr, QStringLiteral("Sub btnCalculate_Click"), [&] { ran = true; });
    QVERIFY(ran);
    // A handler that finishes records no box at all.
    QVERIFY(toolkit.messages.isEmpty());
}

QTEST_MAIN(TestErrorMessage)
#include "tst_error_message.moc"
