#include "datalog/csv_cells.h"
#include "datalog/line_reader.h"
#include "datalog/log_number.h"
#include "datalog/pull_file.h"

#include <QtTest>

#include <cmath>
#include <sstream>
#include <streambuf>

// The reader of pull files on fixture logs, one for each layout loggers
// write, and on each way a file can fail to read.

namespace {

// "read 3, skipped 1 (4), rpm "RPM", boost "MAP" kPa absolute, separator
// ",", time, columns Time|RPM|MAP": everything the summary says, in one
// line that a failed comparison shows whole.
QString Described(const PullFileSummary &summary)
{
    QStringList skipped;
    for (const std::size_t line : summary.SkippedLines)
        skipped << QString::number(line);
    const auto column = [](const std::optional<std::string> &cell) {
        return cell ? QStringLiteral("\"%1\"").arg(QString::fromStdString(*cell)) : QStringLiteral("none");
    };
    QStringList columns;
    for (const std::string &cell : summary.Columns)
        columns << QString::fromStdString(cell);
    const QString separator = summary.Separator == '\t' ? QStringLiteral("tab") : QString(QChar(summary.Separator));
    return QStringLiteral("read %1, skipped %2 (%3), rpm %4, boost %5 %6 %7, separator %8, %9, columns %10")
        .arg(summary.RowsRead)
        .arg(summary.RowsSkipped)
        .arg(skipped.join(' '), column(summary.RpmColumn), column(summary.BoostColumn),
             QString::fromStdString(summary.BoostUnit), summary.Absolute ? "absolute" : "gauge", separator,
             summary.HasTime ? "time" : "no time", columns.join('|'));
}

// "2500:-3.5 3000:4.2": each row's RPM and gauge psi.
QList<QPair<double, double>> RowsOf(const QString &text)
{
    QList<QPair<double, double>> rows;
    for (const QString &row : text.split(' ', Qt::SkipEmptyParts)) {
        const QStringList pair = row.split(':');
        rows.append({pair[0].toDouble(), pair[1].toDouble()});
    }
    return rows;
}

QList<double> TimesOf(const QString &text)
{
    QList<double> times;
    for (const QString &time : text.split(' ', Qt::SkipEmptyParts))
        times.append(time.toDouble());
    return times;
}

// The expected figures are worked to four decimals.
bool Near(double value, double expected)
{
    return std::abs(value - expected) < 0.00006;
}

PullFile FileOf(const PullFileResult &result)
{
    if (!result.File)
        qFatal("not read: %s", result.Error.c_str());
    return *result.File;
}

// A stream that serves each read whole while its text lasts and fails at
// the first it cannot, as a disk or a pipe can; it says what it served.
class BrokenBuffer : public std::streambuf {
public:
    explicit BrokenBuffer(std::string text) : text_(std::move(text)) {}

    std::string Served() const { return text_.substr(0, served_); }

protected:
    std::streamsize xsgetn(char *to, std::streamsize count) override
    {
        if (text_.size() - served_ < std::size_t(count))
            throw std::ios_base::failure("device error");
        std::copy_n(text_.data() + served_, count, to);
        served_ += std::size_t(count);
        return count;
    }

private:
    std::string text_;
    std::size_t served_ = 0;
};

std::vector<std::string> LinesOf(const std::string &text, std::size_t capacity)
{
    std::istringstream stream(text);
    LineReader reader(stream, capacity);
    std::vector<std::string> lines;
    PhysicalLine line;
    while (reader.Next(line))
        lines.push_back(line.TooLong ? "<too long " + std::to_string(line.Number) + ">" : std::string(line.Text));
    return lines;
}

PullFileResult ReadText(const std::string &text, const PullFileOptions &options = {})
{
    std::istringstream stream(text);
    return ReadPullFile(stream, "pasted", options);
}

} // namespace

