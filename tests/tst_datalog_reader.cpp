/*
 * Tests the datalog reader from outside: each slot feeds it a log from disk, a pasted string or a
 * stream that breaks partway, then compares the summary as Described writes it, the rows in gauge
 * psi, the times in seconds, or the error message. Most slots are data-driven: an X_data method
 * fills a QTest table and X runs once per row, fetching its columns. The helpers in the anonymous
 * namespace turn the tables' compact strings into expected values and wrap ReadPullFile for
 * strings and option sets. initTestCase must run first, because every file case names its log by a
 * path relative to the directory it enters. LineReader, ParseLogNumber, ChooseSeparator and
 * CellCursor are also exercised directly.
 */
#include "datalog/csv_cells.h"
#include "datalog/line_reader.h"
#include "datalog/log_number.h"
#include "datalog/pull_file.h"
#include "read_described.h"

#include <QtTest>

#include <charconv>
#include <cmath>
#include <random>
#include <sstream>
#include <streambuf>

// The reader of pull files on fixture logs, one for each layout loggers
// write, and on each way a file can fail to read.

namespace {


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

// Times in seconds, space-separated, as the tables write them; an empty string gives an empty
// list, which readsLayouts then requires of a log with no time column.
QList<double> TimesOf(const QString &text)
{
    QList<double> times;
    for (const QString &time : text.split(' ', Qt::SkipEmptyParts))
        times.append(time.toDouble());
    return times;
}

// The expected figures are worked to four decimals; those of the tools'
// layouts to nine.
bool Near(double value, double expected, double within = 0.00006)
{
    // Strictly less than: with the default 0.00006 a figure rounded to four decimals passes even
    // when rounding moved it by up to 0.00005, e.g. a read -3.09704 against an expected -3.0970
    // differs by 0.00004.
    return std::abs(value - expected) < within;
}

// Builds the reader's options from a table row. An empty rpm or boost name goes through as an
// empty string, which these tests use for leaving the choice to the reader, and BoostUnit is
// assigned only when the row gives a unit, so PullFileOptions' default stands otherwise.
PullFileOptions Columns(const QString &rpm, const QString &boost, const QString &unit = {})
{
    PullFileOptions options;
    options.RpmColumn = rpm.toStdString();
    options.BoostColumn = boost.toStdString();
    if (!unit.isEmpty())
        options.BoostUnit = BoostUnitChoice(unit.toStdString());
    return options;
}

// Compares a read pull with a table's RPM:psi string row by row within the given tolerance.
// QCOMPARE and QVERIFY2 return from this helper when they fail, so a count mismatch stops before
// the loop could index past the expected list; the pressure's failure text prints the value to
// twelve significant digits to show how far off it is.
void CompareRows(const PullFile &read, const QString &rows, double within)
{
    const QList<QPair<double, double>> expected = RowsOf(rows);
    QCOMPARE(read.Rows.size(), std::size_t(expected.size()));
    for (std::size_t i = 0; i < read.Rows.size(); ++i) {
        QVERIFY2(Near(read.Rows[i].Rpm, expected[qsizetype(i)].first, within), qPrintable(QString::number(i)));
        QVERIFY2(Near(read.Rows[i].BoostPsi, expected[qsizetype(i)].second, within),
                 qPrintable(QStringLiteral("row %1: %2").arg(i).arg(read.Rows[i].BoostPsi, 0, 'g', 12)));
    }
}

// Unwraps a read that must succeed. qFatal ends the whole test process, not just the current slot,
// and its text carries the reader's own error so the failing fixture is plain.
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
    // Only xsgetn is overridden; the base class's underflow reports end of file, so data arrives
    // only through sgetn, which std::istream::read uses, one whole request at a time.
    explicit BrokenBuffer(std::string text) : text_(std::move(text)) {}

    // The prefix handed out so far; its length tells the test how far the reads got before the
    // throw.
    std::string Served() const { return text_.substr(0, served_); }

protected:
    std::streamsize xsgetn(char *to, std::streamsize count) override
    {
        // A request even one byte longer than what is left throws instead of returning a short
        // count. Inside std::istream the exception is caught and badbit is set; it is rethrown
        // only if the stream has exceptions enabled for badbit. Since served_ never passes the
        // text's size, the subtraction cannot wrap.
        if (text_.size() - served_ < std::size_t(count))
            throw std::ios_base::failure("device error");
        std::copy_n(text_.data() + served_, count, to);
        // served_ moves only after a complete copy, so Served() never includes bytes of the
        // request that threw.
        served_ += std::size_t(count);
        return count;
    }

private:
    std::string text_;
    std::size_t served_ = 0;
};

// Runs LineReader alone over a string with the given buffer capacity and lists what it yields:
// each line's text, or "<too long N>" with the reader's 1-based line number for a line flagged
// TooLong, so a table can see both where lines split and which were dropped.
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

// QtTest runs the private slots in declaration order, initTestCase first; a slot named X_data
// fills the table that slot X is run over, one row per run, with QFETCH reading that row's
// columns.
class TestDatalogReader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsLayouts_data();
    void readsLayouts();
    void readsToolsExports_data();
    void readsToolsExports();
    void readsText_data();
    void readsText();
    void readsTheUnitByWhatTheLogStates_data();
    void readsTheUnitByWhatTheLogStates();
    void failsWithAMessage_data();
    void failsWithAMessage();
    void looksForTheHeaderInTheFirst50NonBlankLines();
    void takesACrLfSplitByTheFirstRead();
    void dropsLinesTooLongForItsBuffer();
    void reportsAReadThatBreaksOff();
    void splitsLinesAtEveryBufferBoundary_data();
    void splitsLinesAtEveryBufferBoundary();
    void readsNumbersInCNotation_data();
    void readsNumbersInCNotation();
    void readsShortDecimalsAsTheGeneralConversion();
    void choosesEachLinesSeparator_data();
    void choosesEachLinesSeparator();
};

// A failure here makes QtTest skip every other slot, as any failed initTestCase does; the
// directory comes from the VIVERIRIR_LOG_FIXTURES macro.
void TestDatalogReader::initTestCase()
{
    // The fixtures are named as the user would give them: by a relative path.
    QVERIFY(QDir::setCurrent(QStringLiteral(VIVERIRIR_LOG_FIXTURES)));
}

