/*
 * Tests the evaporation check for a water and methanol mix: the worked engine's figures, a table
 * of conditions across humidity, mix and temperature, refusals of inputs outside physical sense,
 * per-input questions, the full-evaporation limit and the bisection behind searches. Each case
 * fills Conditions, turns it into EvaporationInputs with InputsOf and passes it to
 * CheckEvaporation. CheckOf aborts the run when no check comes back, so rows that expect figures
 * never compare empty results. Most figures are compared as fixed-decimal strings, so a row states
 * exactly the digits it expects.
 */
#include "evaporation/bisection.h"
#include "evaporation/evaporation_check.h"

#include <QtTest>

#include <cfloat>
#include <functional>

namespace {

// 6500 rpm, 20 psi, 2.0 l: the calculator's flow (a single) and air flow.
constexpr double WorkedFlowGph = double(3.72f);
constexpr double WorkedCfm = 460;

// The fields run in the same order as the values in every Conditions row below: flow, CFM, boost,
// charge, ambient, humidity, methanol.
struct Conditions {
    double FlowGph, Cfm, BoostPsi, ChargeInC, AmbientC, HumidityPercent, MethanolPercent;
};

EvaporationInputs InputsOf(const Conditions &c)
{
    // The struct is filled by position, so the field order here and in EvaporationInputs must stay
    // in step, or inputs silently swap.
    return {c.FlowGph, c.Cfm, c.BoostPsi, c.ChargeInC, c.AmbientC, c.HumidityPercent, c.MethanolPercent};
}

// The worked engine with a 60 C charge, 25 C ambient at 50 % RH, 50/50 mix.
constexpr Conditions Worked{WorkedFlowGph, WorkedCfm, 20, 60, 25, 50, 50};

Evaporation CheckOf(const EvaporationInputs &inputs)
{
    const EvaporationResult result = CheckEvaporation(inputs);
    // qFatal ends the whole test run with the refusal's text, because a row that expects figures
    // cannot go on without them.
    if (!result.Check)
        qFatal("no check: %s", result.Error.c_str());
    return *result.Check;
}

QString Shown(const std::optional<double> &value, int decimals)
{
    // An absent value prints as "none", which the rows use for figures that have no meaning, such
    // as the water percent of pure methanol.
    return value ? QString::number(*value, 'f', decimals) : QStringLiteral("none");
}

// One of the per-input questions, asked of the values in a row.
using InputQuestion = std::function<std::optional<std::string>()>;

} // namespace

// Registering these types lets them travel through QTest data columns, QFETCH and QTEST.
Q_DECLARE_METATYPE(Conditions)
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::optional<std::string>)
Q_DECLARE_METATYPE(std::optional<EvaporationInput>)
Q_DECLARE_METATYPE(FullEvaporationLimit)
Q_DECLARE_METATYPE(InputQuestion)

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
    void inputProblems_data();
    void inputProblems();
    void bisectionEndsAtAnyMagnitude_data();
    void bisectionEndsAtAnyMagnitude();
    void saturationPressure_data();
    void saturationPressure();
};

// Fixing every figure of the worked engine as a string means that a change in any constant or
// rounding shows here.
void TestEvaporation::workedExample()
{
    const Evaporation check = CheckOf(InputsOf(Worked));
    QCOMPARE(QString::number(check.AirKgPerMin, 'f', 3), "15.962");
    QCOMPARE(QString::number(check.WaterKgPerMin, 'f', 5), "0.11711");
    QCOMPARE(QString::number(check.MethanolKgPerMin, 'f', 5), "0.09288");
    QCOMPARE(QString::number(check.ChargeOutC, 'f', 4), "36.9256");
    QCOMPARE(QString::number(check.EvaporatedPercent, 'f', 1), "95.9");
    QCOMPARE(Shown(check.WaterEvaporatedPercent, 1), "92.7");
    QVERIFY(check.Saturated);
    // The limit of 3.50 gph lies below the worked flow of about 3.72 gph, which agrees with the
    // air being saturated and only 95.9 % evaporating.
    QCOMPARE(Shown(check.FullEvaporationLimitGph, 2), "3.50");
    QCOMPARE(check.Limit, FullEvaporationLimit::Found);
}

