/*
 * Checks that QtToolkit::ShowMessage keeps long paths readable: the message box must fit the
 * screen's available width, and its label text must fit inside the label. The handler given to
 * WhenModalAppears inspects the box that ShowMessage opens, records the label text and closes the
 * box with Return, so it is set up before the call. Afterwards the recorded text must equal the
 * input once zero-width spaces are removed and CRLF becomes LF.
 */
#include "errors/show_error_message.h"
#include "gui_helpers.h"
#include "toolkit/toolkit.h"

#include <QtTest>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

class TestQtToolkit : public QObject {
    Q_OBJECT
private slots:
    void longPathsWrapInsideTheScreen_data();
    void longPathsWrapInsideTheScreen();
};

void TestQtToolkit::longPathsWrapInsideTheScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    const QString longestName = QString(251, QLatin1Char('n')) + QStringLiteral(".txt"); // 255 bytes
    QTest::newRow("confirmation of a 255-byte name")
        << "Your File Was Saved Here:\r\n\r\n  /home/pat/engine reports/" + longestName << "File Save Complete";
    // Text layout breaks after a "/" only when a letter follows.
    QTest::newRow("error with a deep path of numbered folders")
        << ErrorMessageText("Sub btnSavetoFile_Click", "75",
                            "Cannot create \"/srv/" + QStringLiteral("2024/12/31/0800/").repeated(10)
                                + "run.txt\": Permission denied")
        << "Warning - Error";
}

void TestQtToolkit::longPathsWrapInsideTheScreen()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QString shown;
    WhenModalAppears([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        shown = label->text();
        // The whole frame, title bar included, must fit within the screen's available width.
        QVERIFY(box->frameGeometry().width() <= box->screen()->availableGeometry().width());
        // Laid out as the label paints it, the text stays inside the label.
        const QRect room = label->contentsRect();
        // Measuring with the label's own alignment plus word wrap inside its contents rect gives a
        // box wider than the room whenever a run of text has no break chance.
        const QRect needed = label->fontMetrics().boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, shown);
        QVERIFY2(room.contains(needed), qPrintable(QStringLiteral("needs %1 x %2, has %3 x %4")
                                                       .arg(needed.width()).arg(needed.height())
                                                       .arg(room.width()).arg(room.height())));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QtToolkit toolkit;
    toolkit.ShowMessage(nullptr, text, title);
    QVERIFY(!ModalWaitTimedOut());
    // All of it is there; the line-break chances show nothing.
    QCOMPARE(shown.remove(QChar(0x200B)), QString(text).replace("\r\n", "\n"));
}

QTEST_MAIN(TestQtToolkit)
#include "tst_qt_toolkit.moc"