class TestDatalogReader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsLayouts_data();
    void readsLayouts();
    void failsWithAMessage_data();
    void failsWithAMessage();
    void looksForTheHeaderInTheFirst50NonBlankLines();
    void dropsLinesTooLongForItsBuffer();
    void reportsAReadThatBreaksOff();
    void splitsLinesAtEveryBufferBoundary();
    void readsNumbersInCNotation_data();
    void readsNumbersInCNotation();
    void choosesEachLinesSeparator_data();
    void choosesEachLinesSeparator();
};

void TestDatalogReader::initTestCase()
{
    // The fixtures are named as the user would give them: by a relative path.
    QVERIFY(QDir::setCurrent(QStringLiteral(VIVERIRIR_LOG_FIXTURES)));
}

void TestDatalogReader::readsLayouts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("rpmColumn");
    QTest::addColumn<QString>("boostColumn");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("summary");

    QTest::newRow("metadata lines above the header")
        << "metadata-lines.csv" << "" << "" << "2500:-3.5 3000:4.2 3500:11.8" << "0 0.05 0.1"
        << "read 3, skipped 0 (), rpm \"Engine Speed\", boost \"Boost\" psi gauge, separator ,, time, "
           "columns Time|Engine Speed|Boost|IAT|Knock";
    QTest::newRow("units row: MAP in kPa, time in ms")
        << "units-row.csv" << "" << "" << "2500:-3.0970 3000:4.8801 3500:14.3075" << "0 0.05 0.1"
        << "read 3, skipped 0 (), rpm \"RPM\", boost \"MAP\" kPa absolute, separator ,, time, "
           "columns Time|RPM|MAP|Throttle";
    QTest::newRow("Name (unit) headers, boost in bar")
        << "paren-units-bar.csv" << "" << "" << "3000:3.6259 4000:14.5038 5000:21.7557" << "0 0.1 0.2"
        << "read 3, skipped 0 (), rpm \"Engine Speed (rpm)\", boost \"Boost (bar)\" bar gauge, separator ,, time, "
           "columns Time (s)|Engine Speed (rpm)|Boost (bar)|Intake Temp (C)";
    QTest::newRow("Name [unit] headers, boost in mbar, time in ms")
        << "bracket-units-mbar.csv" << "" << "" << "3000:3.6259 4000:14.5038 5000:20.0152" << "0 0.04 0.08"
        << "read 3, skipped 0 (), rpm \"RPM [1/min]\", boost \"Boost [mbar]\" mbar gauge, separator ,, time, "
           "columns Time [ms]|RPM [1/min]|Boost [mbar]|AFR [-]";
    QTest::newRow("semicolons with decimal commas")
        << "semicolon-decimal-comma.csv" << "" << "" << "2500:-4.3511 3000:6.5267 3500:17.4045" << "0 0.1 0.2"
        << "read 3, skipped 0 (), rpm \"RPM\", boost \"Boost Pressure Relative (bar)\" bar gauge, separator ;, "
           "time, columns Time (s)|RPM|Boost Pressure Relative (bar)|Lambda";
    QTest::newRow("tabs, MAP in psia, a row of tabs only")
        << "tabs-map-psia.tsv" << "" << "" << "2500:-1.5 3000:4 3500:20" << "0 0.5 1"
        << "read 3, skipped 1 (3), rpm \"Engine Speed (rpm)\", boost \"MAP (psia)\" psia absolute, separator tab, "
           "time, columns Time|Engine Speed (rpm)|MAP (psia)|IAT";
    QTest::newRow("quotes: separators, doubled quotes and blanks inside")
        << "quotes.csv" << "" << "" << "2500:-2 3000:5.5 4000:12.25" << "0 0.1 0.3"
        << "read 3, skipped 1 (4), rpm \"Engine Speed (rpm)\", boost \"Boost (psi)\" psi gauge, separator ,, time, "
           "columns Time, elapsed (s)|Engine Speed (rpm)|Note \"A\"|Boost (psi)";
    QTest::newRow("byte-order mark and CRLF")
        << "bom-crlf.csv" << "" << "" << "3000:5 3500:12" << "0 1"
        << "read 2, skipped 0 (), rpm \"RPM\", boost \"Boost (psi)\" psi gauge, separator ,, time, "
           "columns Time|RPM|Boost (psi)";
    QTest::newRow("MAP absolute in kPa")
        << "map-kpa.csv" << "" << "" << "2000:-5.9977 3000:-0.0077 4000:9.9564 5000:21.5594" << ""
        << "read 4, skipped 0 (), rpm \"RPM\", boost \"Manifold Absolute Pressure (kPa)\" kPa absolute, "
           "separator ,, no time, columns RPM|Manifold Absolute Pressure (kPa)|Coolant (C)";
    QTest::newRow("psia makes a boost column absolute")
        << "unit-decides-kind.csv" << "" << "" << "3000:5 4000:16.5" << ""
        << "read 2, skipped 0 (), rpm \"RPM\", boost \"Boost (psia)\" psia absolute, separator ,, no time, "
           "columns RPM|MAP (psig)|Boost (psia)";
    QTest::newRow("psig makes a MAP column gauge")
        << "unit-decides-kind.csv" << "" << "MAP (psig)" << "3000:5 4000:12.5" << ""
        << "read 2, skipped 0 (), rpm \"RPM\", boost \"MAP (psig)\" psig gauge, separator ,, no time, "
           "columns RPM|MAP (psig)|Boost (psia)";
    QTest::newRow("first candidates: gauge boost before MAP")
        << "several-candidates.csv" << "" << "" << "3000:5.1 4000:14.3" << "0 1"
        << "read 2, skipped 0 (), rpm \"Engine Speed\", boost \"Boost\" psi gauge, separator ,, time, "
           "columns Time|Engine Speed|RPM Target|MAP|Boost";
    QTest::newRow("columns named by the caller, in any case")
        << "several-candidates.csv" << " rpm target" << "map" << "3100:4.8801 4100:14.3075" << "0 1"
        << "read 2, skipped 0 (), rpm \"RPM Target\", boost \"MAP\" kPa absolute, separator ,, time, "
           "columns Time|Engine Speed|RPM Target|MAP|Boost";
    QTest::newRow("a named column makes the header, boost in hPa")
        << "named-columns-only.csv" << "" << "Ladedruck (hPa)" << "2500:3.6259 3000:11.6030" << ""
        << "read 2, skipped 0 (), rpm \"Drehzahl (1/min)\", boost \"Ladedruck (hPa)\" hPa gauge, separator ;, "
           "no time, columns Zeit (s)|Drehzahl (1/min)|Ladedruck (hPa)";
    QTest::newRow("broken rows skipped, the first five lines kept")
        << "broken-rows.csv" << "" << "" << "3000:5 4000:7.5 3900:15 4500:9" << ""
        << "read 4, skipped 9 (3 4 5 6 7), rpm \"RPM\", boost \"Boost (psi)\" psi gauge, separator ,, no time, "
           "columns RPM|Boost (psi)";
    QTest::newRow("no header: plain rows in psi")
        << "no-header.csv" << "" << "" << "2500:0 3000:5 3500:12.5 4000:20" << ""
        << "read 4, skipped 0 (), rpm none, boost none psi gauge, separator ,, no time, columns ";
    QTest::newRow("plain rows below a header row")
        << "plain-header-row.csv" << "" << "" << "3000:5 3500:12" << ""
        << "read 2, skipped 0 (), rpm none, boost none psi gauge, separator ,, no time, columns ";
}

