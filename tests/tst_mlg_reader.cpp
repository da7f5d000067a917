/*
 * Tests the reader of binary logs by building each file in memory with MlgWriter, passing its
 * bytes to ReadPullFile through a string stream, and comparing what comes back: the rows' RPM and
 * boost, their times, the summary that Described renders, or the error text. The helpers at the
 * top turn a PullFile into short strings, build column options and wrap the stream. FileOf ends
 * the whole run when a file meant to be read is refused. Most tests use the four fields of
 * EngineFields, whose records read as 3000 rpm plus 500 a block and 7.0557 psi, so a row's RPM
 * tells which block it came from. BreaksOffAt gives a stream that fails partway, to check where
 * the reader says it stopped.
 */
#include "datalog/pull_file.h"
#include "mlg_writer.h"
#include "read_described.h"

#include <QtTest>

#include <sstream>
#include <streambuf>

// The reader of TunerStudio's binary logs (.mlg) on files the writer makes:
// each field type, both versions of the format, each kind of block, and each
// way a file can be damaged; and text that merely begins like one.

namespace {


// "3000:7.0557 3500:7.0557": each row's RPM and gauge psi.
QString RowsOf(const PullFile &file)
{
    QStringList rows;
    // 'g' with ten significant digits prints a whole RPM with no decimal point, so 3000 stays
    // "3000"; the psi always get four decimals, as 7.0557.
    for (const PullRow &row : file.Rows)
        rows << QStringLiteral("%1:%2").arg(row.Rpm, 0, 'g', 10).arg(row.BoostPsi, 0, 'f', 4);
    return rows.join(' ');
}

QString TimesOf(const PullFile &file)
{
    QStringList times;
    for (const double seconds : file.TimesSeconds)
        times << QString::number(seconds, 'f', 3);
    return times.join(' ');
}

// Time in seconds, the engine speed, MAP in tenths of a kPa and a coolant
// temperature in tenths of a degree: 10 bytes a record.
std::vector<MlgTestField> EngineFields()
{
    // Tuples are {type, name, unit, scale}; types 7, 2 and 3 are F32, U16 and S16 in the table of
    // readsEachFieldType_data, so 4 + 2 + 2 + 2 bytes, and MAP raw 1500 × 0.1 is 150 kPa.
    return {{7, "Time", "s"}, {2, "RPM", "rpm"}, {2, "MAP", "kPa", 0.1F}, {3, "CLT", "C", 0.1F}};
}

// The k-th record of a pull: 50 ms apart, 500 rpm a step from 3000, 150 kPa
// (7.0557 psi of boost).
std::vector<double> EngineRecord(int k, double rpm = 0)
{
    // An rpm above zero overrides the 500-a-step value, as readsEachKindOfBlock does with 25,000
    // for a block the reader must call implausible; raw MAP 1500 and CLT 900 scale to 150 kPa and
    // 90 °C.
    return {0.05 * k, rpm > 0 ? rpm : 3000 + 500 * k, 1500, 900};
}

// An empty name becomes an empty string, which the tests pass when the reader is to choose the
// column itself; an empty unit leaves BoostUnit at its default.
PullFileOptions Columns(const QString &rpm, const QString &boost = {}, const QString &unit = {})
{
    PullFileOptions options;
    options.RpmColumn = rpm.toStdString();
    options.BoostColumn = boost.toStdString();
    if (!unit.isEmpty())
        options.BoostUnit = BoostUnitChoice(unit.toStdString());
    return options;
}

// Reads the bytes as a file named log.mlg, the name every error in refusesADamagedFile begins
// with.
PullFileResult ReadBytes(const std::string &bytes, const PullFileOptions &options = {})
{
    std::istringstream stream(bytes);
    return ReadPullFile(stream, "log.mlg", options);
}

// Returns the file read, or ends the whole test run with the reader's error, since a test that
// expects rows has nothing to compare without them.
PullFile FileOf(const PullFileResult &result)
{
    if (!result.File)
        qFatal("not read: %s", result.Error.c_str());
    return *result.File;
}

// A stream that serves its bytes up to a point and fails at the first read
// past it, as a disk or a pipe can.
class BreaksOffAt : public std::streambuf {
public:
    // bytes_ is moved in before the body runs, so the get area points into the member's own
    // buffer; an "at" past the end is clamped to the size, making the whole string readable.
    BreaksOffAt(std::string bytes, std::size_t at) : bytes_(std::move(bytes))
    {
        // Begin, current and end of the get area: reads are served from memory until the end, then
        // underflow is asked for more.
        setg(bytes_.data(), bytes_.data(), bytes_.data() + std::min(at, bytes_.size()));
    }

protected:
    // Called once the served bytes are used up; the exception is caught by the istream's read,
    // which sets badbit, and is rethrown only if the stream's exception mask includes badbit.
    int_type underflow() override { throw std::ios_base::failure("device error"); }

private:
    // Owns the bytes the get pointers point into, so the buffer must outlive every read through
    // it.
    std::string bytes_;
};

} // namespace