// Summary strings read: the layout word ("csv" when none is recognised, "rows" for plain number
// rows), rows read, then skipped and implausible counts with their 1-based log line numbers in
// parentheses, the chosen RPM and boost columns with passed-over candidates in brackets, the unit
// with "inferred" or "given" where that applies, absolute or gauge, the separator, and the time
// column or none.
void TestDatalogReader::readsLayouts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("rpmColumn");
    QTest::addColumn<QString>("boostColumn");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("summary");

    // Boost with no unit written is read as psi gauge, marked inferred.
    QTest::newRow("metadata lines above the header")
        << "metadata-lines.csv" << "" << "" << "2500:-3.5 3000:4.2 3500:11.8" << "0 0.05 0.1"
        << "csv: read 3, skipped 0 (), implausible 0 (), rpm \"Engine Speed\", boost \"Boost\" psi inferred gauge, separator ,, time \"Time\"";
    // Times are expected in seconds, so a log timed in milliseconds shows 0, 0.05 and 0.1 here.
    QTest::newRow("units row: MAP in kPa, time in ms")
        << "units-row.csv" << "" << "" << "2500:-3.0970 3000:4.8801 3500:14.3075" << "0 0.05 0.1"
        << "csv: read 3, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"MAP\" kPa absolute, separator ,, time \"Time\"";
    QTest::newRow("Name (unit) headers, boost in bar")
        << "paren-units-bar.csv" << "" << "" << "3000:3.6259 4000:14.5038 5000:21.7557" << "0 0.1 0.2"
        << "csv: read 3, skipped 0 (), implausible 0 (), rpm \"Engine Speed (rpm)\", boost \"Boost (bar)\" bar gauge, separator ,, time \"Time (s)\"";
    QTest::newRow("Name [unit] headers, boost in mbar, time in ms")
        << "bracket-units-mbar.csv" << "" << "" << "3000:3.6259 4000:14.5038 5000:20.0152" << "0 0.04 0.08"
        << "csv: read 3, skipped 0 (), implausible 0 (), rpm \"RPM [1/min]\", boost \"Boost [mbar]\" mbar gauge, separator ,, time \"Time [ms]\"";
    // A decimal comma is read in a semicolon log, where the comma is not the separator.
    QTest::newRow("semicolons with decimal commas")
        << "semicolon-decimal-comma.csv" << "" << "" << "2500:-4.3511 3000:6.5267 3500:17.4045" << "0 0.1 0.2"
        << "csv: read 3, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost Pressure Relative (bar)\" bar gauge, separator ;, time \"Time (s)\"";
    QTest::newRow("tabs, MAP in psia, a row of tabs only")
        << "tabs-map-psia.tsv" << "" << "" << "2500:-1.5 3000:4 3500:20" << "0 0.5 1"
        << "csv: read 3, skipped 1 (3), implausible 0 (), rpm \"Engine Speed (rpm)\", boost \"MAP (psia)\" psia absolute, separator tab, time \"Time\"";
    // A quoted name keeps its comma: the time column is "Time, elapsed (s)" whole.
    QTest::newRow("quotes: separators, doubled quotes and blanks inside")
        << "quotes.csv" << "" << "" << "2500:-2 3000:5.5 4000:12.25" << "0 0.1 0.3"
        << "csv: read 3, skipped 1 (4), implausible 0 (), rpm \"Engine Speed (rpm)\", boost \"Boost (psi)\" psi gauge, separator ,, time \"Time, elapsed (s)\"";
    // Neither the byte-order mark nor the CR of each CR LF shows up in the column names.
    QTest::newRow("byte-order mark and CRLF")
        << "bom-crlf.csv" << "" << "" << "3000:5 3500:12" << "0 1"
        << "csv: read 2, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost (psi)\" psi gauge, separator ,, time \"Time\"";
    // With no time column the expected times are empty, and TimesSeconds must be too.
    QTest::newRow("MAP absolute in kPa")
        << "map-kpa.csv" << "" << "" << "2000:-5.9977 3000:-0.0077 4000:9.9564 5000:21.5594" << ""
        << "csv: read 4, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Manifold Absolute Pressure (kPa)\" kPa absolute, separator ,, time none";
    // The same file is read twice: left to itself the reader picks Boost (psia), and psia makes it
    // absolute although the name says boost; named MAP (psig) in the next row, psig makes it
    // gauge.
    QTest::newRow("psia makes a boost column absolute")
        << "unit-decides-kind.csv" << "" << "" << "3000:5 4000:16.5" << ""
        << "csv: read 2, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost (psia)\" [MAP (psig)] psia absolute, separator ,, time none";
    QTest::newRow("psig makes a MAP column gauge")
        << "unit-decides-kind.csv" << "" << "MAP (psig)" << "3000:5 4000:12.5" << ""
        << "csv: read 2, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"MAP (psig)\" [Boost (psia)] psig gauge, separator ,, time none";
    // Where two pressures qualify, the absolute MAP is chosen and Boost is listed in brackets; the
    // next row names both columns itself, in other case and with a leading blank, and the 3100 and
    // 4100 RPMs show RPM Target was the column read.
    QTest::newRow("two pressures: the absolute MAP before a gauge boost")
        << "several-candidates.csv" << "" << "" << "3000:4.8801 4000:14.3075" << "0 1"
        << "csv: read 2, skipped 0 (), implausible 0 (), rpm \"Engine Speed\", boost \"MAP\" [Boost] kPa inferred absolute, separator ,, time \"Time\"";
    QTest::newRow("columns named by the caller, in any case")
        << "several-candidates.csv" << " rpm target" << "map" << "3100:4.8801 4100:14.3075" << "0 1"
        << "csv: read 2, skipped 0 (), implausible 0 (), rpm \"RPM Target\" [Engine Speed], boost \"MAP\" [Boost] kPa inferred absolute, separator ,, time \"Time\"";
    // A named column sets which pressure is read, while hPa and absolute still come from the log.
    QTest::newRow("German names: Ladedruck is absolute, in hPa")
        << "named-columns-only.csv" << "" << "Ladedruck (hPa)" << "2500:-11.0741 3000:-3.0970" << "0 0.5"
        << "csv: read 2, skipped 0 (), implausible 0 (), rpm \"Drehzahl (1/min)\", boost \"Ladedruck (hPa)\" hPa absolute, separator ;, time \"Zeit (s)\"";
    // Nine lines are counted as skipped, but the parentheses hold only the first five; rows keep
    // the log's order, 3900 after 4000.
    QTest::newRow("broken rows skipped, the first five lines kept")
        << "broken-rows.csv" << "" << "" << "3000:5 4000:7.5 3900:15 4500:9" << ""
        << "csv: read 4, skipped 9 (3 4 5 6 7), implausible 0 (), rpm \"RPM\", boost \"Boost (psi)\" psi gauge, separator ,, time none";
    // With no header the lines are plain rpm,boost pairs read as psi gauge, with no columns named.
    QTest::newRow("no header: plain rows in psi")
        << "no-header.csv" << "" << "" << "2500:0 3000:5 3500:12.5 4000:20" << ""
        << "rows: read 4, skipped 0 (), implausible 0 (), rpm none, boost none psi gauge, separator ,, time none";
    // The header row above them does not make this a csv read: the summary still says rows, with
    // no columns named.
    QTest::newRow("plain rows below a header row")
        << "plain-header-row.csv" << "" << "" << "3000:5 3500:12" << ""
        << "rows: read 2, skipped 0 (), implausible 0 (), rpm none, boost none psi gauge, separator ,, time none";
}

// Reads each fixture by path relative to the directory initTestCase entered and checks the
// summary, that Summary.File echoes the path as given, the rows within 0.00006, and the times one
// by one; a log without a time column must give an empty TimesSeconds.
void TestDatalogReader::readsLayouts()
{
    QFETCH(QString, file);
    QFETCH(QString, rpmColumn);
    QFETCH(QString, boostColumn);
    QFETCH(QString, rows);
    QFETCH(QString, times);
    QFETCH(QString, summary);

    const PullFile read =
        FileOf(ReadPullFile(std::filesystem::path(file.toStdString()), Columns(rpmColumn, boostColumn)));
    QCOMPARE(Described(read.Summary), summary);
    QCOMPARE(QString::fromStdString(read.Summary.File), file);
    CompareRows(read, rows, 0.00006);
    const QList<double> expectedTimes = TimesOf(times);
    QCOMPARE(read.TimesSeconds.size(), std::size_t(expectedTimes.size()));
    for (std::size_t i = 0; i < read.TimesSeconds.size(); ++i)
        QVERIFY(Near(read.TimesSeconds[i], expectedTimes[qsizetype(i)]));
}

