/*
 * Starts the window program VIVERIRIR_APP as a child process with no display and checks how it
 * answers --version, --help and arguments it does not know. RunWithoutDisplay removes the display
 * and platform variables, waits for the child, and collects its exit code and both output streams
 * into a Run. Each test compares these with the exact text the program must print. Several rows
 * put Qt's own options, such as -platform and -reverse, ahead of the program's, so the program has
 * to let Qt take them out before it checks what remains.
 */
#include "viveririr_version.h"

#include <QtTest>

// Runs the real window program with no display at all, as a packager's
// script or a user on a text console would.
class TestAppOptions : public QObject {
    Q_OBJECT
private slots:
    void versionWithoutDisplay_data();
    void versionWithoutDisplay();
    void helpWithoutDisplay_data();
    void helpWithoutDisplay();
    void unknownArgumentsAreRefused_data();
    void unknownArgumentsAreRefused();
};

namespace {

// Status stays -1 when the child does not finish normally within the wait, so any comparison with
// 0 or 2 then fails.
struct Run {
    int Status = -1;
    QString Out;
    QString Err;
};

Run RunWithoutDisplay(const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM is removed along with the display variables, so only a -platform argument
    // can choose a platform for the child.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess app;
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(VIVERIRIR_APP), args);
    Run run;
    // The wait ends after 30 seconds. A hang or a crash returns the default Run, with Status -1
    // and both texts empty.
    if (!app.waitForFinished(30000) || app.exitStatus() != QProcess::NormalExit)
        return run;
    run.Status = app.exitCode();
    run.Out = QString::fromUtf8(app.readAllStandardOutput());
    run.Err = QString::fromUtf8(app.readAllStandardError());
    return run;
}

} // namespace

void TestAppOptions::versionWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--version") << QStringList{"--version"};
    QTest::newRow("-v") << QStringList{"-v"};
    // With -platform xcb and no display, --version must still succeed with status 0 and print
    // nothing on stderr.
    QTest::newRow("after Qt's own options") << QStringList{"-platform", "xcb", "-reverse", "--version"};
}

void TestAppOptions::versionWithoutDisplay()
{
    QFETCH(QStringList, args);
    const Run run = RunWithoutDisplay(args);
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Out, QStringLiteral("viveririr %1\n").arg(QLatin1String(ViveririrVersion)));
    QCOMPARE(run.Err, QString());
}

void TestAppOptions::helpWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    // --help wins over an unknown option that follows it: status 0, the usage text, and nothing on
    // stderr.
    QTest::newRow("before an unknown option") << QStringList{"--help", "--bogus"};
}

void TestAppOptions::helpWithoutDisplay()
{
    QFETCH(QStringList, args);
    const Run run = RunWithoutDisplay(args);
    QCOMPARE(run.Status, 0);
    QVERIFY2(run.Out.startsWith(QStringLiteral("Usage: viveririr [OPTION...] [FILE.viveririr]\n")), qPrintable(run.Out));
    // The help must mention the version option, Qt's -platform option and the separate
    // command-line tool.
    for (const char *mention : {"--version", "-platform", "viveririr-cli"})
        QVERIFY2(run.Out.contains(QLatin1String(mention)), mention);
    QCOMPARE(run.Err, QString());
}

void TestAppOptions::unknownArgumentsAreRefused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // The offscreen platform lets Qt start without a display; that it does
    // proves -platform reached Qt and was taken out before the check.
    QTest::newRow("unknown option") << QStringList{"-platform", "offscreen", "--bogus"}
                                    << "viveririr: unknown option '--bogus'\nTry 'viveririr --help'.\n";
    // -reverse is a Qt option, so the first argument left over, engine.txt, is the one named.
    QTest::newRow("stray argument after Qt's options")
        << QStringList{"-platform", "offscreen", "-reverse", "engine.txt"}
        << "viveririr: unknown argument 'engine.txt'\nTry 'viveririr --help'.\n";
    // Only one set-up file is taken. The second file is named as the unknown argument.
    QTest::newRow("a second set-up")
        << QStringList{"-platform", "offscreen", "car.viveririr", "van.viveririr"}
        << "viveririr: unknown argument 'van.viveririr'\nTry 'viveririr --help'.\n";
}

void TestAppOptions::unknownArgumentsAreRefused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run run = RunWithoutDisplay(args);
    // Status 2 marks a refused argument. Nothing may go to stdout, and the message must appear
    // somewhere on stderr.
    QCOMPARE(run.Status, 2);
    QCOMPARE(run.Out, QString());
    // Qt may add its own notes on stderr (a missing runtime folder).
    QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
}

// QTEST_GUILESS_MAIN builds only a QCoreApplication, which is enough for QProcess.
QTEST_GUILESS_MAIN(TestAppOptions)
#include "tst_app_options.moc"
