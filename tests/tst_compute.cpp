/*
 * Checks the engine calculation against a table of known engines and at its edges: rpm band
 * limits, litre thresholds, zero and negative inputs, overflow and the rounding of stored singles.
 * ComputeViveririrSteps returns the stored steps along with the result, so most tests look at
 * steps. ComputeViveririr is checked to give the same figures and to throw an AppError carrying
 * ErrorNumber::Overflow when a value leaves the single range. Expected figures are written as the
 * result boxes show them, through Shown.
 */
#include "calc/viveririr.h"
#include "errors/app_error.h"
#include "errors/error_numbers.h"

#include <QtTest>

#include <cfloat>

// Seven significant digits, as the result boxes show a value.
static QString Shown(float value)
{
    // The 'g' format drops trailing zeros, so zero shows as 0 and 36.3 without padding, and it
    // switches to exponent form for very large or tiny values.
    return QString::number(double(value), 'g', 7);
}

class TestCompute : public QObject {
    Q_OBJECT
private slots:
    void knownEngines_data();
    void knownEngines();
    void halvesGoToTheEvenNeighbour();
    void rpmBandEdges_data();
    void rpmBandEdges();
    void literThresholdsAreSinglePrecision_data();
    void literThresholdsAreSinglePrecision();
    void zeroAndNegativeInputs_data();
    void zeroAndNegativeInputs();
    void overflowGivesNoResult_data();
    void overflowGivesNoResult();
    void storeSingleRoundsToTheSingleRange();
};

void TestCompute::knownEngines_data()
{
    QTest::addColumn<float>("rpm");
    QTest::addColumn<float>("boost");
    QTest::addColumn<float>("liters");
    QTest::addColumn<QString>("rpmFactor");
    QTest::addColumn<QString>("flowTotal");
    QTest::addColumn<QString>("cfm");
    QTest::addColumn<QString>("btu");
    QTest::addColumn<QString>("gph");

    // Each engine sits on one line of this local table; the expected figures are strings so they
    // are compared exactly as Shown prints them.
    const struct {
        const char *name;
        float rpm, boost, liters;
        const char *rpmFactor, *flowTotal, *cfm, *btu, *gph;
    } rows[] = {
        {"2.0 l at 6500, the worked example", 6500, 20, 2.0f, "1.714286", "69.45013", "460", "536", "3.72"},
        {"2.4 l row, boost 20", 6500, 20, 2.4f, "1.714286", "81.71429", "552", "757", "5.26"},
        {"2.4 l row, boost 25", 6500, 25, 2.4f, "1.714286", "106.7143", "632", "1132", "7.86"},
        {"3.8 l equality row, mid band", 5500, 15, 3.8f, "0", "89.10188", "633", "947", "6.58"},
        {"5.6 l row, low band", 4000, 10, 5.6f, "28.57143", "144.8793", "565", "1374", "9.54"},
        {"6.0 l row", 7000, 30, 6.0f, "4.571429", "162.5752", "1916", "5227", "36.3"},
        {"band edge 4900", 4900, 12, 4.3f, "35", "128.5915", "574", "1239", "8.6"},
        {"band edge 6200", 6200, 18, 3.0f, "0", "81.96227", "621", "854", "5.93"},
        {"small engine, no boost", 3000, 0, 1.6f, "21.42857", "45.42857", "72", "55", "0.38"},
        {"2.45 l takes the 15 row", 6500, 20, 2.45f, "1.714286", "76.20013", "564", "721", "5.01"},
        {"2.5 l threshold", 6500, 20, 2.5f, "1.714286", "79.45013", "575", "767", "5.33"},
        {"4.6 l threshold", 6500, 20, 4.6f, "1.714286", "115.3501", "1059", "2050", "14.24"},
        {"5.59 l stays below 5.6", 6500, 20, 5.59f, "1.714286", "131.6851", "1287", "2844", "19.75"},
        {"4901 just above the low band", 4901, 15, 3.0f, "0", "76.30189", "446", "571", "3.97"},
        {"2.4 l row, boost 24", 6500, 24, 2.4f, "1.714286", "102.5143", "616", "1060", "7.36"},
        {"2.4 l row, boost 19.9", 6500, 19.9f, 2.4f, "1.714286", "77.33428", "551", "715", "4.97"},
        {"tie to even 46.5 for CFM", 3100, 0, 1.0f, "22.14286", "37.14286", "46", "29", "0.2"},
        {"tie to even 612.5 for gph", 4100, 8, 4.6f, "29.28572", "120.2801", "437", "882", "6.12"},
        // Engines whose figures move when a literal changes its kind or a
        // step rounds elsewhere. Singles: 0.015, 4.167, and every stored step
        // (air flow, pressure ratio, C, D). Doubles: 14.7, 14.3, 0.53, the
        // tier factors, and the sums worked out before they are stored.
        {"0.015 is a single, 14.7 a double", 5750, 14, 2.8f, "0", "71.2151", "471", "563", "3.91"},
        {"4.167 is a single, C and D are stored", 5850, 20, 3.0f, "0", "85.73585", "621", "894", "6.21"},
        {"the tier sum is worked out in double", 7600, 23.5f, 4.0f, "8", "117.1396", "1185", "2329", "16.17"},
        {"the 2.4 l sum is worked out in double", 6250, 14.5f, 2.4f, "0.2857143", "55.38572", "447", "415", "2.88"},
        {"the tier factor is a double", 6200, 18.5f, 5.7f, "0", "134.0857", "1197", "2694", "18.71"},
        {"14.3 is a double", 7100, 10.5f, 5.5f, "5.142857", "115.7042", "1004", "1950", "13.54"},
        {"14.3 and the tier factor, big engine", 4000, 17, 7.4f, "28.57143", "185.7069", "957", "2983", "20.72"},
        {"air flow and pressure ratio are stored", 5000, 17, 4.9f, "0", "112.9255", "793", "1503", "10.44"},
        {"the pressure ratio is stored", 5250, 21, 2.8f, "0", "84.42264", "536", "759", "5.27"},
        {"the low rpm band is worked out in double", 4562, 12, 3.0f, "32.58571", "103.2272", "373", "646", "4.49"},
    };
    // Each row's name becomes the tag Qt Test prints when that row fails.
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.rpm << r.boost << r.liters << r.rpmFactor << r.flowTotal << r.cfm
                              << r.btu << r.gph;
}