// Each _data function fills a table, and QtTest runs the matching test once for each of its rows;
// the other tests run once.
class TestMlgReader : public QObject {
    Q_OBJECT
private slots:
    void readsEachFieldType_data();
    void readsEachFieldType();
    void readsBothVersions_data();
    void readsBothVersions();
    void readsEachKindOfBlock_data();
    void readsEachKindOfBlock();
    void neverChoosesABitField();
    void readsTheColumnsAndUnitNamed();
    void readsNamesAsTheEcuPadsThem();
    void refusesADamagedFile_data();
    void refusesADamagedFile();
    void readsAFileAsStandardInput();
    void reportsABlockTheInputBrokeOffIn();
    void readsTextThatBeginsLikeIt_data();
    void readsTextThatBeginsLikeIt();
};

// Type codes 0 to 7 go U08, S08, U16, S16, U32, S32, S64, F32, as the rows' names give them; rpm
// is the expected result, e.g. U32: (4000000000 − 3999997952) × 2 = 2048 × 2 = 4096.
void TestMlgReader::readsEachFieldType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("raw");
    QTest::addColumn<float>("transform");
    QTest::addColumn<float>("scale");
    QTest::addColumn<double>("rpm");

    // (raw + transform) × scale; the transforms are floats the format holds
    // exactly, the raw values use each type's whole range.
    QTest::newRow("U08") << 0 << 200.0 << 50.0F << 10.0F << 2500.0;
    QTest::newRow("S08 below zero") << 1 << -100.0 << 120.0F << 50.0F << 1000.0;
    QTest::newRow("U16 above 32767") << 2 << 65000.0 << -60000.0F << 0.5F << 2500.0;
    QTest::newRow("S16 below zero") << 3 << -30000.0 << 32000.0F << 1.5F << 3000.0;
    QTest::newRow("U32 above 2^31") << 4 << 4000000000.0 << -3999997952.0F << 2.0F << 4096.0;
    QTest::newRow("S32 below zero") << 5 << -2000000000.0 << 2000002048.0F << 0.5F << 1024.0;
    // −5000000000 + 5000003584 = 3584 with a scale of 1, from a raw value that no 32-bit type can
    // hold.
    QTest::newRow("S64 beyond 32 bits") << 6 << -5000000000.0 << 5000003584.0F << 1.0F << 3584.0;
    QTest::newRow("F32") << 7 << 1234.5 << 0.25F << 2.0F << 2469.5;
}

void TestMlgReader::readsEachFieldType()
{
    QFETCH(int, type);
    QFETCH(double, raw);
    QFETCH(float, transform);
    QFETCH(float, scale);
    QFETCH(double, rpm);

    // In the field tuple scale comes fourth and transform fifth, the reverse of the table's order;
    // only RPM varies, Time and MAP are as in EngineFields.
    MlgWriter log(1, {{7, "Time", "s"}, {static_cast<std::uint8_t>(type), "RPM", "rpm", scale, transform},
                      {2, "MAP", "kPa", 0.1F}});
    // Two records of the same raw value, so both rows must give the same RPM.
    log.Record({0, raw, 1500}).Record({0.05, raw, 1500});
    const PullFile read = FileOf(ReadBytes(log.Bytes()));
    QCOMPARE(read.Rows.size(), std::size_t(2));
    // QCOMPARE on doubles compares fuzzily, but each expected RPM here is a whole number or a half
    // that the sums reach exactly.
    QCOMPARE(read.Rows[0].Rpm, rpm);
    QCOMPARE(read.Rows[1].Rpm, rpm);
}

