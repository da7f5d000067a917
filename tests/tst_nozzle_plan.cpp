#include "plan/nozzle_plan.h"
#include "plan/units.h"

#include <QtTest>

#include <cfloat>
#include <cmath>

using Ratings = QList<double>;

namespace {

// A pick's sizes, or an empty list when there is no such pick.
Ratings RatingsOf(const std::optional<NozzlePick> &pick)
{
    return pick ? Ratings(pick->RatingsGph.begin(), pick->RatingsGph.end()) : Ratings();
}

std::vector<double> ToVector(const Ratings &ratings)
{
    return {ratings.begin(), ratings.end()};
}

// The calculator's flow figure for 6500 rpm, 20 psi, 2.0 l is a single.
constexpr double WorkedFlowGph = double(3.72f);

NozzlePlanInputs WorkedExample()
{
    NozzlePlanInputs inputs;
    inputs.FlowNeededGph = WorkedFlowGph;
    inputs.BoostPsi = 20;
    inputs.PumpPsi = 200;
    inputs.Cfm = 460;
    return inputs;
}

NozzlePlan PlanOf(const NozzlePlanInputs &inputs)
{
    const NozzlePlanResult result = MakeNozzlePlan(inputs);
    if (!result.Plan)
        qFatal("no plan: %s", result.Error.c_str());
    return *result.Plan;
}

} // namespace

Q_DECLARE_METATYPE(std::string)

class TestNozzlePlan : public QObject {
    Q_OBJECT
private slots:
    void workedExample();
    void picks_data();
    void picks();
    void noPlan_data();
    void noPlan();
    void fuelShareNeedsAirFlowAndAfr_data();
    void fuelShareNeedsAirFlowAndAfr();
    void tankMinutes_data();
    void tankMinutes();
    void flowAtDifferential_data();
    void flowAtDifferential();
    void pumpPsiForFlow_data();
    void pumpPsiForFlow();
    void ratingFromMlPerMin_data();
    void ratingFromMlPerMin();
    void units();
};

void TestNozzlePlan::workedExample()
{
    const NozzlePlan plan = PlanOf(WorkedExample());
    QCOMPARE(plan.DifferentialPsi, 180.0);
    QCOMPARE(plan.FlowFactor, std::sqrt(1.8));
    QCOMPARE(QString::number(plan.FlowFactor, 'f', 4), "1.3416");
    QCOMPARE(QString::number(plan.RatingNeededGph, 'f', 4), "2.7727");

    QCOMPARE(RatingsOf(plan.OneNozzle.Below), Ratings({2.5}));
    QCOMPARE(QString::number(plan.OneNozzle.Below->FlowGph, 'f', 4), "3.3541");
    QCOMPARE(QString::number(plan.OneNozzle.Below->Percent, 'f', 2), "90.16");
    QCOMPARE(RatingsOf(plan.OneNozzle.AtOrAbove), Ratings({3.0}));
    QCOMPARE(QString::number(plan.OneNozzle.AtOrAbove->FlowGph, 'f', 4), "4.0249");
    QCOMPARE(QString::number(plan.OneNozzle.AtOrAbove->Percent, 'f', 1), "108.2");

    QCOMPARE(RatingsOf(plan.TwoNozzles.Below), Ratings({1.25, 1.5}));
    QCOMPARE(plan.TwoNozzles.Below->FlowGph, 2.75 * std::sqrt(1.8));
    QCOMPARE(plan.TwoNozzles.Below->Percent, 100 * 2.75 * std::sqrt(1.8) / WorkedFlowGph);
    QCOMPARE(RatingsOf(plan.TwoNozzles.AtOrAbove), Ratings({1.5, 1.5}));
    QCOMPARE(plan.TwoNozzles.AtOrAbove->FlowGph, 3.0 * std::sqrt(1.8));

    QVERIFY(plan.Fuel);
    QCOMPARE(plan.Fuel->Afr, 11.5);
    QCOMPARE(plan.Fuel->FuelGph, 30.6);
    QCOMPARE(QString::number(plan.Fuel->Percent, 'f', 3), "12.157");
    QVERIFY(!plan.TankMinutes);
}

