#include "gui_helpers.h"
#include "scripted_toolkit.h"
#include "ui/clickable_label.h"
#include "ui/form1.h"

#include <QtTest>
#include <QFile>

// What the window loads to start. Runs in a process of its own, so that
// nothing else has loaded anything yet.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void windowStartsWithoutImagePlugins();
};

void TestStartup::windowStartsWithoutImagePlugins()
{
    ScriptedToolkit toolkit;
    Form1 window(toolkit);
    QVERIFY(ShowActive(window));
    // The hand pointer is read after the first paint.
    QTRY_COMPARE(window.Picture1->cursor().shape(), Qt::BitmapCursor);
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        QSKIP("no /proc/self/maps to read the loaded libraries from");
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (line.contains("imageformats/"))
            plugins << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    }
    QVERIFY2(plugins.isEmpty(), qPrintable(plugins.join(QLatin1Char(' '))));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