void TestMlgReader::readsBothVersions_data()
{
    QTest::addColumn<int>("version");

    QTest::newRow("version 1: 22-byte header, 55-byte descriptors") << 1;
    QTest::newRow("version 2: 24-byte header, descriptors with a category") << 2;
}

void TestMlgReader::readsBothVersions()
{
    QFETCH(int, version);

    // The same fields and records in either version: only the header and descriptors differ, so
    // rows, times and summary must come out equal.
    MlgWriter log(unsigned(version), EngineFields());
    for (int k = 0; k < 3; ++k)
        log.Record(EngineRecord(k));
    const PullFile read = FileOf(ReadBytes(log.Bytes()));
    // MAP is taken as the boost and read as absolute kPa: 150 kPa becomes 7.0557 psi of gauge
    // boost in every row.
    QCOMPARE(Described(read.Summary), "mlg: read 3, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"MAP\" kPa "
                                      "absolute, separator ,, time \"Time\"");
    QCOMPARE(RowsOf(read), "3000:7.0557 3500:7.0557 4000:7.0557");
    QCOMPARE(TimesOf(read), "0.000 0.050 0.100");
    const std::vector<std::string> columns = {"Time", "RPM", "MAP", "CLT"};
    // Columns lists every field by name in file order, CLT included though it is neither RPM nor
    // boost.
    QCOMPARE(read.Summary.Columns, columns);
}

void TestMlgReader::readsEachKindOfBlock_data()
{
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<int>("cut");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("summary");

    // Each block a word: a data block ("data"), one whose check byte does
    // not match ("bad"), one of 25,000 rpm ("beyond"), a marker, a block of
    // type 7 ("unknown"); the file then cut by as many bytes as "cut" says.
    // The rows' lines are the blocks' numbers, the markers counted.
    QTest::newRow("a marker is no row, but a block counted")
        << "data marker bad data" << 0 << "3000:7.0557 4500:7.0557"
        << "mlg: read 2, skipped 1 (3), implausible 0 (), rpm \"RPM\", boost \"MAP\" kPa absolute, separator ,, "
           "time \"Time\"";
    // The bad blocks 2 and 4 are skipped; the rows keep blocks 1 and 3, at 3000 and 4000 rpm.
    QTest::newRow("a check byte that does not match: a skipped row")
        << "data bad data bad" << 0 << "3000:7.0557 4000:7.0557"
        << "mlg: read 2, skipped 2 (2 4), implausible 0 (), rpm \"RPM\", boost \"MAP\" kPa absolute, separator ,, "
           "time \"Time\"";
    // The only row comes from block 4, where k is 3: 3000 + 3 × 500 = 4500.
    QTest::newRow("the first blocks skipped before the first that reads")
        << "bad marker bad data" << 0 << "4500:7.0557"
        << "mlg: read 1, skipped 2 (1 3), implausible 0 (), rpm \"RPM\", boost \"MAP\" kPa absolute, separator ,, "
           "time \"Time\"";
    // Cutting 3 bytes takes the third block's check byte and the last 2 bytes of its record, so it
    // is skipped as block 3.
    QTest::newRow("the last block cut short: one skipped row")
        << "data data data" << 3 << "3000:7.0557 3500:7.0557"
        << "mlg: read 2, skipped 1 (3), implausible 0 (), rpm \"RPM\", boost \"MAP\" kPa absolute, separator ,, "
           "time \"Time\"";
    QTest::newRow("a data block without its check byte")
        << "data data" << 1 << "3000:7.0557"
        << "mlg: read 1, skipped 1 (2), implausible 0 (), rpm \"RPM\", boost \"MAP\" kPa absolute, separator ,, "
           "time \"Time\"";
    // 13 of the second block's 15 bytes are cut, leaving 2 bytes that do not complete its head.
    QTest::newRow("a block's head cut short")
        << "data data" << 13 << "3000:7.0557"
        << "mlg: read 1, skipped 1 (2), implausible 0 (), rpm \"RPM\", boost \"MAP\" kPa absolute, separator ,, "
           "time \"Time\"";
    // 10 bytes are cut from the end of the marker.
    QTest::newRow("a marker cut short")
        << "data marker" << 10 << "3000:7.0557"
        << "mlg: read 1, skipped 1 (2), implausible 0 (), rpm \"RPM\", boost \"MAP\" kPa absolute, separator ,, "
           "time \"Time\"";
    // The two data blocks after the unknown one are neither read nor counted as skipped.
    QTest::newRow("a block of a type not known ends the reading: one skipped row")
        << "data unknown data data" << 0 << "3000:7.0557"
        << "mlg: read 1, skipped 1 (2), implausible 0 (), rpm \"RPM\", boost \"MAP\" kPa absolute, separator ,, "
           "time \"Time\"";
    // Block 3 at 25,000 rpm is counted implausible, not skipped, and gives no row; block 4 reads
    // as 4500.
    QTest::newRow("an implausible sample named by its block")
        << "data marker beyond data" << 0 << "3000:7.0557 4500:7.0557"
        << "mlg: read 2, skipped 0 (), implausible 1 (3), rpm \"RPM\", boost \"MAP\" kPa absolute, separator ,, "
           "time \"Time\"";
}