void TestCompute::knownEngines()
{
    QFETCH(float, rpm);
    QFETCH(float, boost);
    QFETCH(float, liters);

    // The braces fill the input in rpm, boost, litres order, as the fetched columns are named.
    const ViveririrSteps steps = ComputeViveririrSteps({rpm, boost, liters});
    // 6500 rpm gives 300/175, shown as 1.714286; rows that fall in the gap between the bands show
    // 0.
    QTEST(Shown(steps.RpmFactor), "rpmFactor");
    QTEST(Shown(steps.FlowTotal), "flowTotal");
    QTEST(Shown(steps.Result.Cfm), "cfm");
    QTEST(Shown(steps.Result.Btu), "btu");
    QTEST(Shown(steps.Result.Gph), "gph");

    // What the window shows comes from ComputeViveririr: the same figures.
    const ViveririrResult result = ComputeViveririr({rpm, boost, liters});
    QTEST(Shown(result.Cfm), "cfm");
    QTEST(Shown(result.Btu), "btu");
    QTEST(Shown(result.Gph), "gph");
}

void TestCompute::halvesGoToTheEvenNeighbour()
{
    // For 3100 rpm, no boost and 1.0 l, air flow times ratio is exactly 46.5, and the stored CFM
    // is 46, the even neighbour, not 47.
    const ViveririrSteps cfmTie = ComputeViveririrSteps({3100, 0, 1.0f});
    QCOMPARE(double(cfmTie.AirFlowBase) * cfmTie.PressureRatio, 46.5);
    QCOMPARE(cfmTie.Result.Cfm, 46.0f);

    // For 4100 rpm, boost 8 and 4.6 l, BTU is 882; 882/144 is exactly 6.125, times 100 gives
    // 612.5, and gph 6.12 shows the half went down to the even 612 before the division by 100.
    const ViveririrSteps gphTie = ComputeViveririrSteps({4100, 8, 4.6f});
    QCOMPARE(gphTie.Result.Btu, 882.0f);
    QCOMPARE(double(gphTie.Result.Btu) / 144 * 100, 612.5);
    QCOMPARE(gphTie.Result.Gph, 6.12f);
}