// Rows here carry nine or more decimals and are checked within 1e-9, so these cases hold the unit
// conversions to that precision; every case is read with no options.
void TestDatalogReader::readsToolsExports_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("summary");

    // Each reproduces a real export's layout (layouts/README.md); the rows
    // were worked by hand from the file's own figures: gauge psi, an
    // absolute pressure less 14.7 psi.
    QTest::newRow("HP Tuners VCM Scanner")
        << "layouts/hptuners-vcm.csv"
        << "660.25:-8.6084147563 662.350961538:-8.6084147563 701.5:-7.2229681897 745.25:-5.7610229408 790.75:-4.5811594784 842:-3.7529234177 888.716666667:-2.9519427443"
        << "hptuners: read 7, skipped 1 (26), implausible 0 (), rpm \"Engine RPM (SAE)\", boost \"Intake Manifold Absolute Pressure (SAE)\" psi absolute, separator ,, time \"Offset\"";
    QTest::newRow("ME7Logger")
        << "layouts/me7logger-padded.csv"
        << "2528:0.432077252868 2529.5:0.432222290606 2530:0.432222290606 2531:0.432367328344 2532:0.432512366081 2532.5:0.432512366081 2533.5:0.432657403819"
        << "me7logger: read 7, skipped 0 (), implausible 0 (), rpm \"nmot_w\", boost \"pvdkds_w\" [ps_w] mbar absolute, separator ,, time \"TimeStamp\"";
    // The summary still names an RPM and a pressure column although the file has no header row.
    QTest::newRow("Haltech NSP, no header row")
        << "layouts/haltech-nsp.csv"
        << "3286:-10.9435225928 3302:-10.4794018321 3361:-4.95346402453 3433:0.0648417009353 3512:3.73429646551 3588:5.86635121014 3661:6.99764556444 3723:7.34573613499"
        << "haltech-nsp: read 8, skipped 2 (36 41), implausible 0 (), rpm \"RPM\", boost \"Manifold Pressure\" hPa absolute, separator ,, time \"Time\"";
    // Equal RPMs stay separate rows; nothing is merged.
    QTest::newRow("COBB Accessport")
        << "layouts/cobb-accessport.csv"
        << "672:-9.7 672:-9.7 672:-9.8"
        << "csv: read 3, skipped 0 (), implausible 0 (), rpm \"Engine Speed (RPM)\", boost \"Relative Manifold Pressure (psi)\" [Boost Press. (psi)] psi gauge, separator ,, time \"Time (sec)\"";
    QTest::newRow("MHD")
        << "layouts/mhd-infocolumn.csv"
        << "1346:-6.94730763728 1356:-6.75875857823 1465:-1.02976793788 1812:2.37861889878 2480:5.1053283681 3120:11.0373718413 3590:17.4915511703 3964:19.2175002493"
        << "csv: read 8, skipped 0 (), implausible 0 (), rpm \"RPM (RPM)\", boost \"Boost (Bar)\" Bar gauge, separator ,, time \"Time\"";
    // Two boost-named columns are passed over for MAP, listed in the brackets with | between them;
    // the separator is a tab.
    QTest::newRow("MegaLogViewer .msl with decoy boost columns")
        << "layouts/realdash-msl.msl"
        << "957:-9.62367917944 953:-9.62367917944 860:-7.15803763803 790:-5.12750930981 735:-3.38705645704 756:-2.08171681747"
        << "csv: read 6, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"MAP\" [Boost psi|Boost (Bar/Psi)] kPa absolute, separator tab, time \"Time\"";
    QTest::newRow("ME221, no units")
        << "layouts/me221-spaces.csv"
        << "1104:-10.7767291944 1105:-10.7709276849 1104:-10.763675798 1101:-10.7593246659 1104:-10.7564239111"
        << "csv: read 5, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"MAP\" kPa inferred absolute, separator ,, time \"Time\"";
    QTest::newRow("RomRaider with PLX sensors")
        << "layouts/romraider-plx-semicolon.csv"
        << "860:-9.18856596625 841:-9.33360370398 1420:-7.15803763803 2230:-2.95194324385 3120:2.41445305216 3890:7.63581161045 4420:11.8419060046 4751:14.4525852838"
        << "csv: read 8, skipped 0 (), implausible 0 (), rpm \"PLX Engine Speed (rpm)\", boost \"PLX Manifold Absolute Pressure (bar)\" bar absolute, separator ;, time \"Time (msec)\"";
    QTest::newRow("VCDS in German")
        << "layouts/vcds-ide-german.csv"
        << "1498:0.72911453974 1483:0.708809256457 1470:0.703007746948 1459:0.69140472793 1446:0.674000199402"
        << "csv: read 5, skipped 0 (), implausible 0 (), rpm \"Motordrehzahl\", boost \"Ladedruck: Istwert\" hPa absolute, separator ,, time none";
    // Alike names are told apart by #2 and #3 suffixes, as the chosen "Absolute Pres.#2" shows;
    // readsText names a column in the same form.
    QTest::newRow("VCDS groups in Windows-1252")
        << "layouts/vcds-groups-english.csv"
        << "840:0.383924723942 1120:0.528962461672 1000:0.528962461672 840:0.528962461672 880:0.528962461672"
        << "csv: read 5, skipped 0 (), implausible 0 (), rpm \"RPM\" [RPM#2], boost \"Absolute Pres.#2\" [Absolute Pres.#3|Absolute Pres.] mbar absolute, separator ,, time none";
    // A column called map is passed over for one called boost, whose psi gauge unit is inferred,
    // not written.
    QTest::newRow("JB4: settings above the header, a map number")
        << "layouts/jb4-preamble.csv"
        << "3228:0.1 3198:0.1 1830:-4.2 815:-8.9"
        << "csv: read 4, skipped 0 (), implausible 0 (), rpm \"rpm\", boost \"boost\" [map|boost2] psi inferred gauge, separator ,, time \"timestamp\"";
    QTest::newRow("Innovate LogWorks")
        << "layouts/innovate-logworks.csv"
        << "1173:-7.48 1195:-7.48 1210:-7.52"
        << "csv: read 3, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost\" PSI gauge, separator ,, time \"time\"";
    QTest::newRow("SWComm ECUTools")
        << "layouts/swcomm-ecutools.csv"
        << "1988:-9.6995194125 1904:-9.70913541451"
        << "csv: read 2, skipped 0 (), implausible 0 (), rpm \"N\", boost \"MAP\" hPa absolute, separator ,, time \"TimeStamp\"";
    QTest::newRow("SimosTools")
        << "layouts/simostools-infocolumn.csv"
        << "2089:-0.84550999574 2093:-0.275818586313"
        << "csv: read 2, skipped 0 (), implausible 0 (), rpm \"Engine Speed (rpm)\", boost \"MAP (kPa)\" [Boost (psi)] kPa absolute, separator ,, time \"Time\"";
    QTest::newRow("M-Tuner, hPa unwritten")
        << "layouts/mtuner-nounits.csv"
        << "4111:-4.21082584565 4106:-3.26128118126 4090:-3.05392217801"
        << "csv: read 3, skipped 0 (), implausible 0 (), rpm \"Engine Speed\", boost \"Manifold Absolute Pressure\" hPa inferred absolute, separator ,, time \"Time\"";
    QTest::newRow("WinLog, CR line ends")
        << "layouts/winlog-cr.csv"
        << "1706.75:-4.77738821093 1703.75:-4.76723556928"
        << "csv: read 2, skipped 0 (), implausible 0 (), rpm \"nmot_w\", boost \"ps_w\" [pvdks_w] mbar inferred absolute, separator ,, time \"TimeStamp\"";
    // A log of one reading a line gives "long" as its layout; its names are non-ASCII UTF-8, and
    // 40.5 psi is still within what an engine gives.
    QTest::newRow("Car Scanner: one reading a line, in Russian")
        << "layouts/carscanner-long.csv"
        << "785:-10.0892227646 4092:12.0200525988 5380:40.5365523211 5709:5.8778130994"
        << "long: read 4, skipped 0 (), implausible 0 (), rpm \"Обороты двигателя\", boost \"Расчетный наддув\" bar gauge, separator ;, time \"SECONDS\"";
    // An RPM of 0 is a row, not implausible, while -1 is rejected in readsText.
    QTest::newRow("DynamicEFI")
        << "layouts/dynamicefi-padded.csv"
        << "0:-0.486301702439 775:-9.62367917944 762:-9.62367917944 768:-8.31833953987 790:-5.562622523 846:-2.80690550612 937:-0.7763771779"
        << "csv: read 7, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"MAP\" kPa inferred absolute, separator ,, time \"RUNTIME\"";
}

// No options are given, so each case depends on the reader finding the layout, columns and unit by
// itself.
void TestDatalogReader::readsToolsExports()
{
    QFETCH(QString, file);
    QFETCH(QString, rows);
    QFETCH(QString, summary);
    const PullFile read = FileOf(ReadPullFile(std::filesystem::path(file.toStdString())));
    QCOMPARE(Described(read.Summary), summary);
    CompareRows(read, rows, 1e-9);
}