void TestEvaporation::conditions_data()
{
    // Most columns are strings, so each figure is compared at the number of decimals its row was
    // written to.
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<QString>("chargeOut");
    QTest::addColumn<QString>("evaporated");
    QTest::addColumn<QString>("waterEvaporated");
    QTest::addColumn<bool>("saturated");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<FullEvaporationLimit>("limitKind");

    // Conditions: flow gph, CFM, boost psi, charge C, ambient C, RH %, methanol %.
    const struct {
        const char *name;
        Conditions conditions;
        const char *chargeOut, *evaporated, *waterEvaporated;
        bool saturated;
        const char *limit;
        // Rows that leave limitKind out take Found.
        FullEvaporationLimit limitKind = FullEvaporationLimit::Found;
    } rows[] = {
        {"pure water", {WorkedFlowGph, WorkedCfm, 20, 60, 25, 50, 0}, "38.95", "59.8", "59.8", true, "2.23"},
        {"pure methanol evaporates whatever the flow",
         {WorkedFlowGph, WorkedCfm, 20, 60, 25, 50, 100}, "46.66", "100.0", "none", false, "none",
         FullEvaporationLimit::NoWater},
        {"dry ambient", {WorkedFlowGph, WorkedCfm, 20, 60, 25, 0, 50}, "35.60", "100.0", "100.0", false, "4.91"},
        {"saturated ambient", {WorkedFlowGph, WorkedCfm, 20, 60, 25, 100, 50}, "43.64", "75.0", "55.2", true, "2.43"},
        // An unboosted 30 C charge cannot even hold the water that 35 C air
        // at 100 % RH brings, so only the methanol evaporates.
        {"ambient wetter than the charge can hold",
         {WorkedFlowGph, WorkedCfm, 0, 30, 35, 100, 50}, "23.15", "44.2", "0.0", true, "0.00",
         FullEvaporationLimit::IncomingAirTooWet},
        // Air at 99 C and 100 % RH is nearly all vapour, yet the air can hold it.
        {"ambient just below boiling, saturated",
         {WorkedFlowGph, WorkedCfm, 20, 60, 99, 100, 50}, "53.38", "44.2", "0.0", true, "0.00",
         FullEvaporationLimit::IncomingAirTooWet},
        {"charge above 100 C", {WorkedFlowGph, WorkedCfm, 20, 150, 25, 50, 0}, "117.53", "100.0", "100.0", false,
         "9.98"},
        {"charge above 100 C, large flow", {20, WorkedCfm, 20, 150, 25, 50, 50}, "51.46", "81.8", "67.3", true,
         "15.05"},
        {"cold charge: freezing sets the limit", {2, WorkedCfm, 20, 10, 5, 0, 98}, "2.21", "100.0", "100.0", false,
         "2.56"},
        {"so much air that no flow is too much",
         {WorkedFlowGph, 1e7, 20, 60, 25, 50, 50}, "60.00", "100.0", "100.0", false, "none",
         FullEvaporationLimit::AboveSearchRange},
    };
    // newRow takes each struct's fields in the same order as the columns were added.
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.conditions << QString(r.chargeOut) << QString(r.evaporated)
                              << QString(r.waterEvaporated) << r.saturated << QString(r.limit) << r.limitKind;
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
    QTEST(check.Limit, "limitKind");
}

// Scripts compare the percents with 100: a fluid that evaporates entirely
// must show exactly that, not 100.00000000000001.
void TestEvaporation::fullEvaporationIsExactlyAll()
{
    // The flow starts at 0.05 gph and grows 10 % per step, 75 flows below 60 gph, each with three
    // mixes against 1e7 CFM so that everything evaporates.
    for (double flow = 0.05; flow < 60; flow *= 1.1) {
        for (const double methanol : {0.0, 25.0, 50.0}) {
            const Evaporation check = CheckOf({flow, 1e7, 0, 60, 25, 50, methanol});
            QVERIFY(!check.Saturated);
            // QCOMPARE would forgive the last bit.
            QVERIFY2(check.EvaporatedPercent == 100.0, qPrintable(QString::number(check.EvaporatedPercent, 'g', 17)));
            // value() needs the water figure to be present, and each mix here holds water.
            QVERIFY(check.WaterEvaporatedPercent.value() == 100.0);
        }
    }
}

// A plot over many flows skips the limit's search; the figures it draws must
// be those of the full check.
void TestEvaporation::skippingTheLimitChangesNothingElse()
{
    const Evaporation full = CheckOf(InputsOf(Worked));
    // The Skip flag asks for the same check without the limit's search.
    const EvaporationResult skipped = CheckEvaporation(InputsOf(Worked), EvaporationLimit::Skip);
    QVERIFY(skipped.Check);
    QVERIFY(full.FullEvaporationLimitGph);
    QVERIFY(!skipped.Check->FullEvaporationLimitGph);
    QCOMPARE(skipped.Check->Limit, FullEvaporationLimit::NotSought);
    // Exact == rather than QCOMPARE, so the skipped path must produce the same bits, not just
    // close values.
    QVERIFY(skipped.Check->ChargeOutC == full.ChargeOutC);
    QVERIFY(skipped.Check->EvaporatedPercent == full.EvaporatedPercent);
    QVERIFY(skipped.Check->WaterEvaporatedPercent == full.WaterEvaporatedPercent);
    QCOMPARE(skipped.Check->Saturated, full.Saturated);
}

