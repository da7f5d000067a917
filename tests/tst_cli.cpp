#include <QtTest>

// Runs the command-line tool as a user would and checks what it prints.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void run_data();
    void run();
    void helpExplainsUsage();
};

void TestCli::run_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("worked example") << "C" << QStringList{"6500", "20", "2.0"} << 0
                                    << "Nozzle: 3.72 gph\nCFM: 460\nBTU: 536\n" << "";
    QTest::newRow("german locale reads and writes commas")
        << "de_DE.UTF-8" << QStringList{"7000", "30", "6,0"} << 0 << "Nozzle: 36,3 gph\nCFM: 1916\nBTU: 5227\n" << "";
    QTest::newRow("german locale refuses a point")
        << "de_DE.UTF-8" << QStringList{"6500", "20", "2.0"} << 2 << ""
        << "Please Enter a Number in the LITERS Textbox\n";
    QTest::newRow("boost is checked before litres")
        << "C" << QStringList{"6500", "abc", ""} << 2 << "" << "Please Enter a Number in the BOOST Textbox\n";
    QTest::newRow("overflow") << "C" << QStringList{"1E39", "20", "2"} << 1 << "" << "Error 6: Overflow\n";
    QTest::newRow("too few arguments") << "C" << QStringList{"6500"} << 2 << "" << "";
}

void TestCli::run()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, args);
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_NUMERIC"));
    env.insert(QStringLiteral("LANG"), lang);
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(VIVERIRIR_CLI), args);
    QVERIFY(cli.waitForFinished(30000));
    QTEST(cli.exitCode(), "status");
    QTEST(QString::fromUtf8(cli.readAllStandardOutput()), "out");
    QFETCH(QString, err);
    const QString printed = QString::fromUtf8(cli.readAllStandardError());
    if (err.isEmpty())
        QCOMPARE(printed.isEmpty(), cli.exitCode() == 0);
    else
        QCOMPARE(printed, err);
}

void TestCli::helpExplainsUsage()
{
    QProcess cli;
    cli.start(QStringLiteral(VIVERIRIR_CLI), {QStringLiteral("--help")});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    QVERIFY(cli.readAllStandardOutput().startsWith("Usage: viveririr-cli RPM BOOST LITERS"));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