// Texts are built with fromLatin1 so each character is one byte from 0 to 255; readsText turns
// them back with toLatin1, which lets the Windows-1252 and overlong cases carry raw bytes. An
// empty rows string skips the row comparison.
void TestDatalogReader::readsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("boostColumn");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("summary");

    QTest::newRow("a sample beyond a double is implausible, never used")
        << QString::fromLatin1("RPM,Boost (bar)\n3000,1\n6500,1e308\n") << "" << "" << "3000:14.5038"
        << "csv: read 1, skipped 0 (), implausible 1 (3), rpm \"RPM\", boost \"Boost (bar)\" bar gauge, separator ,, time none";
    QTest::newRow("a glitch in a unit that says gauge is implausible")
        << QString::fromLatin1("RPM,Boost (psig)\n3000,5\n3500,3700\n4000,1e308\n") << "" << "" << "3000:5"
        << "csv: read 1, skipped 0 (), implausible 2 (3 4), rpm \"RPM\", boost \"Boost (psig)\" psig gauge, separator ,, "
           "time none";
    QTest::newRow("a row of blanks and numbers is a row, not units")
        << QString::fromLatin1("RPM,Boost\n,5\n3000,6\n") << "" << "" << "3000:6"
        << "csv: read 1, skipped 1 (2), implausible 0 (), rpm \"RPM\", boost \"Boost\" psi inferred gauge, separator ,, time none";
    // Here the missing cell is the pressure; the first data row is skipped like any other, not
    // taken as more header.
    QTest::newRow("a first row without a pressure is skipped and counted")
        << QString::fromLatin1("RPM,Boost\n3000,\n3500,6\n") << "" << "" << "3500:6"
        << "csv: read 1, skipped 1 (2), implausible 0 (), rpm \"RPM\", boost \"Boost\" psi inferred gauge, separator ,, time none";
    // The switch column is not taken for the pressure; MAP 150 kPa absolute is 150 × 0.145038 =
    // 21.7557 psi, and less 14.7 that gives 7.0557.
    QTest::newRow("a switch is no pressure")
        << QString::fromLatin1("RPM,Map Switch,MAP\n3000,1,150\n") << "" << "" << "3000:7.0557"
        << "csv: read 1, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"MAP\" kPa inferred absolute, separator ,, time none";
    // (rel) is taken as a qualifier and (bar) as the unit: 1 bar gauge is 14.5038 psi.
    QTest::newRow("a qualifier in brackets before the unit")
        << QString::fromLatin1("RPM,Boost (rel) (bar)\n3000,1\n") << "" << "" << "3000:14.5038"
        << "csv: read 1, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost (rel) (bar)\" bar gauge, separator ,, time none";
    // A units row saying psig makes the MAP column gauge, so 5 stays 5.
    QTest::newRow("psig in a units row makes a MAP column gauge")
        << QString::fromLatin1("RPM,MAP\nrpm,psig\n3000,5\n") << "" << "" << "3000:5"
        << "csv: read 1, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"MAP\" psig gauge, separator ,, time none";
    // Lone CRs end lines when the file's first line end is a CR.
    QTest::newRow("lone CR line ends")
        << QString::fromLatin1("RPM,Boost (psi)\r3000,5\r3500,6\r") << "" << "" << "3000:5 3500:6"
        << "csv: read 2, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost (psi)\" psi gauge, separator ,, time none";
    // The id,id line is passed over and rpm,kPa below it taken as the units; under a boost name
    // kPa is gauge, so 100 kPa is 14.5038 psi.
    QTest::newRow("a units row two lines below the names")
        << QString::fromLatin1("RPM,Boost\nid,id\nrpm,kPa\n3000,100\n") << "" << "" << "3000:14.5038"
        << "csv: read 1, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost\" kPa gauge, separator ,, time none";
    // The second of two equal names is MAP#2; naming it reads 150 kPa (7.0557 psi), where the
    // first MAP's 100 kPa would give -0.1962.
    QTest::newRow("the second of two alike, by name")
        << QString::fromLatin1("RPM,MAP,MAP\n3000,100,150\n") << "MAP#2" << "" << "3000:7.0557"
        << "csv: read 1, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"MAP#2\" [MAP] kPa inferred absolute, separator ,, time none";
    // kpa-abs given turns the psi header's 100 into 100 kPa absolute: 14.5038 less 14.7 is
    // -0.1962, and the summary says given.
    QTest::newRow("a unit given wins over the file's")
        << QString::fromLatin1("RPM,Boost (psi)\n3000,100\n") << "" << "kpa-abs" << "3000:-0.1962"
        << "csv: read 1, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost (psi)\" kPa given absolute, separator ,, time none";
    // A given unit also applies to plain rows: 1 bar gauge reads 14.5038.
    QTest::newRow("a unit given reads plain rows")
        << QString::fromLatin1("3000,1\n") << "" << "bar" << "3000:14.5038"
        << "rows: read 1, skipped 0 (), implausible 0 (), rpm none, boost none bar given gauge, separator ,, time none";
    QTest::newRow("an RPM beyond an engine is implausible")
        << QString::fromLatin1("RPM,Boost (psi)\n25000,5\n3000,5\n-1,5\n") << "" << "" << "3000:5"
        << "csv: read 1, skipped 0 (), implausible 2 (2 4), rpm \"RPM\", boost \"Boost (psi)\" psi gauge, separator ,, time none";
    QTest::newRow("plain rows beyond an engine")
        << QString::fromLatin1("3000,5\n3500,151\n") << "" << "" << "3000:5"
        << "rows: read 1, skipped 0 (), implausible 1 (2), rpm none, boost none psi gauge, separator ,, time none";
    // A timer stuck at 0 is not taken as the time column.
    QTest::newRow("a timer that does not rise is no time")
        << QString::fromLatin1("Timer 1,RPM,Boost (psi)\n0,3000,5\n0,3500,6\n") << "" << "" << "3000:5 3500:6"
        << "csv: read 2, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost (psi)\" psi gauge, separator ,, time none";
    // Byte 0xFC is ü in Windows-1252; a psi column under the Ladedruck name reads absolute, so 5
    // psi gives 5 − 14.7 = −9.7.
    QTest::newRow("Windows-1252 names")
        << QString::fromLatin1("Zeit;Drehzahl;Ladedruck \xfc" "ber Grund (psi)\n0;3000;5\n") << "" << "" << "3000:-9.7"
        << "csv: read 1, skipped 0 (), implausible 0 (), rpm \"Drehzahl\", boost \"Ladedruck über Grund (psi)\" psi absolute, separator ;, time none";
    // 0xC1 can only start an overlong two-byte UTF-8 form, so the name is read as Windows-1252,
    // giving Á and °; the unit stays psi gauge.
    QTest::newRow("an overlong UTF-8 form is no UTF-8: Windows-1252")
        << QString::fromLatin1("RPM,Boost \xc1\xb0 (psi)\n3000,5\n") << "" << "" << "3000:5"
        << "csv: read 1, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost \u00C1\u00B0 (psi)\" psi gauge, separator ,, time none";
    // One reading a line: each RPM reading takes the pressure reading
    // nearest in time, within a second, the earlier on a tie.
    QTest::newRow("one reading a line: the nearest pressure, the earlier on a tie")
        << QString::fromLatin1("Time (s),Channel,Value,Unit\n0.0,MAP,40,kPa\n0.5,Engine RPM,900,rpm\n1.0,MAP,60,kPa\n"
                               "1.2,Engine RPM,2000,rpm\n1.3,Coolant,80,C\n2.0,MAP,150,kPa\n2.1,Engine RPM,4000,rpm\n")
        << "" << "" << "900:-8.8985 2000:-5.99774 4000:7.0557"
        << "long: read 3, skipped 0 (), implausible 0 (), rpm \"Engine RPM\", boost \"MAP\" kPa absolute, separator ,, time \"Time (s)\"";
    QTest::newRow("one reading a line: none within a second is a skipped row")
        << QString::fromLatin1("SECONDS;PID;VALUE;UNITS\n0;Boost;5;psi\n1.5;RPM;3000;rpm\n3.0;RPM;3500;rpm\n3.2;Boost;6;psi\n"
                               "9;RPM;4000;rpm\n")
        << "" << "" << "3500:6"
        << "long: read 1, skipped 2 (3 6), implausible 0 (), rpm \"RPM\", boost \"Boost\" psi gauge, separator ;, time \"SECONDS\"";
    // 20000 rpm, -14.7 psi and 150 psi are all still accepted.
    QTest::newRow("the limits of an engine's readings are its own")
        << QString::fromLatin1("RPM,Boost (psi)\n20000,-14.7\n3000,150\n") << "" << "" << "20000:-14.7 3000:150"
        << "csv: read 2, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost (psi)\" psi gauge, separator ,, time none";
    // The rpm in brackets decides over RPM inside a name; the passed-over column is listed after
    // the chosen one.
    QTest::newRow("a column in rpm beats an earlier name that merely holds RPM")
        << QString::fromLatin1("Time (s),Idle Speed RPM,Engine [rpm],Boost (psi)\n0,800,3000,5\n0.1,810,3500,6\n") << ""
        << "" << "3000:5 3500:6"
        << "csv: read 2, skipped 0 (), implausible 0 (), rpm \"Engine [rpm]\" [Idle Speed RPM], boost \"Boost (psi)\" psi gauge, separator ,, time \"Time (s)\"";
    // OK and N under Status and Flag do not make the first row a second header line: 800 rpm at
    // -10 psi is read.
    QTest::newRow("a first row of numbers and words is data, not a second header line")
        << QString::fromLatin1("RPM,Boost (psi),Status,Flag\n800,-10,OK,N\n3000,5,OK,N\n3500,6,OK,Y\n4000,7,OK,N\n") << ""
        << "" << "800:-10 3000:5 3500:6 4000:7"
        << "csv: read 4, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost (psi)\" psi gauge, separator ,, time none";
    // A blank line between names and units does not stop the units row being found: MAP in kPa
    // absolute, where 100 gives -0.1962.
    QTest::newRow("a blank line between the names and the units")
        << QString::fromLatin1("RPM,MAP\n\nrpm,kPa\n3000,100\n") << "" << "" << "3000:-0.1962"
        << "csv: read 1, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"MAP\" kPa absolute, separator ,, time none";
    // 120 rows whose MAP holds a value only at i = 5 and i = 60 while Boost (psi) has one in every
    // row; the rows string is left empty, so only the summary is compared.
    QString sparse = QStringLiteral("Time,RPM,MAP,Boost (psi)\n");
    for (int i = 0; i < 120; ++i)
        sparse += QStringLiteral("%1,%2,%3,%4\n").arg(i).arg(3000 + 10 * i).arg(i == 5 ? "40" : i == 60 ? "150" : "").arg(i % 3);
    QTest::newRow("a pressure in every row beats one in 2 of 120")
        << sparse << "" << "" << ""
        << "csv: read 120, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost (psi)\" [MAP] psi gauge, separator ,, time \"Time\"";
    // Nine note lines, each followed by a blank one, so the first line of me7 is the tenth
    // non-blank line.
    QString notes;
    for (int i = 1; i <= 9; ++i)
        notes += QStringLiteral("note %1\n\n").arg(i);
    // 1013.25 mbar is 14.69595 psi, so the expected gauge is 14.69595 − 14.7 ≈ −0.00405.
    const QString me7 = QStringLiteral("# ME7-Logger\nTimeStamp, nmot_w, pvdkds_w\nsec.ms, rpm, mbar\n0.0, 3000, 1013.25\n");
    QTest::newRow("a layout's mark on the tenth non-blank line")
        << notes + me7 << "" << "" << "3000:-0.00405"
        << "me7logger: read 1, skipped 0 (), implausible 0 (), rpm \"nmot_w\", boost \"pvdkds_w\" mbar absolute, separator ,, time none";
    // One line more pushes the mark to the eleventh non-blank line: the layout is not recognised
    // and the log is read as csv, yet its header and row give the same value.
    QTest::newRow("a layout's mark on the eleventh is not looked for")
        << notes + QStringLiteral("one more\n") + me7 << "" << "" << "3000:-0.00405"
        << "csv: read 1, skipped 0 (), implausible 0 (), rpm \"nmot_w\", boost \"pvdkds_w\" mbar absolute, separator ,, time none";
}