void TestMlgReader::readsEachKindOfBlock()
{
    QFETCH(QString, blocks);
    QFETCH(int, cut);
    QFETCH(QString, rows);
    QFETCH(QString, summary);

    MlgWriter log(1, EngineFields());
    int k = 0;
    // Each word adds one block to the writer, in the order given.
    for (const QString &block : blocks.split(' ')) {
        if (block == QStringLiteral("data"))
            log.Record(EngineRecord(k));
        else if (block == QStringLiteral("bad"))
            log.Record(EngineRecord(k), true);
        else if (block == QStringLiteral("beyond"))
            log.Record(EngineRecord(k, 25000));
        else if (block == QStringLiteral("marker"))
            log.Marker("Pull 1");
        else if (block == QStringLiteral("unknown"))
            log.UnknownBlock(7);
        else
            QFAIL(qPrintable(block));
        // k counts every block, markers and unknown ones included, so block n (from 1) of data
        // reads 3000 + 500 × (n − 1), e.g. block 4 gives 4500.
        ++k;
    }
    // Bytes(cut) leaves off the last cut bytes of the file; 0 keeps it whole.
    const PullFile read = FileOf(ReadBytes(log.Bytes(std::size_t(cut))));
    QCOMPARE(Described(read.Summary), summary);
    QCOMPARE(RowsOf(read), rows);
}

void TestMlgReader::neverChoosesABitField()
{
    // Flags named like channels: read as their unsigned values, but never
    // chosen, nor taken for the time.
    MlgWriter log(2, {{12, "Time", "s"},
                      {10, "RPM", "rpm"},
                      {2, "Engine Speed", "rpm"},
                      {11, "MAP", "kPa"},
                      {2, "Boost", "psi", 0.1F}});
    // Types 10, 11 and 12 are the bit fields, holding 200 and 201 as RPM, 150 as MAP and 0 and 1
    // as Time; Boost raw 52 × 0.1 gives 5.2 psi gauge, and the U16 Engine Speed becomes the RPM.
    log.Record({0, 200, 3000, 150, 52}).Record({1, 201, 3500, 150, 61});
    const PullFile read = FileOf(ReadBytes(log.Bytes()));
    QCOMPARE(Described(read.Summary), "mlg: read 2, skipped 0 (), implausible 0 (), rpm \"Engine Speed\", boost "
                                      "\"Boost\" psi gauge, separator ,, time none");
    QCOMPARE(RowsOf(read), "3000:5.2000 3500:6.1000");

    // Naming the bit field as the RPM column overrides the rule above: it then reads as its
    // unsigned raw value.
    const PullFile named = FileOf(ReadBytes(log.Bytes(), Columns("RPM")));
    QCOMPARE(RowsOf(named), "200:5.2000 201:6.1000");
}