void TestDatalogReader::readsLayouts()
{
    QFETCH(QString, file);
    QFETCH(QString, rpmColumn);
    QFETCH(QString, boostColumn);
    QFETCH(QString, rows);
    QFETCH(QString, times);
    QFETCH(QString, summary);

    const PullFileOptions options{rpmColumn.toStdString(), boostColumn.toStdString()};
    const PullFile read = FileOf(ReadPullFile(std::filesystem::path(file.toStdString()), options));
    QCOMPARE(Described(read.Summary), summary);
    QCOMPARE(QString::fromStdString(read.Summary.File), file);

    const QList<QPair<double, double>> expected = RowsOf(rows);
    QCOMPARE(read.Rows.size(), std::size_t(expected.size()));
    for (std::size_t i = 0; i < read.Rows.size(); ++i) {
        QVERIFY2(Near(read.Rows[i].Rpm, expected[qsizetype(i)].first), qPrintable(QString::number(i)));
        QVERIFY2(Near(read.Rows[i].BoostPsi, expected[qsizetype(i)].second),
                 qPrintable(QString::number(read.Rows[i].BoostPsi, 'f', 6)));
    }
    const QList<double> expectedTimes = TimesOf(times);
    QCOMPARE(read.TimesSeconds.size(), std::size_t(expectedTimes.size()));
    for (std::size_t i = 0; i < read.TimesSeconds.size(); ++i)
        QVERIFY(Near(read.TimesSeconds[i], expectedTimes[qsizetype(i)]));
}