void TestNozzlePlan::picks_data()
{
    QTest::addColumn<double>("flowNeeded");
    QTest::addColumn<double>("lineLoss");
    QTest::addColumn<Ratings>("sizes");
    QTest::addColumn<Ratings>("oneBelow");
    QTest::addColumn<Ratings>("oneAtOrAbove");
    QTest::addColumn<Ratings>("twoBelow");
    QTest::addColumn<Ratings>("twoAtOrAbove");

    const Ratings defaults(DefaultNozzleRatingsGph().begin(), DefaultNozzleRatingsGph().end());
    const double labelled = RatingFromMlPerMin(220, 100);
    // With a 200 psi pump and 20 psi of boost, a line loss of 80 psi leaves
    // 100 psi across the nozzle, where flow equals rating.
    const struct {
        const char *name;
        double flowNeeded, lineLoss;
        Ratings sizes, oneBelow, oneAtOrAbove, twoBelow, twoAtOrAbove;
    } rows[] = {
        {"worked example, default sizes", WorkedFlowGph, 0, defaults, {2.5}, {3.0}, {1.25, 1.5}, {1.5, 1.5}},
        {"line loss lowers the flow of every size", WorkedFlowGph, 80, defaults, {3.5}, {4.0}, {1.5, 2.0}, {1.25, 2.5}},
        {"only smaller sizes: nothing reaches the flow", WorkedFlowGph, 0, {0.5, 1.0}, {1.0}, {}, {1.0, 1.0}, {}},
        {"only larger sizes: nothing falls short", WorkedFlowGph, 0, {6.0, 5.0}, {}, {5.0}, {}, {5.0, 5.0}},
        {"a size that flows exactly the flow needed is at or above", 2.0, 80, {1.0, 2.0}, {1.0}, {2.0}, {}, {1.0, 1.0}},
        {"equal totals: the closest sizes win", 2.5, 80, {0.5, 1.0, 1.5, 2.0}, {2.0}, {}, {1.0, 1.0}, {1.0, 1.5}},
        // 0.1 + 0.7 rounds to just under 0.8 = 0.4 + 0.4.
        {"totals equal but for rounding, at or above", 0.75, 80, {0.1, 0.4, 0.7}, {0.7}, {}, {0.1, 0.4}, {0.4, 0.4}},
        // 0.1 + 0.2 rounds to just over 0.3 = 0.15 + 0.15.
        {"totals equal but for rounding, below", 0.32, 80, {0.1, 0.15, 0.2}, {0.2}, {}, {0.15, 0.15}, {0.15, 0.2}},
        {"repeated and non-positive sizes are ignored",
         WorkedFlowGph, 0, {3.0, -1.0, 0.0, 3.0, 2.5}, {2.5}, {3.0}, {}, {2.5, 2.5}},
        {"no sizes at all", WorkedFlowGph, 0, {}, {}, {}, {}, {}},
        {"a size entered in mL/min", WorkedFlowGph, 80, {2.5, labelled}, {labelled}, {}, {}, {2.5, 2.5}},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.flowNeeded << r.lineLoss << r.sizes << r.oneBelow << r.oneAtOrAbove << r.twoBelow
                              << r.twoAtOrAbove;
}

void TestNozzlePlan::picks()
{
    QFETCH(double, flowNeeded);
    QFETCH(double, lineLoss);
    QFETCH(Ratings, sizes);

    NozzlePlanInputs inputs = WorkedExample();
    inputs.FlowNeededGph = flowNeeded;
    inputs.LineLossPsi = lineLoss;
    inputs.NozzleRatingsGph = ToVector(sizes);
    const NozzlePlan plan = PlanOf(inputs);

    QTEST(RatingsOf(plan.OneNozzle.Below), "oneBelow");
    QTEST(RatingsOf(plan.OneNozzle.AtOrAbove), "oneAtOrAbove");
    QTEST(RatingsOf(plan.TwoNozzles.Below), "twoBelow");
    QTEST(RatingsOf(plan.TwoNozzles.AtOrAbove), "twoAtOrAbove");

    for (const NozzlePicks *picks : {&plan.OneNozzle, &plan.TwoNozzles}) {
        if (picks->Below)
            QVERIFY(picks->Below->FlowGph < flowNeeded);
        if (picks->AtOrAbove)
            QVERIFY(picks->AtOrAbove->FlowGph >= flowNeeded);
    }
}

void TestNozzlePlan::noPlan_data()
{
    QTest::addColumn<double>("flowNeeded");
    QTest::addColumn<double>("pump");
    QTest::addColumn<double>("lineLoss");
    QTest::addColumn<std::string>("error");

    QTest::newRow("pump pressure equals boost") << WorkedFlowGph << 20.0 << 0.0 << CannotSprayAgainstBoostMessage;
    QTest::newRow("pump pressure below boost") << WorkedFlowGph << 10.0 << 0.0 << CannotSprayAgainstBoostMessage;
    QTest::newRow("line loss takes the rest") << WorkedFlowGph << 200.0 << 180.0 << CannotSprayAgainstBoostMessage;
    QTest::newRow("no flow needed") << 0.0 << 200.0 << 0.0 << NoFlowToPlanMessage;
    QTest::newRow("negative flow") << -1.0 << 200.0 << 0.0 << NoFlowToPlanMessage;
    QTest::newRow("flow that is not a number") << std::nan("") << 200.0 << 0.0 << NoFlowToPlanMessage;
    QTest::newRow("flow needed beyond any double") << HUGE_VAL << 200.0 << 0.0 << PlanTooLargeMessage;
    QTest::newRow("pressure across beyond any double") << WorkedFlowGph << DBL_MAX << -DBL_MAX << PlanTooLargeMessage;
}

void TestNozzlePlan::noPlan()
{
    QFETCH(double, flowNeeded);
    QFETCH(double, pump);
    QFETCH(double, lineLoss);

    NozzlePlanInputs inputs = WorkedExample();
    inputs.FlowNeededGph = flowNeeded;
    inputs.PumpPsi = pump;
    inputs.LineLossPsi = lineLoss;
    const NozzlePlanResult result = MakeNozzlePlan(inputs);
    QVERIFY(!result.Plan);
    QTEST(result.Error, "error");
}

void TestNozzlePlan::fuelShareNeedsAirFlowAndAfr_data()
{
    QTest::addColumn<double>("cfm");
    QTest::addColumn<double>("afr");
    QTest::addColumn<bool>("shown");
    QTest::newRow("air flow and AFR") << 460.0 << 11.5 << true;
    QTest::newRow("no air flow") << 0.0 << 11.5 << false;
    QTest::newRow("zero AFR") << 460.0 << 0.0 << false;
    QTest::newRow("negative AFR") << 460.0 << -11.5 << false;
}

void TestNozzlePlan::fuelShareNeedsAirFlowAndAfr()
{
    QFETCH(double, cfm);
    QFETCH(double, afr);
    NozzlePlanInputs inputs = WorkedExample();
    inputs.Cfm = cfm;
    inputs.Afr = afr;
    QTEST(PlanOf(inputs).Fuel.has_value(), "shown");
}

void TestNozzlePlan::tankMinutes_data()
{
    QTest::addColumn<Ratings>("sizes");
    QTest::addColumn<std::optional<double>>("tankGallons");
    QTest::addColumn<std::optional<double>>("minutes");

    const double flowFactor = std::sqrt(1.8);
    QTest::newRow("the one-nozzle pick") << Ratings{2.5, 3.0} << std::optional(5.0)
                                         << std::optional(5 / (3 * flowFactor) * 60);
    QTest::newRow("the two-nozzle pick when no one size reaches")
        << Ratings{2.0} << std::optional(5.0) << std::optional(5 / (4 * flowFactor) * 60);
    QTest::newRow("no pick reaches the flow") << Ratings{0.5} << std::optional(5.0) << std::optional<double>();
    QTest::newRow("no tank") << Ratings{3.0} << std::optional<double>() << std::optional<double>();
}

void TestNozzlePlan::tankMinutes()
{
    QFETCH(Ratings, sizes);
    QFETCH(std::optional<double>, tankGallons);
    QFETCH(std::optional<double>, minutes);

    NozzlePlanInputs inputs = WorkedExample();
    inputs.NozzleRatingsGph = ToVector(sizes);
    inputs.TankGallons = tankGallons;
    const std::optional<double> actual = PlanOf(inputs).TankMinutes;
    QCOMPARE(actual.has_value(), minutes.has_value());
    if (minutes)
        QCOMPARE(*actual, *minutes);
}

void TestNozzlePlan::flowAtDifferential_data()
{
    QTest::addColumn<double>("rating");
    QTest::addColumn<double>("differential");
    QTest::addColumn<QString>("flow");
    QTest::newRow("1.00 gph at 140 psi") << 1.0 << 140.0 << "1.18";
    QTest::newRow("1.30 gph at 140 psi") << 1.3 << 140.0 << "1.54";
    QTest::newRow("rating at 100 psi") << 2.5 << 100.0 << "2.50";
    QTest::newRow("four times the pressure, twice the flow") << 2.5 << 400.0 << "5.00";
    QTest::newRow("nothing across the nozzle") << 2.5 << 0.0 << "0.00";
    QTest::newRow("boost above pump pressure") << 2.5 << -30.0 << "0.00";
}

void TestNozzlePlan::flowAtDifferential()
{
    QFETCH(double, rating);
    QFETCH(double, differential);
    QTEST(QString::number(FlowAtDifferential(rating, differential), 'f', 2), "flow");
}

void TestNozzlePlan::pumpPsiForFlow_data()
{
    QTest::addColumn<double>("rating");
    QTest::addColumn<double>("flow");
    QTest::addColumn<double>("boost");
    QTest::addColumn<double>("lineLoss");
    QTest::addColumn<QString>("pump");
    QTest::newRow("3 gph delivering 3.72 gph against 20 psi") << 3.0 << 3.72 << 20.0 << 0.0 << "173.76";
    QTest::newRow("and through 15 psi of line loss") << 3.0 << 3.72 << 20.0 << 15.0 << "188.76";
    QTest::newRow("its own rating needs 100 psi across it") << 2.5 << 2.5 << 0.0 << 0.0 << "100.00";
    QTest::newRow("no flow needs only the boost and loss") << 2.5 << 0.0 << 20.0 << 5.0 << "25.00";
    QTest::newRow("in vacuum") << 1.0 << 0.5 << -5.0 << 0.0 << "20.00";
    QTest::newRow("no nozzle") << 0.0 << 3.72 << 20.0 << 0.0 << "none";
    QTest::newRow("a negative flow") << 3.0 << -1.0 << 20.0 << 0.0 << "none";
}

void TestNozzlePlan::pumpPsiForFlow()
{
    QFETCH(double, rating);
    QFETCH(double, flow);
    QFETCH(double, boost);
    QFETCH(double, lineLoss);
    const auto pump = PumpPsiForFlow(rating, flow, boost, lineLoss);
    QTEST(pump ? QString::number(*pump, 'f', 2) : QStringLiteral("none"), "pump");
}

void TestNozzlePlan::ratingFromMlPerMin_data()
{
    QTest::addColumn<double>("mlPerMin");
    QTest::addColumn<double>("testPsi");
    QTest::addColumn<double>("rating");
    // 1 gph is 3785.411784 mL per 60 minutes.
    QTest::newRow("1 gph tested at 100 psi") << 63.0901964 << 100.0 << 1.0;
    QTest::newRow("tested at 400 psi it flows twice its rating") << 2 * 63.0901964 << 400.0 << 1.0;
    QTest::newRow("tested at 25 psi it flows half its rating") << 63.0901964 / 2 << 25.0 << 1.0;
    QTest::newRow("a 7 bar label") << 500.0 << 7 / BarPerPsi << 500 / 63.0901964 * std::sqrt(100 / (7 / BarPerPsi));
}

void TestNozzlePlan::ratingFromMlPerMin()
{
    QFETCH(double, mlPerMin);
    QFETCH(double, testPsi);
    QTEST(RatingFromMlPerMin(mlPerMin, testPsi), "rating");
}

void TestNozzlePlan::units()
{
    QCOMPARE(FlowFromGph(1, FlowUnit::Gph), 1.0);
    QCOMPARE(FlowFromGph(1, FlowUnit::LitresPerHour), 3.785411784);
    QCOMPARE(FlowFromGph(1, FlowUnit::MlPerMin), 63.0901964);
    QCOMPARE(PressureFromPsi(100, PressureUnit::Bar), 6.89476);
    QCOMPARE(PressureFromPsi(20, PressureUnit::Psi), 20.0);
    QCOMPARE(TemperatureFromCelsius(100, TemperatureUnit::Fahrenheit), 212.0);
    QCOMPARE(TemperatureFromCelsius(-40, TemperatureUnit::Fahrenheit), -40.0);
    QCOMPARE(TemperatureFromCelsius(25, TemperatureUnit::Celsius), 25.0);

    for (const FlowUnit unit : {FlowUnit::Gph, FlowUnit::LitresPerHour, FlowUnit::MlPerMin})
        QCOMPARE(FlowToGph(FlowFromGph(3.72, unit), unit), 3.72);
    for (const PressureUnit unit : {PressureUnit::Psi, PressureUnit::Bar})
        QCOMPARE(PressureToPsi(PressureFromPsi(20, unit), unit), 20.0);
    for (const TemperatureUnit unit : {TemperatureUnit::Celsius, TemperatureUnit::Fahrenheit})
        QCOMPARE(TemperatureToCelsius(TemperatureFromCelsius(60, unit), unit), 60.0);
}

QTEST_APPLESS_MAIN(TestNozzlePlan)
#include "tst_nozzle_plan.moc"