void TestEvaporation::noCheck_data()
{
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<std::string>("error");
    QTest::addColumn<std::optional<EvaporationInput>>("refused");

    // The no-flow and freezing rows refuse without naming an input, so the refused column is empty
    // for them.
    const std::optional<EvaporationInput> none;
    QTest::newRow("no flow") << Conditions{0, WorkedCfm, 20, 60, 25, 50, 50} << NoFlowToCheckMessage << none;
    QTest::newRow("negative flow") << Conditions{-1, WorkedCfm, 20, 60, 25, 50, 50} << NoFlowToCheckMessage
                                   << none;
    QTest::newRow("methanol would cool the charge below 0 C")
        << Conditions{WorkedFlowGph, WorkedCfm, 20, 10, 25, 50, 100} << BelowFreezingMessage << none;
    // A charge at exactly 0 C counts as freezing, even for pure water, so the boundary itself is
    // refused.
    QTest::newRow("charge at 0 C") << Conditions{WorkedFlowGph, WorkedCfm, 20, 0, 25, 50, 50} << BelowFreezingMessage
                                   << none;
    QTest::newRow("charge at 0 C, pure water")
        << Conditions{WorkedFlowGph, WorkedCfm, 20, 0, 25, 50, 0} << BelowFreezingMessage << none;
    QTest::newRow("charge below 0 C") << Conditions{WorkedFlowGph, WorkedCfm, 20, -5, -5, 50, 0}
                                      << BelowFreezingMessage << none;

    // Inputs outside physical sense name the input to mend.
    const struct {
        const char *name;
        Conditions conditions;
        const std::string &error;
        EvaporationInput refused;
    } refusals[] = {
        {"charge far above water's critical point", {WorkedFlowGph, WorkedCfm, 20, 1e25, 25, 50, 50},
         ChargeTooHotMessage, EvaporationInput::ChargeTemperature},
        {"charge near the largest double", {WorkedFlowGph, WorkedCfm, 20, 1.7e308, 25, 50, 50},
         ChargeTooHotMessage, EvaporationInput::ChargeTemperature},
        {"charge below absolute zero", {WorkedFlowGph, WorkedCfm, 20, -300, 25, 50, 50},
         ChargeBelowAbsoluteZeroMessage, EvaporationInput::ChargeTemperature},
        {"ambient below absolute zero", {WorkedFlowGph, WorkedCfm, 20, 60, -300, 100, 50},
         AmbientBelowAbsoluteZeroMessage, EvaporationInput::AmbientTemperature},
        {"saturated air at 100 C is all vapour", {WorkedFlowGph, WorkedCfm, 20, 60, 100, 100, 50},
         AmbientTooHumidMessage, EvaporationInput::AmbientTemperature},
        {"104 C at 90 %", {WorkedFlowGph, WorkedCfm, 20, 60, 104, 90, 50}, AmbientTooHumidMessage,
         EvaporationInput::AmbientTemperature},
        {"120 C at 70 %", {WorkedFlowGph, WorkedCfm, 20, 60, 120, 70, 50}, AmbientTooHumidMessage,
         EvaporationInput::AmbientTemperature},
        {"humidity above 100 %", {WorkedFlowGph, WorkedCfm, 20, 60, 25, 100.5, 50}, HumidityOutOfRangeMessage,
         EvaporationInput::Humidity},
        {"methanol below 0 %", {WorkedFlowGph, WorkedCfm, 20, 60, 25, 50, -1}, MethanolOutOfRangeMessage,
         EvaporationInput::Methanol},
        {"boost below a vacuum", {WorkedFlowGph, WorkedCfm, -15, 60, 25, 50, 50}, BoostBelowVacuumMessage,
         EvaporationInput::Boost},
        {"air flow below zero", {WorkedFlowGph, -460, 20, 60, 25, 50, 50}, NoAirFlowMessage,
         EvaporationInput::AirFlow},
        {"flow not a number", {std::nan(""), WorkedCfm, 20, 60, 25, 50, 50}, "the flow is not a finite number",
         EvaporationInput::Flow},
        {"infinite charge temperature", {WorkedFlowGph, WorkedCfm, 20, HUGE_VAL, 25, 50, 50},
         "the charge temperature is not a finite number", EvaporationInput::ChargeTemperature},
    };
    // std::optional wraps the input so it compares directly with the optional RefusedInput of the
    // result.
    for (const auto &row : refusals)
        QTest::newRow(row.name) << row.conditions << row.error << std::optional(row.refused);
}