void TestDatalogReader::failsWithAMessage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("rpmColumn");
    QTest::addColumn<QString>("boostColumn");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown pressure unit in the header")
        << "unknown-unit.csv" << "" << ""
        << "unknown-unit.csv, line 1: unknown pressure unit \"inHg\" (known: psi, psig, psia, kPa, bar, mbar, hPa)";
    QTest::newRow("unknown pressure unit in the units row")
        << "units-row-unknown-unit.csv" << "" << ""
        << "units-row-unknown-unit.csv, line 2: unknown pressure unit \"in H2O\" (known: psi, psig, psia, kPa, bar, "
           "mbar, hPa)";
    QTest::newRow("no data rows below the header")
        << "no-data-rows.csv" << "" << "" << "no-data-rows.csv, line 2: no data rows below the header";
    QTest::newRow("empty file") << "empty.csv" << "" << "" << "empty.csv: no data rows";
    QTest::newRow("plain row that is not two numbers")
        << "plain-bad-row.csv" << "" << "" << "plain-bad-row.csv, line 3: expected two numbers \"rpm,boost\"";
    QTest::newRow("neither a log nor plain rows")
        << "not-a-pull.txt" << "" << ""
        << "not-a-pull.txt, line 2: expected two numbers \"rpm,boost\", or a header with an RPM and a pressure "
           "column in the first 50 non-blank lines";
    QTest::newRow("a log whose pressure column has an unknown name")
        << "named-columns-only.csv" << "" << ""
        << "named-columns-only.csv, line 2: expected two numbers \"rpm,boost\", or a header with an RPM and a "
           "pressure column in the first 50 non-blank lines";
    QTest::newRow("named boost column the header lacks")
        << "metadata-lines.csv" << "" << "Ladedruck"
        << "metadata-lines.csv, line 5: the header has no boost column \"Ladedruck\"";
    QTest::newRow("named RPM column the header lacks")
        << "metadata-lines.csv" << "Drehzahl" << ""
        << "metadata-lines.csv, line 5: the header has no RPM column \"Drehzahl\"";
    QTest::newRow("named column in a file without a header")
        << "no-header.csv" << "Drehzahl" << ""
        << "no-header.csv: no RPM column \"Drehzahl\" in the first 50 non-blank lines";
    QTest::newRow("named column without a pressure beside it")
        << "named-columns-only.csv" << "Drehzahl (1/min)" << ""
        << "named-columns-only.csv: no header with both an RPM and a pressure column in the first 50 non-blank "
           "lines";
    QTest::newRow("missing file")
        << "no-such-log.csv" << "" << "" << "no-such-log.csv: cannot be read (No such file or directory)";
    QTest::newRow("a folder") << "." << "" << "" << ".: cannot be read (Is a directory)";
}

