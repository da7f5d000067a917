/*
 * Checks the command-line tool's number reading and writing, its JSON writer and its CSV batch
 * through direct calls rather than through runs of the tool. Number parsing is table-driven: the
 * _data slot fills rows that Qt Test feeds one at a time to the matching slot, which reads them
 * with QFETCH and QTEST. The batch test goes through RunBatch. RunBatch hands RunCsvBatch an
 * in-memory stream and an OutputFile over a temporary file, then returns the bytes written and
 * fills in the summary.
 */
#include "cli/c_number.h"
#include "cli/csv_batch.h"
#include "cli/json_writer.h"
#include "cli/output_file.h"

#include <QtTest>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

// The command-line tool's pieces that its runs cannot easily reach: every
// form of number a CSV field may hold, strings in JSON, lines too long for
// the batch's buffer.
class TestCliPieces : public QObject {
    Q_OBJECT
private slots:
    void readsCNumbers_data();
    void readsCNumbers();
    void writesShortestCNumbers();
    void jsonEscapesStrings();
    void jsonTakenInPiecesIsTheWhole();
    void batchSkipsLinesTooLongForItsBuffer();
};

// Registers the enum with Qt's meta-type system, which addColumn, QFETCH and QTEST need for a
// column of this type.
Q_DECLARE_METATYPE(CNumberStatus)

namespace {

// Runs the batch into a temporary file (binary, on every platform) and
// returns what it wrote.
QByteArray RunBatch(const std::string &input, CsvBatchSummary &summary)
{
    // If no temporary file can be made, an empty array comes back and summary is left as the
    // caller had it.
    std::FILE *file = std::tmpfile();
    if (!file)
        return {};
    {
        // Finish is called and output goes out of scope before the file is rewound, so the read
        // starts only once the batch is through with the file.
        OutputFile output(file);
        std::istringstream stream(input);
        summary = RunCsvBatch(stream, output);
        output.Finish();
    }
    std::rewind(file);
    QByteArray written;
    char chunk[4096];
    // Reads in 4096-byte chunks until fread returns zero, at end of file or on an error.
    for (std::size_t count; (count = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        written.append(chunk, qsizetype(count));
    std::fclose(file);
    return written;
}

} // namespace

void TestCliPieces::readsCNumbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<CNumberStatus>("status");
    QTest::addColumn<double>("value");

    // Overflow rows expect plus or minus HUGE_VAL, the value strtod gives for a result out of
    // range; a result that underflows to nothing counts as not a number instead.
    const auto number = CNumberStatus::Number;
    const auto notANumber = CNumberStatus::NotANumber;
    const auto overflow = CNumberStatus::Overflow;
    QTest::newRow("integer") << QByteArray("6500") << number << 6500.0;
    QTest::newRow("plus sign") << QByteArray("+2.5") << number << 2.5;
    QTest::newRow("minus sign") << QByteArray("-2.5") << number << -2.5;
    QTest::newRow("no integer digits") << QByteArray(".5") << number << 0.5;
    QTest::newRow("exponent") << QByteArray("1E39") << number << 1e39;
    QTest::newRow("beyond double range") << QByteArray("1e400") << overflow << HUGE_VAL;
    QTest::newRow("beyond double range, negative") << QByteArray("-1e400") << overflow << -HUGE_VAL;
    // One followed by 400 zeros is 1e400 written out, so the digit count alone carries it out of
    // range.
    QTest::newRow("many digits beyond double range")
        << QByteArray("1" + QByteArray(400, '0')) << overflow << HUGE_VAL;
    QTest::newRow("below double range") << QByteArray("1e-400") << notANumber << 0.0;
    // 400 zeros after the point put the 1 at 1e-401; the exponent 50 lifts it only to 1e-351,
    // still below the smallest double.
    QTest::newRow("below double range by its leading zeros")
        << QByteArray("0." + QByteArray(400, '0') + "1e50") << notANumber << 0.0;
    QTest::newRow("decimal comma") << QByteArray("2,5") << notANumber << 0.0;
    QTest::newRow("infinity") << QByteArray("inf") << notANumber << 0.0;
    QTest::newRow("negative infinity") << QByteArray("-inf") << notANumber << 0.0;
    QTest::newRow("nan") << QByteArray("nan") << notANumber << 0.0;
    QTest::newRow("hexadecimal") << QByteArray("0x10") << notANumber << 0.0;
    QTest::newRow("exponent without digits") << QByteArray("1e") << notANumber << 0.0;
    QTest::newRow("two signs") << QByteArray("+-1") << notANumber << 0.0;
    QTest::newRow("sign alone") << QByteArray("-") << notANumber << 0.0;
    QTest::newRow("empty") << QByteArray() << notANumber << 0.0;
}

void TestCliPieces::readsCNumbers()
{
    QFETCH(QByteArray, text);
    // The view is built from pointer and size, so it covers exactly the bytes of the row, the
    // empty row giving a view of length zero.
    const CNumber number = ParseCNumber(std::string_view(text.constData(), std::size_t(text.size())));
    QTEST(number.Status, "status");
    // Value is only checked when a number or an overflow was found; the 0.0 in the not-a-number
    // rows is never compared.
    if (number.Status != CNumberStatus::NotANumber)
        QTEST(number.Value, "value");
}

void TestCliPieces::writesShortestCNumbers()
{
    std::string text;
    // The expected 3.72 is the shortest text that reads back as the single 3.72f; the same value
    // widened to double would need 3.7200000286102295.
    AppendCNumber(text, 3.72f);
    text += ' ';
    AppendCNumber(text, 460.0f);
    text += ' ';
    AppendCNumber(text, 0.1);
    text += ' ';
    AppendCNumber(text, 1e21);
    text += ' ';
    AppendCNumber(text, 1.0 / 3);
    text += ' ';
    AppendCNumber(text, std::nan(""));
    // Whole values come without a point, 1e21 in exponent form with its sign, and NaN as JSON
    // null.
    QCOMPARE(QByteArray::fromStdString(text), "3.72 460 0.1 1e+21 0.3333333333333333 null");
}

void TestCliPieces::jsonEscapesStrings()
{
    JsonWriter json;
    json.BeginObject();
    json.Field("error", "a \"quoted\" \\ path\n\t\x01");
    json.Key("list");
    json.BeginArray();
    json.Number(1.5);
    json.Null();
    json.Bool(false);
    json.EndArray();
    json.EndObject();
    // Commas between members and elements come from the writer itself; no call here adds them.
    QCOMPARE(QByteArray::fromStdString(json.Text()),
             R"({"error":"a \"quoted\" \\ path\n\t\u0001","list":[1.5,null,false]})");
}