void TestMlgReader::readsTheColumnsAndUnitNamed()
{
    MlgWriter log(1, {{7, "Time", "s"},
                      {2, "RPM", "rpm"},
                      {2, "Engine Speed 2", "rpm"},
                      {2, "MAP", "kPa", 0.1F},
                      {3, "Boost PSI", "", 0.01F}});
    // Boost PSI raw 50 and 120 × 0.01 are 0.5 and 1.2; read as bar because the options name bar,
    // they are 7.2519 and 17.4045 psi.
    log.Record({0, 3000, 3010, 1500, 50}).Record({0.05, 3500, 3510, 1600, 120});
    // "boost psi" in lower case still finds the field "Boost PSI".
    const PullFile read = FileOf(ReadBytes(log.Bytes(), Columns("Engine Speed 2", "boost psi", "bar")));
    QCOMPARE(Described(read.Summary), "mlg: read 2, skipped 0 (), implausible 0 (), rpm \"Engine Speed 2\" [RPM], "
                                      "boost \"Boost PSI\" [MAP] bar given gauge, separator ,, time \"Time\"");
    QCOMPARE(RowsOf(read), "3010:7.2519 3510:17.4045");
}

void TestMlgReader::readsNamesAsTheEcuPadsThem()
{
    // Blanks and a tab about the names, a unit in brackets, a name in
    // Windows-1252.
    MlgWriter log(1, {{7, " Time", "s "}, {2, "RPM\t", " rpm"}, {2, "Ladedruck \xfc" "ber", "mbar"}});
    log.Record({0, 3000, 1500}).Record({0.05, 3500, 1600});
    const PullFile read = FileOf(ReadBytes(log.Bytes()));
    // Names and units come back without the blanks and tab, and the 0xfc byte is shown as ü.
    QCOMPARE(Described(read.Summary), "mlg: read 2, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Ladedruck "
                                      "über\" mbar absolute, separator ,, time \"Time\"");
    // 1500 and 1600 mbar are 150 and 160 kPa, so 7.0557 and 8.5060 psi of boost.
    QCOMPARE(RowsOf(read), "3000:7.0557 3500:8.5060");
}