void TestDatalogReader::failsWithAMessage()
{
    QFETCH(QString, file);
    QFETCH(QString, rpmColumn);
    QFETCH(QString, boostColumn);
    QFETCH(QString, message);

    const PullFileOptions options{rpmColumn.toStdString(), boostColumn.toStdString()};
    const PullFileResult result = ReadPullFile(std::filesystem::path(file.toStdString()), options);
    QVERIFY(!result.File);
    QCOMPARE(QString::fromStdString(result.Error), message);
}

void TestDatalogReader::looksForTheHeaderInTheFirst50NonBlankLines()
{
    // 49 metadata lines, blank lines between them that do not count.
    std::string metadata;
    for (int i = 1; i <= 49; ++i)
        metadata += "Channel " + std::to_string(i) + ": logged\n \t\n";
    const std::string rows = "RPM,Boost\n3000,5\n";

    const PullFile fiftieth = FileOf(ReadText(metadata + rows));
    QCOMPARE(fiftieth.Summary.RpmColumn, std::optional<std::string>("RPM"));
    QCOMPARE(fiftieth.Rows.size(), std::size_t(1));

    const PullFileResult fiftyFirst = ReadText(metadata + "one more\n" + rows);
    QVERIFY(!fiftyFirst.File);
    QCOMPARE(QString::fromStdString(fiftyFirst.Error),
             "pasted, line 3: expected two numbers \"rpm,boost\", or a header with an RPM and a pressure column in "
             "the first 50 non-blank lines");
}

void TestDatalogReader::dropsLinesTooLongForItsBuffer()
{
    const std::string tooLong(LogLineCapacity + 1, 'x');
    const std::string longest = "3500,6" + std::string(LogLineCapacity - 6, ' ');

    // Above the header a long line is metadata; below it, a skipped row.
    const PullFile log = FileOf(ReadText(tooLong + "\nRPM,Boost\n3000,5\n" + tooLong + "\n" + longest + "\n"));
    QCOMPARE(log.Rows.size(), std::size_t(2));
    QCOMPARE(log.Rows[1].BoostPsi, 6.0);
    QCOMPARE(log.Summary.SkippedLines, std::vector<std::size_t>{4});

    const PullFileResult plain = ReadText("3000,5\n3500,6\n" + tooLong);
    QCOMPARE(QString::fromStdString(plain.Error), "pasted, line 3: the line is longer than 65536 bytes");
}

void TestDatalogReader::reportsAReadThatBreaksOff()
{
    // The message names the first line the reader did not get whole; rows
    // read before it are not handed back as if they were the pull.
    std::string text = "RPM,Boost\n";
    for (int i = 0; i < 100000; ++i)
        text += "3000,5\n";
    BrokenBuffer buffer(text);
    std::istream stream(&buffer);
    const PullFileResult result = ReadPullFile(stream, "standard input");
    QVERIFY(!result.File);
    const std::string served = buffer.Served();
    QVERIFY(served.size() > 2 * LogLineCapacity);
    const auto firstUnread = std::count(served.begin(), served.end(), '\n') + 1;
    QCOMPARE(QString::fromStdString(result.Error),
             QStringLiteral("standard input, line %1: cannot be read from this line on").arg(firstUnread));

    BrokenBuffer atOnce("RPM,Boost\n3000,5\n");
    std::istream failing(&atOnce);
    QCOMPARE(QString::fromStdString(ReadPullFile(failing, "standard input").Error),
             "standard input, line 1: cannot be read from this line on");
}

