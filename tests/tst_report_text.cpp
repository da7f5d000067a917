/*
 * Checks BuildReportText against a saved example, and checks that the report keeps 34
 * CRLF-separated lines whether the last three fields are empty or the first three carry spaces,
 * tabs or commas.
 */
#include "report/report_text.h"

#include <QtTest>

class TestReportText : public QObject {
    Q_OBJECT
private slots:
    void matchesTheSavedExample();
    void emptyResultsStillMakeAFullReport();
    void inputsAreCopiedVerbatim();
};

void TestReportText::matchesTheSavedExample()
{
    QFile expected(QFINDTESTDATA("data/report-6500-20-2.0.txt"));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    const QString text = BuildReportText({"6500", "20", "2.0", "3.72 gph", "460", "536"});
    QCOMPARE(text, QString::fromUtf8(expected.readAll()));
    // Equal counts of CRLF and LF mean every line break is CRLF, and 33 breaks split into the 34
    // lines checked below.
    QCOMPARE(text.count(QStringLiteral("\r\n")), 33);
    QCOMPARE(text.count(QLatin1Char('\n')), 33);
    // The last line has no break after it.
    QVERIFY(text.endsWith(QStringLiteral("available.")));
}

void TestReportText::emptyResultsStillMakeAFullReport()
{
    const QStringList lines = BuildReportText({"6500", "20", "2.0", "", "", ""}).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 34);
    QCOMPARE(lines[18], QStringLiteral("  of fluid flow needed @ 100 psi"));
    QCOMPARE(lines[23], QStringLiteral(" CFM   \t"));
    QCOMPARE(lines[24], QStringLiteral(" BTU   \t"));
}

void TestReportText::inputsAreCopiedVerbatim()
{
    const QStringList lines =
        BuildReportText({" 6500", "20 ", "\t2,0", "3.72 gph", "460", "536"}).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 34);
    // Spaces, tabs and the comma are kept, so inputs are neither trimmed nor parsed as numbers.
    QCOMPARE(lines[11], QStringLiteral(" RPM   \t 6500"));
    QCOMPARE(lines[12], QStringLiteral(" Boost \t20 "));
    QCOMPARE(lines[13], QStringLiteral(" Liters\t\t2,0"));
}

QTEST_APPLESS_MAIN(TestReportText)
#include "tst_report_text.moc"