// Each text goes through toLatin1, which gives back the bytes fromLatin1 took in, and is read with
// the row's boost column and unit; rows are compared only when the table gives them.
void TestDatalogReader::readsText()
{
    QFETCH(QString, text);
    QFETCH(QString, boostColumn);
    QFETCH(QString, unit);
    QFETCH(QString, rows);
    QFETCH(QString, summary);
    const QByteArray bytes = text.toLatin1();
    const PullFile read = FileOf(ReadText(bytes.toStdString(), Columns({}, boostColumn, unit)));
    QCOMPARE(Described(read.Summary), summary);
    if (!rows.isEmpty())
        CompareRows(read, rows, 0.00006);
}

// The expected unit is written as the summary's unit, then " inferred" and/or " given", then
// absolute or gauge; when the read fails, the same column holds the whole error message.
void TestDatalogReader::readsTheUnitByWhatTheLogStates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("boostColumn"); // as the user names it; empty for the reader's choice
    QTest::addColumn<QString>("unit");  // as --boost-unit gives it; empty for none
    QTest::addColumn<QString>("read");  // the unit read, or the message
    QTest::addColumn<QString>("boost"); // each row's gauge psi

    // The unit's qualifier, the name's, the name's meaning, the unit's
    // custom: the first that says anything decides, and the values never
    // outvote it.
    QTest::newRow("a units row in psi under an absolute name")
        << "RPM,Intake Manifold Absolute Pressure\nrpm,psi\n700,6.3\n3000,14.2\n" << "" << ""
        << "psi absolute" << "-8.4 -0.5";
    // 96 kPa absolute is 13.9236 psi, less 14.7 gives −0.7764: near atmosphere, not boost.
    QTest::newRow("MAP in kPa near the atmosphere at 2,300 rpm is no boost")
        << "RPM,MAP (kPa)\n2300,96\n" << "" << "" << "kPa absolute" << "-0.77638";
    // 1020 mbar is 14.7938 psi, so 0.0938 gauge.
    QTest::newRow("a pressure named absolute, in mbar")
        << "RPM,Absolute Pres. (mbar)\n900,1020\n" << "" << "" << "mbar absolute" << "0.0938";
    // psig in the unit outweighs MAP's absolute meaning: 5 stays 5.
    QTest::newRow("the unit's qualifier over the name's meaning")
        << "RPM,MAP (psig)\n3000,5\n" << "" << "" << "psig gauge" << "5";
    // Relative in the name makes it gauge: 40 kPa is 5.8015 psi.
    QTest::newRow("the name's qualifier over its meaning")
        << "RPM,Boost Pressure Relative (kPa)\n3000,40\n" << "" << "" << "kPa gauge" << "5.8015";
    // -60 kPa gauge is −8.7023 psi.
    QTest::newRow("MGP is gauge")
        << "RPM,MGP (kPa)\n900,-60\n" << "" << "" << "kPa gauge" << "-8.7023";
    // (MAP) in the name makes it absolute despite Boost: 40 kPa is 5.8015 − 14.7 = −8.8985.
    QTest::newRow("an absolute name beats a boost word")
        << "RPM,Boost (MAP) (kPa)\n900,40\n" << "" << "" << "kPa absolute" << "-8.89849";
    // 1013 mbar absolute is 14.6923 psi, so −0.0077.
    QTest::newRow("German ECUs log their Ladedruck absolute")
        << "Drehzahl,Ladedruck (mbar)\n900,1013\n" << "" << "" << "mbar absolute" << "-0.0077";
    // bar as the last word is the unit: 0.37 bar is 5.3664 psi and 1.19 bar is 17.2595.
    QTest::newRow("a unit as the name's last word")
        << "Time,Engine speed rpm,Boost pressure bar\n0,1700,0.37\n1,2500,1.19\n" << "" << "" << "bar gauge"
        << "5.36640 17.25949";
    // kpa after the underscore is the unit, kept in the case written; map makes it absolute, so 40
    // gives −8.8985.
    QTest::newRow("a unit after the name's last underscore")
        << "#time,engine-rpm,map_kpa\n0,1200,40\n" << "" << "" << "kpa absolute" << "-8.89849";
    // 1.0 bar at idle stays gauge (14.5038); read as absolute it would have given −0.1962.
    QTest::newRow("a boost gauge in bar stays gauge at idle")
        << "RPM,Boost (bar)\n900,1.0\n4000,1.2\n" << "" << "" << "bar gauge" << "14.5038 17.4045";
    // The unit's custom alone the values may turn, where it cannot be.
    QTest::newRow("a column named by the user, kPa as written: absolute")
        << "RPM,Sensor 3 (kPa)\n900,35\n5000,180\n" << "Sensor 3 (kPa)" << "" << "kPa absolute" << "-9.6237 11.4068";
    // A value below zero cannot be absolute, so the same kPa column turns gauge: −60 is −8.7023
    // and 80 is 11.6030.
    QTest::newRow("a column named by the user, kPa below zero: gauge")
        << "RPM,Sensor 3 (kPa)\n900,-60\n5000,80\n" << "Sensor 3 (kPa)" << "" << "kPa gauge" << "-8.7023 11.6030";
    // No unit written: the name's own unit unless the values rule it out.
    QTest::newRow("MAP through a naturally aspirated pull: kPa absolute")
        << "RPM,MAP\n900,18\n3000,60\n6000,100\n" << "" << "" << "kPa inferred absolute" << "-12.08930 -5.99770 -0.19623";
    // 28 kPa absolute is 4.0611 psi, giving −10.6389.
    QTest::newRow("MAP at an idle's vacuum")
        << "RPM,MAP\n1100,28\n" << "" << "" << "kPa inferred absolute" << "-10.6390";
    // 2450 is past kPa for a manifold, so hPa: 340 hPa is 4.9313 psi, giving −9.7687, and 2450 hPa
    // gives 20.8343.
    QTest::newRow("a manifold pressure beyond kPa: hPa")
        << "RPM,Manifold Absolute Pressure\n800,340\n2500,470\n6500,2450\n" << "" << ""
        << "hPa inferred absolute" << "-9.76873 -7.88324 20.83425";
    // 1040 mbar is 15.0839 psi, so 0.3839.
    QTest::newRow("ME7's pressure variable: mbar")
        << "nmot_w,pvdks_w\n1700,1040\n" << "" << "" << "mbar inferred absolute" << "0.3839";
    // 101 kPa absolute at 9000 rpm is 14.6488 − 14.7 = −0.0512.
    QTest::newRow("IAP: kPa absolute")
        << "RPM,IAP\n1200,20\n9000,101\n" << "" << "" << "kPa inferred absolute" << "-11.79924 -0.05119";
    // 35 kPa absolute gives −9.6237.
    QTest::newRow("a plain pressure: kPa absolute")
        << "RPM,Pressure\n900,35\n" << "" << "" << "kPa inferred absolute" << "-9.6237";
    // A boost name without a unit whose values fit psi reads as psi gauge, unchanged.
    QTest::newRow("boost: psi")
        << "Time,RPM,Boost\n0,900,-10\n1,5000,22\n" << "" << "" << "psi inferred gauge" << "-10 22";
    // −20 and −19 read as inHg of vacuum at 0.49115 psi per inHg, giving −9.8231 and −9.3319,
    // while 22 stays psi.
    QTest::newRow("a boost gauge's vacuum in inHg below zero")
        << "Time,RPM,Boost\n0,900,-20\n1,1000,-19\n2,5000,22\n" << "" << "" << "psi, inHg below zero inferred gauge"
        << "-9.8231 -9.3319 22";
    // −60 and 150 are past psi for boost, so kPa gauge: −8.7023 and 21.7557.
    QTest::newRow("boost beyond psi: kPa")
        << "Time,RPM,Boost\n0,900,-60\n1,5000,150\n" << "" << "" << "kPa inferred gauge" << "-8.7023 21.7557";
    // −0.5 to 1.2 is plausible in bar and in psi, so the read fails and asks for the unit.
    QTest::newRow("boost that fits bar as well as psi")
        << "Time,RPM,Boost\n0,2000,-0.5\n1,5000,1.2\n" << "" << ""
        << "pasted, line 1: the unit of \"Boost\" is not written, and its values fit bar as well as psi" << "";
    // −10 rules out every absolute unit, and the MAP name rules out gauge, so no unit is left.
    QTest::newRow("a MAP no absolute unit fits")
        << "RPM,MAP\n900,-10\n5000,12\n" << "" << ""
        << "pasted, line 1: the unit of \"MAP\" is not written, and its values fit no one unit" << "";
    // 3.0 and 3.9 are as plausible in bar as in psi, so neither is taken.
    QTest::newRow("a MAP two units fit alike")
        << "RPM,MAP\n3000,3.0\n5000,3.9\n" << "" << ""
        << "pasted, line 1: the unit of \"MAP\" is not written, and its values fit bar and psi alike" << "";
    // What the user gives is final.
    QTest::newRow("a unit given, gauge") << "RPM,MAP\n900,-10\n" << "" << "psi" << "psi given gauge" << "-10";
    // psia given makes it absolute, shown as psi with absolute after: 6.3 gives −8.4.
    QTest::newRow("a unit given, absolute") << "RPM,Boost (psi)\n900,6.3\n" << "" << "psia" << "psi given absolute" << "-8.4";
    // Plain rows mean psi, with or without their header line.
    QTest::newRow("rpm,boost over plain rows")
        << "rpm,boost\n2000,-7.9\n6500,29.9\n" << "" << "" << "psi gauge" << "-7.9 29.9";
    QTest::newRow("RPM,Boost in capitals over plain rows")
        << "RPM,Boost\n2000,-7.9\n6500,29.9\n" << "" << "" << "psi gauge" << "-7.9 29.9";
}