void TestCompute::rpmBandEdges_data()
{
    QTest::addColumn<float>("rpm");
    QTest::addColumn<float>("factor");
    // 6375 is 175 above 6200 and gives 1; 6500, 300 above, gives the 300/175 that the threshold
    // test checks.
    QTest::newRow("4900 is the top of the low band") << 4900.0f << 35.0f;
    QTest::newRow("4901 is in the gap") << 4901.0f << 0.0f;
    QTest::newRow("6199 is in the gap") << 6199.0f << 0.0f;
    QTest::newRow("6200 starts the high band at zero") << 6200.0f << 0.0f;
    QTest::newRow("6375 is one step up") << 6375.0f << 1.0f;
    QTest::newRow("0 rpm") << 0.0f << 0.0f;
}

void TestCompute::rpmBandEdges()
{
    QFETCH(float, rpm);
    QFETCH(float, factor);
    // Boost and litres are fixed, since only the band factor is compared.
    QCOMPARE(ComputeViveririrSteps({rpm, 10, 3.0f}).RpmFactor, factor);
}

void TestCompute::literThresholdsAreSinglePrecision_data()
{
    QTest::addColumn<float>("boost");
    QTest::addColumn<float>("liters");
    QTest::addColumn<double>("tierSum"); // FlowTotal with the band factor taken out

    // The boost term is boost / 0.53, worked in double; the 2.4 l rows carry no such term and
    // multiply the boost by a factor instead.
    const double perPsi = 1 / 0.53;
    QTest::newRow("2.4 l, boost 20 multiplies by 4") << 20.0f << 2.4f << 80.0;
    QTest::newRow("2.4 l, boost 24 multiplies by 4.2") << 24.0f << 2.4f << 100.8;
    // 19.9f is not exactly 19.9, so the expected sum widens the single before multiplying, since
    // the input reaches the calculation as a float.
    QTest::newRow("2.4 l, boost 19.9 multiplies by 3.8") << 19.9f << 2.4f << double(19.9f) * 3.8;
    // double(3.8f) is 3.7999999523..., below the double 3.8, so the equality holds only when the
    // threshold is compared as a single.
    QTest::newRow("3.8 l equals its row") << 10.0f << 3.8f << double(3.8f) * 16 + 10 * perPsi;
    QTest::newRow("5.6 l takes the 17.4 row") << 10.0f << 5.6f << double(5.6f) * 17.4 + 10 * perPsi;
    // 6 is exact in both precisions, so it needs no cast.
    QTest::newRow("6 l takes the 16.9 row") << 10.0f << 6.0f << 6 * 16.9 + 10 * perPsi;
    QTest::newRow("4.3 l takes the 16.5 row") << 10.0f << 4.3f << double(4.3f) * 16.5 + 10 * perPsi;
    QTest::newRow("3.9 l takes the 16.2 row") << 10.0f << 3.9f << double(3.9f) * 16.2 + 10 * perPsi;
    QTest::newRow("3.85 l takes the 16 row") << 10.0f << 3.85f << double(3.85f) * 16 + 10 * perPsi;
}

void TestCompute::literThresholdsAreSinglePrecision()
{
    QFETCH(float, boost);
    QFETCH(float, liters);
    QFETCH(double, tierSum);
    // 6500 rpm puts 12/7 into the sum ahead of the boost term.
    const ViveririrSteps steps = ComputeViveririrSteps({6500, boost, liters});
    // float(300.0 / 175) is the single nearest 12/7, worked in double and then stored.
    QCOMPARE(steps.RpmFactor, float(300.0 / 175));
    // The tier sum and the factor are added in double and rounded to a single once.
    QCOMPARE(steps.FlowTotal, float(tierSum + steps.RpmFactor));
}