void TestMlgReader::refusesADamagedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("rpmColumn");
    QTest::addColumn<QString>("message");

    // Turns a writer's std::string into the QByteArray the table column holds; fromStdString takes
    // the string's size, so NUL bytes in the header are kept.
    const auto bytes = [](const std::string &file) { return QByteArray::fromStdString(file); };
    // Takes the writer by value, gives it two records and returns it, so each row changes its own
    // copy's header and engine stays as written.
    const auto pull = [](MlgWriter log) {
        log.Record(EngineRecord(0)).Record(EngineRecord(1));
        return log;
    };
    // The undamaged file; rows below take its data offset and size for the messages they expect.
    const MlgWriter engine = pull(MlgWriter(1, EngineFields()));

    // The first 6 bytes are the whole mark, and a version 1 header needs 22.
    QTest::newRow("the magic alone") << bytes(engine.FirstBytes(6)) << ""
                                     << "log.mlg: the header is cut short (6 of 22 bytes)";
    QTest::newRow("a header cut short") << bytes(engine.FirstBytes(15)) << ""
                                        << "log.mlg: the header is cut short (15 of 22 bytes)";
    QTest::newRow("a version 2 header cut short")
        << bytes(pull(MlgWriter(2, EngineFields())).FirstBytes(23)) << ""
        << "log.mlg: the header is cut short (23 of 24 bytes)";
    QTest::newRow("a version not known")
        << bytes(pull(MlgWriter(1, EngineFields())).VersionWritten(3).Bytes()) << ""
        << "log.mlg: version 3 of the binary log format is not read (versions 1 and 2 are)";
    // The header states 9 as the record length while the fields take 4 + 2 + 2 + 2 = 10.
    QTest::newRow("a record length that is not the fields' sizes")
        << bytes(pull(MlgWriter(1, EngineFields())).RecordLengthOffBy(-1).Bytes()) << ""
        << "log.mlg: the header gives records of 9 bytes, but its 4 fields take 10";
    QTest::newRow("no fields") << bytes(pull(MlgWriter(1, EngineFields())).FieldCountWritten(0).Bytes()) << ""
                               << "log.mlg: the header names no fields";
    // Claiming 5 fields puts the descriptors' end at 22 + 5 × 55 = 297, past where the data after
    // the 4 written begins.
    QTest::newRow("the data beginning among the descriptors")
        << bytes(pull(MlgWriter(1, EngineFields())).FieldCountWritten(5).Bytes()) << ""
        << QStringLiteral("log.mlg: the data begins at byte %1, before the 5 field descriptors end (byte 297)")
               .arg(engine.DataBegin());
    // 22 + 55 + 20 = 97 bytes: the first descriptor whole, then 20 bytes of the second.
    QTest::newRow("the file ending in a descriptor") << bytes(engine.FirstBytes(22 + 55 + 20)) << ""
                                                     << "log.mlg: the file ends in the descriptor of field 2";
    // Type 8 lies between F32 (7) and the bit fields (10 to 12) that the reader accepts elsewhere.
    QTest::newRow("a field type not known")
        << bytes(pull(MlgWriter(1, {{7, "Time", "s"}, {2, "RPM", "rpm"}, {8, "MAP", "kPa"}, {3, "CLT", "C"}})).Bytes())
        << "" << "log.mlg: field 3 (\"MAP\") has an unknown type 8";
    // The message gives the file's real size, the same as the undamaged file's.
    QTest::newRow("the data beginning past the file's end")
        << bytes(pull(MlgWriter(1, EngineFields())).DataBeginWritten(100000).Bytes()) << ""
        << QStringLiteral("log.mlg: the file ends at byte %1, before its data begins (byte 100000)")
               .arg(engine.Bytes().size());
    // A header with no blocks and one with markers only give the same message: markers are not
    // data blocks.
    QTest::newRow("no data blocks") << bytes(MlgWriter(1, EngineFields()).Bytes()) << ""
                                    << "log.mlg: no data blocks after the header";
    QTest::newRow("markers only") << bytes(MlgWriter(1, EngineFields()).Marker("Start").Marker("End").Bytes()) << ""
                                  << "log.mlg: no data blocks after the header";
    // Both blocks' check bytes do not match: nothing reads, yet the message counts the 2 blocks.
    QTest::newRow("no data block that reads")
        << bytes(MlgWriter(1, EngineFields()).Record(EngineRecord(0), true).Record(EngineRecord(1), true).Bytes())
        << ""
        << "log.mlg: none of its 2 data blocks can be read (check bytes that do not match, or a block cut short)";
    // The columns found are listed in file order so that the user can name one.
    QTest::newRow("no pressure among the fields")
        << bytes(MlgWriter(1, {{7, "Time", "s"}, {2, "RPM", "rpm"}, {3, "CLT", "C"}}).Record({0, 3000, 900}).Bytes())
        << ""
        << "log.mlg: no boost or manifold pressure column whose rows hold numbers; the columns found: \"Time\", "
           "\"RPM\", \"CLT\"";
    // The only row that names an RPM column; the fields have none of that name.
    QTest::newRow("a column named that the fields lack")
        << bytes(engine.Bytes()) << "Drehzahl"
        << "log.mlg: the header has no RPM column \"Drehzahl\"; the columns found: \"Time\", \"RPM\", \"MAP\", "
           "\"CLT\"";
    // inH2O is not among the known units the message lists.
    QTest::newRow("a pressure unit not known")
        << bytes(pull(MlgWriter(1, {{7, "Time", "s"}, {2, "RPM", "rpm"}, {2, "MAP", "inH2O"}, {3, "CLT", "C"}})).Bytes())
        << "" << "log.mlg: unknown pressure unit \"inH2O\" (known: psi, psig, psia, kPa, bar, mbar, hPa, inHg)";
}

void TestMlgReader::refusesADamagedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, rpmColumn);
    QFETCH(QString, message);

    // rpmColumn is empty for every row but one, leaving the choice to the reader.
    const PullFileResult result = ReadBytes(bytes.toStdString(), Columns(rpmColumn));
    // A refused file gives no File, only the Error text.
    QVERIFY(!result.File);
    QCOMPARE(QString::fromStdString(result.Error), message);
}