// Rebuilds the unit line from BoostUnit, BoostUnitInferred, BoostUnitGiven and Absolute in that
// order and compares each row's psi within the default tolerance. A failed read must instead carry
// the expected message and Remedy::NameUnit, and returns before the boost list is split.
void TestDatalogReader::readsTheUnitByWhatTheLogStates()
{
    QFETCH(QString, text);
    QFETCH(QString, boostColumn);
    QFETCH(QString, unit);
    QFETCH(QString, read);
    QFETCH(QString, boost);
    const PullFileResult result = ReadText(text.toStdString(), Columns({}, boostColumn, unit));
    if (!result.File) {
        QCOMPARE(QString::fromStdString(result.Error), read);
        QCOMPARE(result.Fix, PullFileResult::Remedy::NameUnit);
        return;
    }
    const PullFileSummary &summary = result.File->Summary;
    QString shown = QString::fromStdString(summary.BoostUnit);
    if (summary.BoostUnitInferred)
        shown += QStringLiteral(" inferred");
    if (summary.BoostUnitGiven)
        shown += QStringLiteral(" given");
    shown += summary.Absolute ? QStringLiteral(" absolute") : QStringLiteral(" gauge");
    QCOMPARE(shown, read);
    QStringList boosts = boost.split(' ');
    QCOMPARE(result.File->Rows.size(), std::size_t(boosts.size()));
    for (std::size_t i = 0; i < result.File->Rows.size(); ++i)
        QVERIFY2(Near(result.File->Rows[i].BoostPsi, boosts[qsizetype(i)].toDouble()),
                 qPrintable(QString::number(result.File->Rows[i].BoostPsi, 'g', 10)));
}

