#include "evaporation/evaporation_check.h"

#include <QtTest>

namespace {

// 6500 rpm, 20 psi, 2.0 l: the calculator's flow (a single) and air flow.
constexpr double WorkedFlowGph = double(3.72f);
constexpr double WorkedCfm = 460;

struct Conditions {
    double FlowGph, Cfm, BoostPsi, ChargeInC, AmbientC, HumidityPercent, MethanolPercent;
};

EvaporationInputs InputsOf(const Conditions &c)
{
    return {c.FlowGph, c.Cfm, c.BoostPsi, c.ChargeInC, c.AmbientC, c.HumidityPercent, c.MethanolPercent};
}

// The worked engine with a 60 C charge, 25 C ambient at 50 % RH, 50/50 mix.
constexpr Conditions Worked{WorkedFlowGph, WorkedCfm, 20, 60, 25, 50, 50};

Evaporation CheckOf(const EvaporationInputs &inputs)
{
    const EvaporationResult result = CheckEvaporation(inputs);
    if (!result.Check)
        qFatal("no check: %s", result.Error.c_str());
    return *result.Check;
}

QString Shown(const std::optional<double> &value, int decimals)
{
    return value ? QString::number(*value, 'f', decimals) : QStringLiteral("none");
}

} // namespace

Q_DECLARE_METATYPE(Conditions)
Q_DECLARE_METATYPE(std::string)

class TestEvaporation : public QObject {
    Q_OBJECT
private slots:
    void workedExample();
    void conditions_data();
    void conditions();
    void fullEvaporationIsExactlyAll();
    void skippingTheLimitChangesNothingElse();
    void noCheck_data();
    void noCheck();
    void limitIsTheEdge_data();
    void limitIsTheEdge();
    void saturationPressure_data();
    void saturationPressure();
};

void TestEvaporation::workedExample()
{
    const Evaporation check = CheckOf(InputsOf(Worked));
    QCOMPARE(QString::number(check.AirKgPerMin, 'f', 3), "15.962");
    QCOMPARE(QString::number(check.WaterKgPerMin, 'f', 5), "0.11711");
    QCOMPARE(QString::number(check.MethanolKgPerMin, 'f', 5), "0.09288");
    QCOMPARE(QString::number(check.ChargeOutC, 'f', 2), "36.93");
    QCOMPARE(QString::number(check.EvaporatedPercent, 'f', 1), "95.9");
    QCOMPARE(Shown(check.WaterEvaporatedPercent, 1), "92.7");
    QVERIFY(check.Saturated);
    QCOMPARE(Shown(check.FullEvaporationLimitGph, 2), "3.50");
}