void TestCompute::zeroAndNegativeInputs_data()
{
    QTest::addColumn<float>("rpm");
    QTest::addColumn<float>("boost");
    QTest::addColumn<float>("liters");
    QTest::addColumn<float>("pressureRatio");
    QTest::addColumn<float>("cfm");
    QTest::addColumn<float>("btu");
    QTest::addColumn<float>("gph");

    // With no boost the ratio is exactly 1, and 6500 rpm on 2.0 l then gives 195 CFM.
    QTest::newRow("no boost keeps the ratio at exactly 1") << 6500.0f << 0.0f << 2.0f << 1.0f << 195.0f << 104.0f << 0.72f;
    // The expected ratio is worked from boost 20 as (20 / 14.7 + 1) * 100 / 100 in double and
    // rounded to float; zero rpm or zero litres zero every result even with boost.
    QTest::newRow("0 rpm gives nothing") << 0.0f << 20.0f << 2.0f << float((20 / 14.7 + 1) * 100 / 100) << 0.0f << 0.0f << 0.0f;
    QTest::newRow("0 litres gives nothing") << 6500.0f << 20.0f << 0.0f << float((20 / 14.7 + 1) * 100 / 100) << 0.0f << 0.0f << 0.0f;
    // Negative litres fall past every threshold to the last row, and the results come out negative
    // rather than being rejected.
    QTest::newRow("negative litres take the last row") << 6500.0f << 20.0f << -2.0f << float((20 / 14.7 + 1) * 100 / 100) << -460.0f << -73.0f << -0.51f;
}

void TestCompute::zeroAndNegativeInputs()
{
    QFETCH(float, rpm);
    QFETCH(float, boost);
    QFETCH(float, liters);
    const ViveririrSteps steps = ComputeViveririrSteps({rpm, boost, liters});
    QTEST(steps.PressureRatio, "pressureRatio");
    QTEST(steps.Result.Cfm, "cfm");
    QTEST(steps.Result.Btu, "btu");
    QTEST(steps.Result.Gph, "gph");
}

void TestCompute::overflowGivesNoResult_data()
{
    QTest::addColumn<float>("rpm");
    QTest::addColumn<float>("boost");
    QTest::addColumn<float>("liters");
    // 1e30 rpm times 1e30 l is 1e60, far past FLT_MAX; the other rows overflow in the tier sum or
    // the boost term from a single extreme input.
    QTest::newRow("air flow of huge rpm and litres") << 1e30f << 20.0f << 1e30f;
    QTest::newRow("tier sum of the largest litres") << 6500.0f << 20.0f << FLT_MAX;
    QTest::newRow("boost term of the largest boost") << 6500.0f << FLT_MAX << 2.0f;
    QTest::newRow("most negative litres") << 6500.0f << 20.0f << -FLT_MAX;
}

void TestCompute::overflowGivesNoResult()
{
    QFETCH(float, rpm);
    QFETCH(float, boost);
    QFETCH(float, liters);
    try {
        ComputeViveririr({rpm, boost, liters});
        // Reached only when ComputeViveririr returns, which here counts as a failure.
        QFAIL("no overflow reported");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), ErrorNumber::Overflow);
        // Both the number and its text are part of what a caller gets.
        QCOMPARE(error.description(), std::string("Overflow"));
    }
}

void TestCompute::storeSingleRoundsToTheSingleRange()
{
    // FLT_MAX and its negative pass through unchanged.
    QCOMPARE(StoreSingle(double(FLT_MAX)), FLT_MAX);
    QCOMPARE(StoreSingle(-double(FLT_MAX)), -FLT_MAX);
    // Just below the half-way point to 2^128 still rounds down to FLT_MAX.
    QCOMPARE(StoreSingle(std::nextafter(0x1.ffffffp127, 0.0)), FLT_MAX);
    // 0x1.ffffffp127 lies exactly half way between FLT_MAX, 0x1.fffffep127, and 2^128; at the
    // half, rounding to even goes up to 2^128, so this value throws.
    QVERIFY_THROWS_EXCEPTION(AppError, StoreSingle(0x1.ffffffp127));
    // -1e39 is past -FLT_MAX, about -3.4e38.
    QVERIFY_THROWS_EXCEPTION(AppError, StoreSingle(-1e39));
    // A value too small for a single becomes 0 rather than an error.
    QCOMPARE(StoreSingle(1e-50), 0.0f);
}

// QTEST_APPLESS_MAIN runs the tests with no application object.
QTEST_APPLESS_MAIN(TestCompute)
#include "tst_compute.moc"