// Errors start with the file name as given, then the log line where one applies; missing files,
// folders, empty files and named columns not found carry no line.
void TestDatalogReader::failsWithAMessage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("rpmColumn");
    QTest::addColumn<QString>("boostColumn");
    QTest::addColumn<QString>("message");

    // The message lists the known units; an unknown unit stops the read instead of being guessed.
    QTest::newRow("unknown pressure unit in the header")
        << "unknown-unit.csv" << "" << ""
        << "unknown-unit.csv, line 1: unknown pressure unit \"inH2O\" (known: psi, psig, psia, kPa, bar, mbar, hPa, inHg)";
    QTest::newRow("unknown pressure unit in the units row")
        << "units-row-unknown-unit.csv" << "" << ""
        << "units-row-unknown-unit.csv, line 2: unknown pressure unit \"in H2O\" (known: psi, psig, psia, kPa, bar, "
           "mbar, hPa, inHg)";
    QTest::newRow("no data rows below the header")
        << "no-data-rows.csv" << "" << "" << "no-data-rows.csv, line 2: no data rows below the header";
    // An empty file has no line to name.
    QTest::newRow("empty file") << "empty.csv" << "" << "" << "empty.csv: no data rows";
    QTest::newRow("plain row that is not two numbers")
        << "plain-bad-row.csv" << "" << "" << "plain-bad-row.csv, line 3: expected two numbers \"rpm,boost\"";
    QTest::newRow("neither a log nor plain rows")
        << "not-a-pull.txt" << "" << ""
        << "not-a-pull.txt, line 2: expected two numbers \"rpm,boost\", or a header with an RPM and a pressure "
           "column in the first 50 non-blank lines";
    // When no header names both, the message lists every column of the header it reports.
    QTest::newRow("a log without a pressure column names its columns")
        << "layouts/ecumaster-emupro-nomap.csv" << "" << ""
        << "layouts/ecumaster-emupro-nomap.csv, line 1: no header names both an engine speed and a manifold "
           "pressure; the columns found: \"TIME\", \"drivetrain/gearbox/rpmMatchingRpmTarget\", \"engine/rpm\", "
           "\"sensors/gear\", \"ignition/angle\", \"sensors/tps1\", \"dbw/target\"";
    // A named column the header lacks gives the header's line, 5 here, and its columns.
    QTest::newRow("named boost column the header lacks")
        << "metadata-lines.csv" << "" << "Ladedruck"
        << "metadata-lines.csv, line 5: the header has no boost column \"Ladedruck\"; the columns found: \"Time\", "
           "\"Engine Speed\", \"Boost\", \"IAT\", \"Knock\"";
    QTest::newRow("named RPM column the header lacks")
        << "metadata-lines.csv" << "Drehzahl" << ""
        << "metadata-lines.csv, line 5: the header has no RPM column \"Drehzahl\"; the columns found: \"Time\", "
           "\"Engine Speed\", \"Boost\", \"IAT\", \"Knock\"";
    // With no header there is no line to name, and the search range is given instead.
    QTest::newRow("named column in a file without a header")
        << "no-header.csv" << "Drehzahl" << ""
        << "no-header.csv: no RPM column \"Drehzahl\" in the first 50 non-blank lines";
    // The named RPM column exists, but no header also has a pressure, so the search fails over the
    // whole range.
    QTest::newRow("named column without a pressure beside it")
        << "layouts/ecumaster-emupro-nomap.csv" << "engine/rpm" << ""
        << "layouts/ecumaster-emupro-nomap.csv: no header with both an RPM and a pressure column in the first 50 "
           "non-blank lines";
    QTest::newRow("a file of three numbers a row")
        << "time-rpm-boost.csv" << "" << ""
        << "time-rpm-boost.csv, line 1: expected two numbers \"rpm,boost\", or a header with an RPM and a pressure "
           "column in the first 50 non-blank lines";
    QTest::newRow("a pressure whose unit its values cannot tell")
        << "map-unit-unclear.csv" << "" << ""
        << "map-unit-unclear.csv, line 1: the unit of \"MAP\" is not written, and its values fit no one unit";
    // A boost gauge's column named MAP: its vacuum in inHg fits no absolute
    // pressure, and the name rules out a gauge; the user gives the unit.
    QTest::newRow("Zeitronix ZT-2: a MAP below zero")
        << "layouts/zeitronix-zt2.csv" << "" << ""
        << "layouts/zeitronix-zt2.csv, line 4: the unit of \"MAP\" is not written, and its values fit no one unit";
    // A pull whose every sample is implausible fails with its own message, pointing at the unit,
    // rather than reading as empty.
    QTest::newRow("every row beyond an engine")
        << "beyond-an-engine.csv" << "" << ""
        << "beyond-an-engine.csv, line 1: every row is beyond what an engine gives (2 implausible samples): the "
           "pressure's unit may not be the one read";
    QTest::newRow("an HP Tuners log cut before its rows")
        << "hptuners-cut.csv" << "" << "" << "hptuners-cut.csv: no [Channel Data] section in this HP Tuners log";
    QTest::newRow("missing file")
        << "no-such-log.csv" << "" << "" << "no-such-log.csv: cannot be read (No such file or directory)";
    // "." is the fixture directory itself.
    QTest::newRow("a folder") << "." << "" << "" << ".: cannot be read (Is a directory)";
}

// Only the absence of a file and the message are checked; the Remedy is not.
void TestDatalogReader::failsWithAMessage()
{
    QFETCH(QString, file);
    QFETCH(QString, rpmColumn);
    QFETCH(QString, boostColumn);
    QFETCH(QString, message);

    const PullFileResult result =
        ReadPullFile(std::filesystem::path(file.toStdString()), Columns(rpmColumn, boostColumn));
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

    // A log its tool marks is read whatever the length of its preamble.
    std::string marked = "# Logfile created by ME7-Logger\n";
    for (int i = 1; i <= 60; ++i)
        marked += "Key" + std::to_string(i) + " = value\n";
    const PullFile me7 = FileOf(ReadText(marked + "TimeStamp, nmot_w, pvdkds_w\nsec.ms, rpm, mbar\n0.0, 3000, 1013.25\n"));
    QCOMPARE(me7.Summary.Layout, std::string("me7logger"));
    QCOMPARE(me7.Rows.size(), std::size_t(1));

    // Named columns are looked for as far, and no farther.
    const PullFileResult namedTooLate = ReadText(metadata + "one more\n" + rows, Columns("RPM", {}));
    QCOMPARE(QString::fromStdString(namedTooLate.Error),
             "pasted: no RPM column \"RPM\" in the first 50 non-blank lines");

    // The same text without names fails as neither a log nor plain rows.
    const PullFileResult fiftyFirst = ReadText(metadata + "one more\n" + rows);
    QVERIFY(!fiftyFirst.File);
    QCOMPARE(QString::fromStdString(fiftyFirst.Error),
             "pasted, line 3: expected two numbers \"rpm,boost\", or a header with an RPM and a pressure column in "
             "the first 50 non-blank lines");
}

void TestDatalogReader::takesACrLfSplitByTheFirstRead()
{
    // The first read fills 8,192 bytes and ends on the CR of the first line
    // end: its LF comes with the next read, and the file's lines end in CR LF.
    const std::string title(8191, 'x');
    // 8,191 x's plus the CR fill the 8,192 bytes exactly; the second row's 6 psi needs no
    // conversion, so it is compared exactly.
    const PullFile read = FileOf(ReadText(title + "\r\nRPM,Boost (psi)\r\n3000,5\r\n3500,6\r\n"));
    QCOMPARE(read.Summary.RpmColumn, std::optional<std::string>("RPM"));
    QCOMPARE(read.Rows.size(), std::size_t(2));
    QCOMPARE(read.Rows[1].BoostPsi, 6.0);
}