void TestEvaporation::conditions_data()
{
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<QString>("chargeOut");
    QTest::addColumn<QString>("evaporated");
    QTest::addColumn<QString>("waterEvaporated");
    QTest::addColumn<bool>("saturated");
    QTest::addColumn<QString>("limit");

    // Conditions: flow gph, CFM, boost psi, charge C, ambient C, RH %, methanol %.
    const struct {
        const char *name;
        Conditions conditions;
        const char *chargeOut, *evaporated, *waterEvaporated;
        bool saturated;
        const char *limit;
    } rows[] = {
        {"pure water", {WorkedFlowGph, WorkedCfm, 20, 60, 25, 50, 0}, "38.95", "59.8", "59.8", true, "2.23"},
        {"pure methanol evaporates whatever the flow",
         {WorkedFlowGph, WorkedCfm, 20, 60, 25, 50, 100}, "46.66", "100.0", "none", false, "none"},
        {"dry ambient", {WorkedFlowGph, WorkedCfm, 20, 60, 25, 0, 50}, "35.60", "100.0", "100.0", false, "4.91"},
        {"saturated ambient", {WorkedFlowGph, WorkedCfm, 20, 60, 25, 100, 50}, "43.64", "75.0", "55.2", true, "2.43"},
        // An unboosted 30 C charge cannot even hold the water that 35 C air
        // at 100 % RH brings, so only the methanol evaporates.
        {"ambient wetter than the charge can hold",
         {WorkedFlowGph, WorkedCfm, 0, 30, 35, 100, 50}, "23.15", "44.2", "0.0", true, "0.00"},
        {"charge above 100 C", {WorkedFlowGph, WorkedCfm, 20, 150, 25, 50, 0}, "117.53", "100.0", "100.0", false,
         "9.98"},
        {"charge above 100 C, large flow", {20, WorkedCfm, 20, 150, 25, 50, 50}, "51.46", "81.8", "67.3", true,
         "15.05"},
        {"cold charge: freezing sets the limit", {2, WorkedCfm, 20, 10, 5, 0, 98}, "2.21", "100.0", "100.0", false,
         "2.56"},
        {"so much air that no flow is too much",
         {WorkedFlowGph, 1e7, 20, 60, 25, 50, 50}, "60.00", "100.0", "100.0", false, "none"},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.conditions << QString(r.chargeOut) << QString(r.evaporated)
                              << QString(r.waterEvaporated) << r.saturated << QString(r.limit);
}

void TestEvaporation::conditions()
{
    QFETCH(Conditions, conditions);
    const Evaporation check = CheckOf(InputsOf(conditions));
    QTEST(QString::number(check.ChargeOutC, 'f', 2), "chargeOut");
    QTEST(QString::number(check.EvaporatedPercent, 'f', 1), "evaporated");
    QTEST(Shown(check.WaterEvaporatedPercent, 1), "waterEvaporated");
    QTEST(check.Saturated, "saturated");
    QTEST(Shown(check.FullEvaporationLimitGph, 2), "limit");
}

// Scripts compare the percents with 100: a fluid that evaporates entirely
// must show exactly that, not 100.00000000000001.
void TestEvaporation::fullEvaporationIsExactlyAll()
{
    for (double flow = 0.05; flow < 60; flow *= 1.1) {
        for (const double methanol : {0.0, 25.0, 50.0}) {
            const Evaporation check = CheckOf({flow, 1e7, 0, 60, 25, 50, methanol});
            QVERIFY(!check.Saturated);
            // QCOMPARE would forgive the last bit.
            QVERIFY2(check.EvaporatedPercent == 100.0, qPrintable(QString::number(check.EvaporatedPercent, 'g', 17)));
            QVERIFY(check.WaterEvaporatedPercent.value() == 100.0);
        }
    }
}

// A plot over many flows skips the limit's search; the figures it draws must
// be those of the full check.
void TestEvaporation::skippingTheLimitChangesNothingElse()
{
    const Evaporation full = CheckOf(InputsOf(Worked));
    const EvaporationResult skipped = CheckEvaporation(InputsOf(Worked), EvaporationLimit::Skip);
    QVERIFY(skipped.Check);
    QVERIFY(full.FullEvaporationLimitGph);
    QVERIFY(!skipped.Check->FullEvaporationLimitGph);
    QVERIFY(skipped.Check->ChargeOutC == full.ChargeOutC);
    QVERIFY(skipped.Check->EvaporatedPercent == full.EvaporatedPercent);
    QVERIFY(skipped.Check->WaterEvaporatedPercent == full.WaterEvaporatedPercent);
    QCOMPARE(skipped.Check->Saturated, full.Saturated);
}

void TestEvaporation::noCheck_data()
{
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<std::string>("error");
    QTest::newRow("no flow") << Conditions{0, WorkedCfm, 20, 60, 25, 50, 50} << NoFlowToCheckMessage;
    QTest::newRow("negative flow") << Conditions{-1, WorkedCfm, 20, 60, 25, 50, 50} << NoFlowToCheckMessage;
    QTest::newRow("methanol would cool the charge below 0 C")
        << Conditions{WorkedFlowGph, WorkedCfm, 20, 10, 25, 50, 100} << BelowFreezingMessage;
    QTest::newRow("charge at 0 C") << Conditions{WorkedFlowGph, WorkedCfm, 20, 0, 25, 50, 50} << BelowFreezingMessage;
    QTest::newRow("charge below 0 C") << Conditions{WorkedFlowGph, WorkedCfm, 20, -5, -5, 50, 0}
                                      << BelowFreezingMessage;
}

void TestEvaporation::noCheck()
{
    QFETCH(Conditions, conditions);
    const EvaporationResult result = CheckEvaporation(InputsOf(conditions));
    QVERIFY(!result.Check);
    QTEST(result.Error, "error");
}

// A hair below the limit the mix evaporates fully; a hair above, water is
// left over or the charge would freeze.
void TestEvaporation::limitIsTheEdge_data()
{
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<bool>("freezesBeyond");
    QTest::newRow("worked example") << Worked << false;
    QTest::newRow("pure water") << Conditions{WorkedFlowGph, WorkedCfm, 20, 60, 25, 50, 0} << false;
    QTest::newRow("dry ambient") << Conditions{WorkedFlowGph, WorkedCfm, 20, 60, 25, 0, 50} << false;
    QTest::newRow("charge above 100 C") << Conditions{WorkedFlowGph, WorkedCfm, 20, 150, 25, 50, 0} << false;
    QTest::newRow("cold charge, mostly methanol") << Conditions{2, WorkedCfm, 20, 10, 5, 0, 98} << true;
}

void TestEvaporation::limitIsTheEdge()
{
    QFETCH(Conditions, conditions);
    QFETCH(bool, freezesBeyond);
    const std::optional<double> limit = CheckOf(InputsOf(conditions)).FullEvaporationLimitGph;
    QVERIFY(limit && *limit > 0);

    conditions.FlowGph = *limit * (1 - 1e-4);
    const Evaporation below = CheckOf(InputsOf(conditions));
    QVERIFY(!below.Saturated);
    QCOMPARE(below.EvaporatedPercent, 100.0);

    conditions.FlowGph = *limit * (1 + 1e-4);
    const EvaporationResult beyond = CheckEvaporation(InputsOf(conditions));
    if (freezesBeyond) {
        QCOMPARE(beyond.Error, BelowFreezingMessage);
    } else {
        QVERIFY(beyond.Check);
        QVERIFY(beyond.Check->Saturated);
    }
}

void TestEvaporation::saturationPressure_data()
{
    QTest::addColumn<double>("celsius");
    QTest::addColumn<QString>("kpa");
    QTest::newRow("25 C") << 25.0 << "3.158";
    QTest::newRow("60 C") << 60.0 << "19.870";
    QTest::newRow("100 C, the low range's top") << 100.0 << "101.336";
    QTest::newRow("just above 100 C, the high range") << 100.0001 << "101.893";
    QTest::newRow("150 C") << 150.0 << "472.551";
}

void TestEvaporation::saturationPressure()
{
    QFETCH(double, celsius);
    QTEST(QString::number(WaterSaturationKpa(celsius), 'f', 3), "kpa");
}

QTEST_APPLESS_MAIN(TestEvaporation)
#include "tst_evaporation.moc"