void TestEvaporation::noCheck()
{
    QFETCH(Conditions, conditions);
    const EvaporationResult result = CheckEvaporation(InputsOf(conditions));
    // A refused row must give no check, and the test also checks the message text and which input
    // is blamed.
    QVERIFY(!result.Check);
    QTEST(result.Error, "error");
    QTEST(result.RefusedInput, "refused");
}

// A hair below the limit the mix evaporates fully; a hair above, water is
// left over or the charge would freeze.
void TestEvaporation::limitIsTheEdge_data()
{
    // freezesBeyond marks the row where going past the limit gives the freezing refusal instead of
    // a saturated check.
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<bool>("freezesBeyond");
    QTest::newRow("worked example") << Worked << false;
    QTest::newRow("pure water") << Conditions{WorkedFlowGph, WorkedCfm, 20, 60, 25, 50, 0} << false;
    QTest::newRow("dry ambient") << Conditions{WorkedFlowGph, WorkedCfm, 20, 60, 25, 0, 50} << false;
    QTest::newRow("charge above 100 C") << Conditions{WorkedFlowGph, WorkedCfm, 20, 150, 25, 50, 0} << false;
    QTest::newRow("cold charge, mostly methanol") << Conditions{2, WorkedCfm, 20, 10, 5, 0, 98} << true;
    QTest::newRow("so much air that the limit lies above 1,000 gph")
        << Conditions{3000, 5e5, 20, 60, 25, 50, 50} << false;
}

void TestEvaporation::limitIsTheEdge()
{
    QFETCH(Conditions, conditions);
    QFETCH(bool, freezesBeyond);
    const std::optional<double> limit = CheckOf(InputsOf(conditions)).FullEvaporationLimitGph;
    // Each row must have a positive limit, or the probes on either side of it would test nothing.
    QVERIFY(limit && *limit > 0);

    // A relative step of 1e-4 moves the worked limit of 3.50 gph by about 0.00035 gph on each
    // side.
    conditions.FlowGph = *limit * (1 - 1e-4);
    const Evaporation below = CheckOf(InputsOf(conditions));
    QVERIFY(!below.Saturated);
    // QCOMPARE on doubles allows a tiny relative error here, unlike the exact comparison in
    // fullEvaporationIsExactlyAll.
    QCOMPARE(below.EvaporatedPercent, 100.0);

    conditions.FlowGph = *limit * (1 + 1e-4);
    const EvaporationResult beyond = CheckEvaporation(InputsOf(conditions));
    // For the cold, mostly methanol mix, more flow would cool the charge below freezing, so the
    // check is refused rather than saturated.
    if (freezesBeyond) {
        QCOMPARE(beyond.Error, BelowFreezingMessage);
    } else {
        QVERIFY(beyond.Check);
        // Just past the limit the check must still succeed, but with water left over.
        QVERIFY(beyond.Check->Saturated);
    }
}

// Each input on its own, as a form asks beside the box that holds it: the
// edges of physical sense are inside.
void TestEvaporation::inputProblems_data()
{
    QTest::addColumn<InputQuestion>("ask");
    QTest::addColumn<std::optional<std::string>>("problem");

    const std::optional<std::string> none;
    const struct {
        const char *name;
        InputQuestion ask;
        std::optional<std::string> problem;
    } rows[] = {
        {"charge at water's critical point", [] { return ChargeTemperatureProblem(373.946); }, none},
        {"charge just above it", [] { return ChargeTemperatureProblem(374); }, ChargeTooHotMessage},
        {"charge at absolute zero, which freezes but exists", [] { return ChargeTemperatureProblem(-273.15); },
         none},
        {"ambient at absolute zero", [] { return AmbientProblem(-273.15, 100); }, none},
        {"ambient just below absolute zero", [] { return AmbientProblem(-273.16, 0); },
         AmbientBelowAbsoluteZeroMessage},
        {"saturated air at 99 C", [] { return AmbientProblem(99, 100); }, none},
        {"dry air at 100 C", [] { return AmbientProblem(100, 0); }, none},
        {"saturated air at 100 C", [] { return AmbientProblem(100, 100); }, AmbientTooHumidMessage},
        {"a humidity out of range leaves the ambient to its own check",
         [] { return AmbientProblem(120, 101); }, none},
        {"humidity 0 %", [] { return HumidityProblem(0); }, none},
        {"humidity 100 %", [] { return HumidityProblem(100); }, none},
        {"humidity below 0 %", [] { return HumidityProblem(-0.5); }, HumidityOutOfRangeMessage},
        {"methanol 0 %", [] { return MethanolProblem(0); }, none},
        {"methanol 100 %", [] { return MethanolProblem(100); }, none},
        {"methanol above 100 %", [] { return MethanolProblem(100.5); }, MethanolOutOfRangeMessage},
        {"boost down to nearly a vacuum", [] { return BoostProblem(-14.69); }, none},
        {"boost of a perfect vacuum", [] { return BoostProblem(-14.7); }, BoostBelowVacuumMessage},
        {"no air flow", [] { return AirFlowProblem(0); }, NoAirFlowMessage},
        {"a flow of 0 is no flow, not a refusal", [] { return FlowProblem(0); }, none},
        {"humidity not a number", [] { return HumidityProblem(std::nan("")); },
         std::string("the humidity is not a finite number")},
    };
    // The questions are stored as closures, so each one is asked only when its row runs.
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.ask << row.problem;
}