void TestDatalogReader::dropsLinesTooLongForItsBuffer()
{
    // tooLong is one byte over LogLineCapacity; longest is exactly LogLineCapacity bytes, its row
    // padded with blanks after 3500,6, and still reads as a row.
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
    // The header is 10 bytes and each row 7, 700,010 bytes in all.
    for (int i = 0; i < 100000; ++i)
        text += "3000,5\n";
    BrokenBuffer buffer(text);
    std::istream stream(&buffer);
    const PullFileResult result = ReadPullFile(stream, "standard input");
    QVERIFY(!result.File);
    // The reads that went through served 638,960 bytes: the header, 91,278
    // rows of 7 bytes and part of line 91,280.
    QCOMPARE(buffer.Served().size(), std::size_t(638960));
    QCOMPARE(QString::fromStdString(result.Error), "standard input, line 91280: cannot be read from this line on");

    BrokenBuffer atOnce("RPM,Boost\n3000,5\n");
    std::istream failing(&atOnce);
    QCOMPARE(QString::fromStdString(ReadPullFile(failing, "standard input").Error),
             "standard input, line 1: cannot be read from this line on");
}

void TestDatalogReader::splitsLinesAtEveryBufferBoundary_data()
{
    // Each capacity runs the same text; the expected lines show where each line turns too long.
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QStringList>("lines");
    // A line is too long when it and its CR do not fit; the file's first
    // line end is CR LF, so a lone CR later is text.
    QTest::newRow("4 bytes") << 4 << QStringList{"a", "<too long 2>", "", "<too long 4>", "xy", "\rz"};
    // At 5, bcdef fits although it ends in LF, which is not counted; at 4 it is too long.
    QTest::newRow("5 bytes") << 5 << QStringList{"a", "bcdef", "", "<too long 4>", "xy", "\rz"};
    // At 9, 123456789 and its CR need 10 bytes, so it is still too long; at 10 it fits.
    QTest::newRow("9 bytes: a line and its CR") << 9 << QStringList{"a", "bcdef", "", "<too long 4>", "xy", "\rz"};
    QTest::newRow("10 bytes") << 10 << QStringList{"a", "bcdef", "", "123456789", "xy", "\rz"};
    QTest::newRow("12 bytes") << 12 << QStringList{"a", "bcdef", "", "123456789", "xy", "\rz"};
}

void TestDatalogReader::splitsLinesAtEveryBufferBoundary()
{
    QFETCH(int, capacity);
    QFETCH(QStringList, lines);
    const std::string text = "\xEF\xBB\xBF" "a\r\nbcdef\n\n123456789\r\nxy\r\n\rz";
    QStringList read;
    for (const std::string &line : LinesOf(text, std::size_t(capacity)))
        read << QString::fromStdString(line);
    QCOMPARE(read, lines);
}

// Each row gives the text, whether a decimal comma is allowed, whether it is a number and its
// value; the value is unused when it is not a number.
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
    // With decimalComma set, both comma and point are decimal marks, though not both in one
    // number.
    QTest::newRow("decimal comma") << "1,25" << true << true << 1.25;
    QTest::newRow("decimal point where commas are taken") << "1.25" << true << true << 1.25;
    // Without the flag a comma is no decimal mark.
    QTest::newRow("decimal comma in a comma file") << "1,25" << false << false << 0.0;
    QTest::newRow("two separators") << "1.2,5" << true << false << 0.0;
    QTest::newRow("point alone") << "." << false << false << 0.0;
    QTest::newRow("empty") << "" << false << false << 0.0;
    QTest::newRow("two signs") << "+-1" << false << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << false << 0.0;
    // inf, nan and hexadecimal forms, which std::strtod accepts, are refused here, as is 1e999,
    // which no double can hold.
    QTest::newRow("infinity") << "inf" << false << false << 0.0;
    QTest::newRow("NaN") << "nan" << false << false << 0.0;
    QTest::newRow("hexadecimal") << "0x1A" << false << false << 0.0;
    QTest::newRow("beyond a double") << "1e999" << false << false << 0.0;
    QTest::newRow("blank inside") << "1 000" << false << false << 0.0;
    // Decimals must round to the nearest double exactly as a literal does, up to twenty-three
    // digits after the point.
    QTest::newRow("a tenth, rounded as written") << "0.1" << false << true << 0.1;
    QTest::newRow("an atmosphere in kPa") << "101.325" << false << true << 101.325;
    QTest::newRow("negative zero") << "-0.0" << false << true << -0.0;
    QTest::newRow("fifteen digits") << "123456789.012345" << false << true << 123456789.012345;
    QTest::newRow("sixteen digits") << "1234567890.123456" << false << true << 1234567890.123456;
    QTest::newRow("twenty-three after the point") << "0.12345678901234567890123" << false << true
                                                  << 0.12345678901234567890123;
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
    // Exactly the double the text names, its sign included.
    if (number)
        QVERIFY2(*number == value && std::signbit(*number) == std::signbit(value),
                 qPrintable(QString::number(*number, 'g', 17)));
}

// Short decimals, the most common in logs, are read exactly as the general
// conversion reads them: a sweep of signs, lengths and points.
void TestDatalogReader::readsShortDecimalsAsTheGeneralConversion()
{
    // A fixed seed gives the same 200,000 strings on each run: mt19937_64's output is fixed by the
    // standard, and only % is applied, not a distribution whose results can differ between
    // libraries.
    std::mt19937_64 random(20261214);
    for (int n = 0; n < 200000; ++n) {
        // 1 to 17 digits, a minus sign about one time in three, and a point index from 0 to
        // digits.
        const int digits = 1 + int(random() % 17);
        std::string text = random() % 3 == 0 ? "-" : "";
        const int point = int(random() % std::uint64_t(digits + 1));
        for (int d = 0; d < digits; ++d) {
            // A point goes before digit d only when d equals the index and is not 0, so an index
            // of 0 or of digits gives an integer; digits 3 with index 1 gives d.dd. Leading zeros
            // and -0 can occur.
            if (d == point && d > 0)
                text += '.';
            text += char('0' + random() % 10);
        }
        double expected = 0;
        // std::from_chars, locale-free and correctly rounded, gives the reference value for the
        // same text.
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const std::optional<double> read = ParseLogNumber(text, false);
        QVERIFY2(read && *read == expected && std::signbit(*read) == std::signbit(expected), text.c_str());
    }
}

// Each row gives a line, the separator ChooseSeparator must pick and the cells CellCursor then
// yields. Ties go comma, then semicolon, then tab, and separators inside quotes are not counted.
void TestDatalogReader::choosesEachLinesSeparator_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("tie: comma before semicolon") << "RPM,Boost;x" << "," << QStringList{"RPM", "Boost;x"};
    QTest::newRow("tie: semicolon before tab") << "a;b\tc" << ";" << QStringList{"a", "b\tc"};
    QTest::newRow("commas inside quotes do not count")
        << R"("a,b,c";"d";e)" << ";" << QStringList{"a,b,c", "d", "e"};
    // A quote that does not open a field is text, and the field is not quoted.
    QTest::newRow("a quote inside a field is text")
        << "5\" nozzle,x,y;z" << "," << QStringList{"5\" nozzle", "x", "y;z"};
    // Text after a closing quote makes the whole field literal, quotes kept.
    QTest::newRow("text after a closing quote") << "\"a,b\"c,d" << "," << QStringList{"\"a,b\"c", "d"};
    // An unclosed quote runs to the end of the line, taking the comma into the cell.
    QTest::newRow("unclosed quote takes the rest") << "x,\"a,b" << "," << QStringList{"x", "a,b"};
    // A trailing separator yields a last, empty cell.
    QTest::newRow("trailing separator") << "a;b;" << ";" << QStringList{"a", "b", ""};
}

// Picks the separator from the line alone, then splits with CellCursor and turns each cell into
// text with CellText, which drops the quotes of a field quoted whole.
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

// QTEST_APPLESS_MAIN builds a main that runs the tests without a QApplication; the .moc include
// below compiles the meta-object code the Q_OBJECT class in this .cpp needs for its slots to be
// found.
QTEST_APPLESS_MAIN(TestDatalogReader)
#include "tst_datalog_reader.moc"