// Text taken out part way, wherever that falls, joins up with the rest into
// the object written whole.
void TestCliPieces::jsonTakenInPiecesIsTheWhole()
{
    // between runs after the first field, after each array element and after the array closes, so
    // text is taken both inside the open array and inside the open object.
    const auto write = [](JsonWriter &json, const std::function<void()> &between) {
        json.BeginObject();
        json.Field("a", 1.0);
        between();
        json.Key("rows");
        json.BeginArray();
        for (int i = 0; i < 3; ++i) {
            json.BeginObject();
            json.Field("x", double(i));
            json.EndObject();
            between();
        }
        json.EndArray();
        between();
        json.Field("b", true);
        json.EndObject();
    };
    JsonWriter whole;
    write(whole, [] {});
    JsonWriter pieces;
    QByteArray taken;
    // Take hands over what has been written so far, yet the comma that the next member or element
    // needs still appears, so the writer keeps that state across a Take.
    write(pieces, [&] { taken += QByteArray::fromStdString(pieces.Take()); });
    // The last Take collects what came after the final call to between.
    taken += QByteArray::fromStdString(pieces.Take());
    QCOMPARE(taken, R"({"a":1,"rows":[{"x":0},{"x":1},{"x":2}],"b":true})");
    QCOMPARE(taken, QByteArray::fromStdString(whole.Text()));
}

void TestCliPieces::batchSkipsLinesTooLongForItsBuffer()
{
    CsvBatchSummary summary;
    // The 100000 digits make the line longer than the batch's buffer while its first two fields
    // stay valid.
    const std::string longLine = "6500,20," + std::string(100000, '2');
    const QByteArray written = RunBatch("6500,20,2.0\n" + longLine + "\n7000,30,6.0", summary);
    QCOMPARE(written, QByteArray(CsvBatchHeader) + "6500,20,2.0,3.72,460,536,,,1\n"
                                                   ",,,,,,line too long,line_too_long,2\n"
                                                   "7000,30,6.0,36.3,1916,5227,,,3\n");
    // Rows counts the skipped line too, and the last line is read though no newline ends it.
    QCOMPARE(summary.Rows, std::size_t(3));
    QCOMPARE(summary.FailedRows, std::size_t(1));
    QCOMPARE(summary.FirstFailedLine, std::size_t(2));
    QVERIFY(!summary.ReadFailed);
}

// QTEST_GUILESS_MAIN gives the test a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestCliPieces)
#include "tst_cli_pieces.moc"