void TestEvaporation::inputProblems()
{
    QFETCH(InputQuestion, ask);
    // QTEST compares the optional answers, so an empty answer matches only an empty expectation.
    QTEST(ask(), "problem");
}

// The searches stop at any magnitude: halving an interval of doubles so
// large that no double lies within the tolerance, or so wide that the sum
// of its ends overflows.
void TestEvaporation::bisectionEndsAtAnyMagnitude_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("edge");
    QTest::addColumn<double>("absoluteTolerance");

    // At 1e25 neighbouring doubles lie far more than 1e-6 apart, so the bracket can never narrow
    // to the absolute tolerance.
    QTest::newRow("1e25 to a millionth of a kelvin") << 0.0 << 1e25 << 3e24 << 1e-6;
    // DBL_MAX plus 1e307 overflows to infinity, so a midpoint taken from the plain sum of the ends
    // would not be finite.
    QTest::newRow("near the largest double") << 1e307 << DBL_MAX << 1.5e308 << 1e-6;
    // A small, ordinary range alongside the extremes: the worked example's charge temperature,
    // found from 0 to 60 C.
    QTest::newRow("worked example's charge") << 0.0 << 60.0 << 36.9256 << 1e-6;
}

void TestEvaporation::bisectionEndsAtAnyMagnitude()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, edge);
    QFETCH(double, absoluteTolerance);
    int asked = 0;
    // The predicate is true up to edge and false above it, so the edge must stay between the
    // bracket's ends.
    const Bracket found = Bisect({low, high}, absoluteTolerance, 0, [&](double value) {
        ++asked;
        return value <= edge;
    });
    // Counting the calls shows the search stays within MaxBisections whatever the range.
    QVERIFY(asked <= MaxBisections);
    QVERIFY(std::isfinite(found.Middle()));
    QVERIFY(found.Low <= edge && edge <= found.High);
    // The width must reach the absolute tolerance or, where doubles are too sparse for that, 1e-15
    // of the edge, which is 3e9 for an edge of 3e24.
    QVERIFY(found.High - found.Low <= std::max(absoluteTolerance, 1e-15 * edge));
}

void TestEvaporation::saturationPressure_data()
{
    QTest::addColumn<double>("celsius");
    QTest::addColumn<QString>("kpa");
    QTest::newRow("25 C") << 25.0 << "3.158";
    QTest::newRow("60 C") << 60.0 << "19.870";
    QTest::newRow("100 C, the low range's top") << 100.0 << "101.336";
    // The rows on either side of 100 C differ by about 0.56 kPa, so they pin which range serves
    // each temperature.
    QTest::newRow("just above 100 C, the high range") << 100.0001 << "101.893";
    QTest::newRow("150 C") << 150.0 << "472.551";
    QTest::newRow("-200 C, next to nothing") << -200.0 << "0.000";
    // The test expects 0.000 kPa here as well, not a value from the low range's formula.
    QTest::newRow("beyond the low range's pole, nothing") << -250.0 << "0.000";
}

void TestEvaporation::saturationPressure()
{
    QFETCH(double, celsius);
    // The pressure is printed with three decimals of kPa, so any value that rounds below 0.0005
    // kPa shows as 0.000.
    QTEST(QString::number(WaterSaturationKpa(celsius), 'f', 3), "kpa");
}

// QTEST_APPLESS_MAIN runs without an application object, since these tests only calculate and
// compare strings.
QTEST_APPLESS_MAIN(TestEvaporation)
#include "tst_evaporation.moc"