void TestDatalogReader::splitsLinesAtEveryBufferBoundary()
{
    const std::string text = "\xEF\xBB\xBF" "a\r\nbcdef\n\n123456789\r\nxy\r\n\rz";
    for (std::size_t capacity = 4; capacity <= 12; ++capacity) {
        std::vector<std::string> expected{"a", "bcdef", "", "123456789", "xy", "\rz"};
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (expected[i].size() + (i == 0 || i == 3 || i == 4 ? 1 : 0) > capacity)
                expected[i] = "<too long " + std::to_string(i + 1) + ">";
        QCOMPARE(LinesOf(text, capacity), expected);
    }
}

void TestDatalogReader::readsNumbersInCNotation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");

    QTest::newRow("integer") << "6500" << false << true << 6500.0;
    QTest::newRow("signs") << "+2.5" << false << true << 2.5;
    QTest::newRow("negative exponent") << "-15e-1" << false << true << -1.5;
    QTest::newRow("point without digits after") << "3." << false << true << 3.0;
    QTest::newRow("point without digits before") << ".5" << false << true << 0.5;
    QTest::newRow("decimal comma") << "1,25" << true << true << 1.25;
    QTest::newRow("decimal point where commas are taken") << "1.25" << true << true << 1.25;
    QTest::newRow("decimal comma in a comma file") << "1,25" << false << false << 0.0;
    QTest::newRow("two separators") << "1.2,5" << true << false << 0.0;
    QTest::newRow("point alone") << "." << false << false << 0.0;
    QTest::newRow("empty") << "" << false << false << 0.0;
    QTest::newRow("two signs") << "+-1" << false << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << false << 0.0;
    QTest::newRow("NaN") << "nan" << false << false << 0.0;
    QTest::newRow("hexadecimal") << "0x1A" << false << false << 0.0;
    QTest::newRow("beyond a double") << "1e999" << false << false << 0.0;
    QTest::newRow("blank inside") << "1 000" << false << false << 0.0;
}

void TestDatalogReader::readsNumbersInCNotation()
{
    QFETCH(QString, text);
    QFETCH(bool, decimalComma);
    QFETCH(bool, isNumber);
    QFETCH(double, value);

    const std::string bytes = text.toStdString();
    const std::optional<double> number = ParseLogNumber(bytes, decimalComma);
    QCOMPARE(number.has_value(), isNumber);
    if (number)
        QCOMPARE(*number, value);
}

void TestDatalogReader::choosesEachLinesSeparator_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("tie: comma before semicolon") << "RPM,Boost;x" << "," << QStringList{"RPM", "Boost;x"};
    QTest::newRow("tie: semicolon before tab") << "a;b\tc" << ";" << QStringList{"a", "b\tc"};
    QTest::newRow("commas inside quotes do not count")
        << R"("a,b,c";"d";e)" << ";" << QStringList{"a,b,c", "d", "e"};
    QTest::newRow("a quote inside a field is text")
        << "5\" nozzle,x,y;z" << "," << QStringList{"5\" nozzle", "x", "y;z"};
    QTest::newRow("text after a closing quote") << "\"a,b\"c,d" << "," << QStringList{"\"a,b\"c", "d"};
    QTest::newRow("unclosed quote takes the rest") << "x,\"a,b" << "," << QStringList{"x", "a,b"};
    QTest::newRow("trailing separator") << "a;b;" << ";" << QStringList{"a", "b", ""};
}

void TestDatalogReader::choosesEachLinesSeparator()
{
    QFETCH(QString, line);
    QFETCH(QString, separator);
    QFETCH(QStringList, cells);

    const std::string bytes = line.toStdString();
    const char chosen = ChooseSeparator(bytes);
    QCOMPARE(QString(QChar(chosen)), separator);
    QStringList split;
    CellCursor cursor(bytes, chosen);
    Cell cell;
    while (cursor.Next(cell))
        split << QString::fromStdString(CellText(cell));
    QCOMPARE(split, cells);
}

QTEST_APPLESS_MAIN(TestDatalogReader)
#include "tst_datalog_reader.moc"