void TestMlgReader::readsAFileAsStandardInput()
{
    // Told by its first bytes, whatever the name: a file named .csv, and
    // the same bytes on standard input.
    MlgWriter log(2, EngineFields());
    // Blocks: data, marker, data, bad; so 2 rows are read and block 4 is skipped.
    log.Record(EngineRecord(0)).Marker("Pull").Record(EngineRecord(1)).Record(EngineRecord(2), true);
    const std::string bytes = log.Bytes();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The .csv name does not decide the format; the first bytes do.
    const QString path = folder.filePath(QStringLiteral("export.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Every byte is written and the file closed before the reader opens it by path.
    QCOMPARE(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    file.close();

    const PullFile fromFile = FileOf(ReadPullFile(std::filesystem::path(path.toStdString())));
    std::istringstream stream(bytes);
    const PullFile fromInput = FileOf(ReadPullFile(stream, "standard input"));
    const QString summary = "mlg: read 2, skipped 1 (4), implausible 0 (), rpm \"RPM\", boost \"MAP\" kPa absolute, "
                            "separator ,, time \"Time\"";
    QCOMPARE(Described(fromFile.Summary), summary);
    QCOMPARE(Described(fromInput.Summary), summary);
    // The name passed with the stream is the one the summary keeps.
    QCOMPARE(fromInput.Summary.File, std::string("standard input"));
    QCOMPARE(RowsOf(fromFile), RowsOf(fromInput));
    QCOMPARE(TimesOf(fromInput), "0.000 0.050");
}

void TestMlgReader::reportsABlockTheInputBrokeOffIn()
{
    // 3 records of 15 bytes after the data begins; the read of the third's
    // record fails. Rows read before are not handed back as the pull.
    MlgWriter log(1, EngineFields());
    for (int k = 0; k < 3; ++k)
        log.Record(EngineRecord(k));
    // DataBegin() + 2 × 15 + 6: two blocks whole, then 6 bytes into the third, so block 3 is the
    // one named.
    BreaksOffAt inBlock(log.Bytes(), log.DataBegin() + 2 * 15 + 6);
    std::istream blocks(&inBlock);
    QCOMPARE(QString::fromStdString(ReadPullFile(blocks, "standard input").Error),
             "standard input: cannot be read from block 3 on");

    // In the second descriptor, the header and the first read whole.
    BreaksOffAt inHeader(log.Bytes(), 100);
    std::istream header(&inHeader);
    QCOMPARE(QString::fromStdString(ReadPullFile(header, "standard input").Error),
             "standard input: cannot be read from byte 77 on");

    // Before the first record was read.
    BreaksOffAt inFirst(log.Bytes(), log.DataBegin() + 6);
    std::istream first(&inFirst);
    QCOMPARE(QString::fromStdString(ReadPullFile(first, "standard input").Error),
             "standard input: cannot be read from block 1 on");
}

void TestMlgReader::readsTextThatBeginsLikeIt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("summary");

    // "MLVLG" with a space where the mark has its NUL is no mark, so the file is text; the CSV
    // reader passes this first line over and reads the header after it.
    QTest::newRow("the mark without its NUL: a line of metadata")
        << QByteArray("MLVLG export\nRPM,Boost (psi)\n3000,5\n")
        << "csv: read 1, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost (psi)\" psi gauge, separator ,, "
           "time none";
    // Three letters of the mark, then a comma: read as a CSV header.
    QTest::newRow("a header beginning MLV")
        << QByteArray("MLV,RPM,Boost (psi)\n1,3000,5\n2,3500,6\n")
        << "csv: read 2, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost (psi)\" psi gauge, separator ,, "
           "time none";
    // 4 bytes, fewer than the mark's 6, must still be read, as rows without a header.
    QTest::newRow("plain rows shorter than the mark")
        << QByteArray("1,2\n")
        << "rows: read 1, skipped 0 (), implausible 0 (), rpm none, boost none psi gauge, separator ,, time none";
    // 6 bytes, as long as the mark but unlike it, read as a row.
    QTest::newRow("a plain row as long as the mark")
        << QByteArray("3000,5")
        << "rows: read 1, skipped 0 (), implausible 0 (), rpm none, boost none psi gauge, separator ,, time none";
    // The UTF-8 byte-order mark is passed over, so the header's first name is RPM.
    QTest::newRow("a byte-order mark before the header")
        << QByteArray("\xEF\xBB\xBFRPM,Boost (psi)\n3000,5\n")
        << "csv: read 1, skipped 0 (), implausible 0 (), rpm \"RPM\", boost \"Boost (psi)\" psi gauge, separator ,, "
           "time none";
}

void TestMlgReader::readsTextThatBeginsLikeIt()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, summary);

    std::istringstream stream(text.toStdString());
    const PullFile read = FileOf(ReadPullFile(stream, "pasted"));
    QCOMPARE(Described(read.Summary), summary);
}

// No QApplication is created: these tests use no widgets.
QTEST_APPLESS_MAIN(TestMlgReader)
#include "tst_mlg_reader.moc"
