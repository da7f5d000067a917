/*
 * Checks the nozzle planner's arithmetic without any window: MakeNozzlePlan's one- and two-nozzle
 * picks on either side of the flow needed, the error it gives in place of a plan, the fuel share
 * and its band, tank minutes, the pick to buy, and the conversion helpers. Most tests start from
 * WorkedExample's inputs and change only what their data row varies. PlanOf stops the whole run
 * when a plan that must exist is refused, while noPlan calls MakeNozzlePlan directly to read the
 * error. The two-nozzle picks are also compared, on thousands of generated size lists, with
 * TwoNozzlesByEveryPair, a plain search over every pair that serves as the reference for the tie
 * rules.
 */
#include "plan/nozzle_plan.h"
#include "plan/units.h"

#include <QtTest>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>

using Ratings = QList<double>;

namespace {

// A pick's sizes, or an empty list when there is no such pick.
Ratings RatingsOf(const std::optional<NozzlePick> &pick)
{
    // An empty list stands for "no pick", so a row's expected {} compares equal to a missing pick,
    // and QCOMPARE can print both sides on a failure.
    return pick ? Ratings(pick->RatingsGph.begin(), pick->RatingsGph.end()) : Ratings();
}

// The data rows hold QList columns, while NozzlePlanInputs and PickToBuy take std::vector, so
// sizes are copied across here.
std::vector<double> ToVector(const Ratings &ratings)
{
    return {ratings.begin(), ratings.end()};
}

// The calculator's flow figure for 6500 rpm, 20 psi, 2.0 l is a single.
constexpr double WorkedFlowGph = double(3.72f);

// Fields not set here keep NozzlePlanInputs' defaults. workedExample shows what those give: an AFR
// of 11.5, no tank, no line loss and the default size list.
NozzlePlanInputs WorkedExample()
{
    NozzlePlanInputs inputs;
    inputs.FlowNeededGph = WorkedFlowGph;
    inputs.BoostPsi = 20;
    inputs.PumpPsi = 200;
    inputs.Cfm = 460;
    return inputs;
}

// The two-nozzle picks found by looking at every pair, as the tie rules say
// them: the best total; among totals agreeing to a relative 1e-9, the two
// sizes closest to each other, the first such by smaller and then larger size.
struct EveryPairPicks {
    // Empty when no pair flows less than the need; AtOrAbove is empty when no pair reaches it.
    Ratings Below;
    Ratings AtOrAbove;
};

// The sizes are taken by value because the function filters, sorts and de-duplicates its own copy
// before building pairs. Each pair is kept as smaller then larger, and pairs are listed in sorted
// order, so the first pair found with the least spread is also the one with the smallest sizes.
EveryPairPicks TwoNozzlesByEveryPair(std::vector<double> sizes, double flowFactor, double flowNeeded)
{
    // Written as !(size > 0) so that zero, negative sizes and NaN are all dropped.
    std::erase_if(sizes, [](double size) { return !(size > 0); });
    std::sort(sizes.begin(), sizes.end());
    // std::unique only removes adjacent repeats, so it must come after the sort; a size listed
    // twice would otherwise make each of its pairs appear twice.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    struct Pair {
        double Smaller, Larger;
    };
    std::vector<Pair> pairs;
    // j starts at i so a size can be paired with itself: two nozzles of one size. Three sizes give
    // six pairs.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        for (std::size_t j = i; j < sizes.size(); ++j)
            pairs.push_back({sizes[i], sizes[j]});

    // Relative tolerance: two totals within 1e-9 of the larger one count as equal, which joins 0.1
    // + 0.7 and 0.4 + 0.4 although they differ in the last bits.
    const auto sameTotal = [](double a, double b) {
        return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b));
    };
    // With reaching true this finds the smallest total whose flow reaches the need; with false,
    // the largest total whose flow falls short.
    const auto pick = [&](bool reaching) -> Ratings {
        const auto qualifies = [&](const Pair &pair) {
            // The side is decided by the flow, the total times the flow factor, while the best is
            // ranked by the raw total; the factor is the same for every pair, so both orders
            // agree.
            return ((pair.Smaller + pair.Larger) * flowFactor >= flowNeeded) == reaching;
        };
        // First pass: the best total on this side, taken exactly, before any tolerance is applied.
        std::optional<double> best;
        for (const Pair &pair : pairs) {
            const double total = pair.Smaller + pair.Larger;
            if (qualifies(pair) && (!best || (reaching ? total < *best : total > *best)))
                best = total;
        }
        // Second pass: among pairs on this side whose total matches the best to 1e-9, the one with
        // the least spread. The strict < keeps the earliest of equal spreads. qualifies is checked
        // again so a pair that equals the best only within tolerance, but lies on the other side
        // of the flow, stays on its own side.
        std::optional<Pair> chosen;
        for (const Pair &pair : pairs)
            if (best && qualifies(pair) && sameTotal(pair.Smaller + pair.Larger, *best)
                && (!chosen || pair.Larger - pair.Smaller < chosen->Larger - chosen->Smaller))
                chosen = pair;
        // No qualifying pair leaves best empty, and so chosen too: an empty list.
        return chosen ? Ratings{chosen->Smaller, chosen->Larger} : Ratings();
    };
    // Below first, then AtOrAbove, in the order of EveryPairPicks' fields.
    return {pick(false), pick(true)};
}

// Sizes as lists really hold them, and lists that make ties: steps of a
// twentieth and a tenth (whose sums round apart), odd sizes, repeats, zero and
// negative sizes.
std::vector<double> GeneratedSizes(std::mt19937 &random)
{
    // Counts from 0 to 40, so some lists are empty.
    std::uniform_int_distribution<int> count(0, 40);
    // Kinds 0–3 (four in ten) are steps of 1/20, 4–6 steps of 0.1, 7–8 odd sizes, and 9 a repeat
    // of the first size.
    std::uniform_int_distribution<int> kind(0, 9);
    // Steps from −2 to 80 give sizes from −0.1 to 4.0 by twentieths and −0.2 to 8.0 by tenths,
    // zero and negatives included.
    std::uniform_int_distribution<int> step(-2, 80);
    std::uniform_real_distribution<double> odd(0.01, 5.0);
    std::vector<double> sizes;
    for (int n = count(random); n > 0; --n) {
        // Dividing by 20 and multiplying by 0.1 round differently, so sizes that look equal in
        // both kinds can differ in the last bit, which is what makes near ties.
        const int k = kind(random);
        if (k < 4)
            sizes.push_back(step(random) / 20.0);
        else if (k < 7)
            sizes.push_back(step(random) * 0.1);
        else if (k < 9)
            sizes.push_back(odd(random));
        else if (!sizes.empty())
            sizes.push_back(sizes.front());
    }
    // A repeat drawn while the list is still empty adds nothing, so a list can be shorter than the
    // count drawn.
    return sizes;
}

// Used only where a plan must exist: qFatal ends the whole run and prints the planner's error,
// rather than letting the test read an empty optional.
NozzlePlan PlanOf(const NozzlePlanInputs &inputs)
{
    const NozzlePlanResult result = MakeNozzlePlan(inputs);
    if (!result.Plan)
        qFatal("no plan: %s", result.Error.c_str());
    return *result.Plan;
}

} // namespace

// QTest columns need a registered metatype; the noPlan rows hold std::string errors and the band
// rows FuelShareBand values.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(FuelShareBand)

class TestNozzlePlan : public QObject {
    Q_OBJECT
private slots:
    void workedExample();
    void picks_data();
    void picks();
    void twoNozzlePicksAgreeWithEveryPair();
    void noPlan_data();
    void noPlan();
    void fuelShareNeedsAirFlowAndAfr_data();
    void fuelShareNeedsAirFlowAndAfr();
    void fuelShareBand_data();
    void fuelShareBand();
    void tankMinutes_data();
    void tankMinutes();
    void pickToBuy_data();
    void pickToBuy();
    void flowAtDifferential_data();
    void flowAtDifferential();
    void pumpPsiForFlow_data();
    void pumpPsiForFlow();
    void ratingFromMlPerMin_data();
    void ratingFromMlPerMin();
    void units();
};

// With no line loss, 200 psi of pump against 20 psi of boost leaves 180 psi across the nozzle, and
// each figure below follows from that.
void TestNozzlePlan::workedExample()
{
    const NozzlePlan plan = PlanOf(WorkedExample());
    QCOMPARE(plan.DifferentialPsi, 180.0);
    // √(180 / 100): a nozzle flows its rating times this at 180 psi.
    QCOMPARE(plan.FlowFactor, 1.3416407864998738);
    QCOMPARE(QString::number(plan.FlowFactor, 'f', 4), "1.3416");
    // 3.72 / 1.34164 = 2.7727 gph: the rating that would flow exactly the need at 180 psi.
    QCOMPARE(QString::number(plan.RatingNeededGph, 'f', 4), "2.7727");

    // 2.5 × 1.34164 = 3.3541 gph, 90.16 % of 3.72: short of the need. 3.0 × 1.34164 = 4.0249 gph,
    // 108.2 %: the one-nozzle pick that reaches it.
    QCOMPARE(RatingsOf(plan.OneNozzle.Below), Ratings({2.5}));
    QCOMPARE(QString::number(plan.OneNozzle.Below->FlowGph, 'f', 4), "3.3541");
    QCOMPARE(QString::number(plan.OneNozzle.Below->Percent, 'f', 2), "90.16");
    QCOMPARE(RatingsOf(plan.OneNozzle.AtOrAbove), Ratings({3.0}));
    QCOMPARE(QString::number(plan.OneNozzle.AtOrAbove->FlowGph, 'f', 4), "4.0249");
    QCOMPARE(QString::number(plan.OneNozzle.AtOrAbove->Percent, 'f', 1), "108.2");

    QCOMPARE(RatingsOf(plan.TwoNozzles.Below), Ratings({1.25, 1.5}));
    // 2.75 gph at 1.34164 times its rating, against the single 3.72.
    QCOMPARE(plan.TwoNozzles.Below->FlowGph, 3.689512162874653);
    QCOMPARE(plan.TwoNozzles.Below->Percent, 99.1804337230888);
    // 1.5 + 1.5 = 3.0 is the smallest pair total reaching 2.7727; among pairs of that total the
    // tie rule prefers the two equal sizes.
    QCOMPARE(RatingsOf(plan.TwoNozzles.AtOrAbove), Ratings({1.5, 1.5}));
    QCOMPARE(plan.TwoNozzles.AtOrAbove->FlowGph, 4.024922359499621);

    // A fuel share needs both an air flow and an AFR; 460 CFM and the default AFR give both.
    QVERIFY(plan.Fuel);
    QCOMPARE(plan.Fuel->Afr, 11.5);
    QCOMPARE(plan.Fuel->FuelGph, 30.6);
    // 3.72 / 30.6 = 12.157 % of the fuel flow.
    QCOMPARE(QString::number(plan.Fuel->Percent, 'f', 3), "12.157");
    // No tank size was entered, so there are no minutes to count.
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
    // 220 mL/min measured at 100 psi: 220 / 63.0901964 ≈ 3.487 gph. With 100 psi across it, it
    // flows 3.487, short of 3.72, and only 2.5 + 2.5 = 5.0 reaches among pairs, since every pair
    // already exceeds the need.
    const double labelled = RatingFromMlPerMin(220, 100);
    // With a 200 psi pump and 20 psi of boost, a line loss of 80 psi leaves
    // 100 psi across the nozzle, where flow equals rating.
    const struct {
        const char *name;
        double flowNeeded, lineLoss;
        // In "equal totals", with 100 psi across and a need of 2.5: below, 0.5 + 1.5 and 1.0 + 1.0
        // both total 2.0 and 1.0 + 1.0 is closer; at or above, 0.5 + 2.0 and 1.0 + 1.5 both total
        // 2.5 and 1.0 + 1.5 is closer.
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
        {"three pairs of one total on each side: the closest sizes win",
         3.2, 80, {0.5, 1.0, 1.5, 2.0, 2.5}, {2.5}, {}, {1.5, 1.5}, {1.5, 2.0}},
        // 0.1 + 0.7 falls just short of 0.8; 0.4 + 0.4 reaches it.
        {"totals equal but for rounding on either side of the flow: each side keeps its own",
         0.8, 80, {0.1, 0.4, 0.7}, {0.7}, {}, {0.1, 0.7}, {0.4, 0.4}},
        {"no sizes at all", WorkedFlowGph, 0, {}, {}, {}, {}, {}},
        {"a size entered in mL/min", WorkedFlowGph, 80, {2.5, labelled}, {labelled}, {}, {}, {2.5, 2.5}},
    };
    // The row's name is the test row's name, so a failure names the case.
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.flowNeeded << r.lineLoss << r.sizes << r.oneBelow << r.oneAtOrAbove << r.twoBelow
                              << r.twoAtOrAbove;
}

void TestNozzlePlan::picks()
{
    QFETCH(double, flowNeeded);
    QFETCH(double, lineLoss);
    QFETCH(Ratings, sizes);

    // Starting from the worked example keeps the pump at 200 psi and the boost at 20 psi; only the
    // flow, the line loss and the sizes change.
    NozzlePlanInputs inputs = WorkedExample();
    inputs.FlowNeededGph = flowNeeded;
    inputs.LineLossPsi = lineLoss;
    inputs.NozzleRatingsGph = ToVector(sizes);
    const NozzlePlan plan = PlanOf(inputs);

    QTEST(RatingsOf(plan.OneNozzle.Below), "oneBelow");
    QTEST(RatingsOf(plan.OneNozzle.AtOrAbove), "oneAtOrAbove");
    QTEST(RatingsOf(plan.TwoNozzles.Below), "twoBelow");
    QTEST(RatingsOf(plan.TwoNozzles.AtOrAbove), "twoAtOrAbove");

    // Whatever sizes are picked, each pick's flow must lie on the side it is named for: strictly
    // below the need, or at or above it.
    for (const NozzlePicks *picks : {&plan.OneNozzle, &plan.TwoNozzles}) {
        if (picks->Below)
            QVERIFY(picks->Below->FlowGph < flowNeeded);
        if (picks->AtOrAbove)
            QVERIFY(picks->AtOrAbove->FlowGph >= flowNeeded);
    }
}

// The picks from MakeNozzlePlan must match the every-pair search exactly, ties included, on 4000
// generated lists.
void TestNozzlePlan::twoNozzlePicksAgreeWithEveryPair()
{
    // A fixed seed draws the same lists on every run, so a failing trial number can be run again.
    std::mt19937 random(20260412);
    // Line losses up to 170 psi leave 200 − 20 − 170 = 10 psi or more across the nozzle, so the
    // plan is not refused for pressure.
    std::uniform_real_distribution<double> lineLoss(0, 170);
    std::uniform_real_distribution<double> flow(0.05, 12);
    for (int trial = 0; trial < 4000; ++trial) {
        NozzlePlanInputs inputs = WorkedExample();
        inputs.NozzleRatingsGph = GeneratedSizes(random);
        // A quarter of the trials at 100 psi across, where flow equals rating
        // and a flow needed equal to a pair's total is exactly met.
        inputs.LineLossPsi = trial % 4 == 0 ? 80 : lineLoss(random);
        // On every eighth trial, all of them at 100 psi across, the need is the first plus the
        // last generated size: a pair total met exactly. That sum can be zero or negative.
        inputs.FlowNeededGph = trial % 8 == 0 && !inputs.NozzleRatingsGph.empty()
                                   ? inputs.NozzleRatingsGph.front() + inputs.NozzleRatingsGph.back()
                                   : flow(random);
        const NozzlePlanResult result = MakeNozzlePlan(inputs);
        // A trial whose need is not positive gets no plan and is skipped.
        if (!result.Plan)
            continue;
        const EveryPairPicks expected =
            TwoNozzlesByEveryPair(inputs.NozzleRatingsGph, result.Plan->FlowFactor, inputs.FlowNeededGph);
        // Names the trial in a failure message so that one trial can be traced.
        const QByteArray trialName = "trial " + QByteArray::number(trial);
        QVERIFY2(RatingsOf(result.Plan->TwoNozzles.Below) == expected.Below, trialName);
        QVERIFY2(RatingsOf(result.Plan->TwoNozzles.AtOrAbove) == expected.AtOrAbove, trialName);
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
    // 200 − 20 − 180 leaves nothing across the nozzle.
    QTest::newRow("line loss takes the rest") << WorkedFlowGph << 200.0 << 180.0 << CannotSprayAgainstBoostMessage;
    QTest::newRow("no flow needed") << 0.0 << 200.0 << 0.0 << NoFlowToPlanMessage;
    // With both a weak pump and no flow, the pump's message is the one given.
    QTest::newRow("a weak pump and no flow: the pump is named") << 0.0 << 10.0 << 0.0 << CannotSprayAgainstBoostMessage;
    QTest::newRow("negative flow") << -1.0 << 200.0 << 0.0 << NoFlowToPlanMessage;
    QTest::newRow("flow that is not a number") << std::nan("") << 200.0 << 0.0 << NoFlowToPlanMessage;
    // An infinite need passes the positive-flow check and is refused as too large instead.
    QTest::newRow("flow needed beyond any double") << HUGE_VAL << 200.0 << 0.0 << PlanTooLargeMessage;
    // 200 psi is replaced by DBL_MAX, and subtracting a line loss of −DBL_MAX overflows to
    // infinity across the nozzle.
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
    // Every row here is refused: the plan is empty and the error is the row's message.
    QVERIFY(!result.Plan);
    QTEST(result.Error, "error");
}

// The fuel share shows only when the air flow and the AFR are both above zero; each row takes one
// of them away.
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

// Both ends of the 10–25 % band are inside it; a hundredth past either end is outside.
void TestNozzlePlan::fuelShareBand_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<FuelShareBand>("band");
    QTest::newRow("9.99 % is below") << 9.99 << FuelShareBand::Below;
    QTest::newRow("10 % is inside") << 10.0 << FuelShareBand::Inside;
    QTest::newRow("25 % is inside") << 25.0 << FuelShareBand::Inside;
    QTest::newRow("25.01 % is above") << 25.01 << FuelShareBand::Above;
}

void TestNozzlePlan::fuelShareBand()
{
    QFETCH(double, percent);
    // The AFR and fuel flow are the worked example's; only the percent changes between rows.
    QTEST(BandOf(FuelShare{11.5, 30.6, percent}), "band");
}

void TestNozzlePlan::tankMinutes_data()
{
    QTest::addColumn<Ratings>("sizes");
    QTest::addColumn<std::optional<double>>("tankGallons");
    QTest::addColumn<std::optional<double>>("minutes");

    // 5 gallons at 3 gph x 1.34164 = 4.02492 gph, and at 2 x 2 gph x 1.34164.
    QTest::newRow("the one-nozzle pick") << Ratings{2.5, 3.0} << std::optional(5.0)
                                         << std::optional(74.53559924999299);
    // 2.0 × 1.34164 = 2.68 gph falls short, so no one size reaches, and the minutes come from 2.0
    // + 2.0.
    QTest::newRow("the two-nozzle pick when no one size reaches")
        << Ratings{2.0} << std::optional(5.0) << std::optional(55.90169943749474);
    // 0.5 + 0.5 flows 1.34 gph, short of 3.72: no pick reaches, so no minutes.
    QTest::newRow("no pick reaches the flow") << Ratings{0.5} << std::optional(5.0) << std::optional<double>();
    QTest::newRow("no tank") << Ratings{3.0} << std::optional<double>() << std::optional<double>();
    // The minutes overflow a double; the picks stay (checked below).
    QTest::newRow("a tank too large to count") << Ratings{3.0} << std::optional(1e308) << std::optional<double>();
}

void TestNozzlePlan::tankMinutes()
{
    QFETCH(Ratings, sizes);
    QFETCH(std::optional<double>, tankGallons);
    QFETCH(std::optional<double>, minutes);

    NozzlePlanInputs inputs = WorkedExample();
    inputs.NozzleRatingsGph = ToVector(sizes);
    inputs.TankGallons = tankGallons;
    const NozzlePlan plan = PlanOf(inputs);
    const std::optional<double> actual = plan.TankMinutes;
    QCOMPARE(actual.has_value(), minutes.has_value());
    // The rows list sizes in ascending order and 3.0 is the only size that reaches alone, so a
    // one-nozzle pick at or above exists exactly when the last size is 3.0. This shows the picks
    // survive when the minutes overflow.
    QCOMPARE(plan.OneNozzle.AtOrAbove.has_value(), sizes.back() >= 3.0);
    // Compared only when minutes are expected; the has_value check above already covers the rest.
    if (minutes)
        QCOMPARE(*actual, *minutes);
}

void TestNozzlePlan::pickToBuy_data()
{
    QTest::addColumn<Ratings>("sizes");
    QTest::addColumn<Ratings>("bought"); // empty for none
    QTest::addColumn<int>("count");

    // 3.72 gph needed at 1.34164 × the rating: 2.773 gph @ 100 psi.
    QTest::newRow("one nozzle flows less") << Ratings{2.0, 3.0} << Ratings{3.0} << 1;
    // 1.5 + 1.5 flows 4.02 gph against 6.71 gph for 5.0 alone: the pair flows less and is the
    // pick.
    QTest::newRow("two nozzles flow less") << Ratings{1.5, 5.0} << Ratings{1.5, 1.5} << 2;
    // 3.0 alone and 1.5 + 1.5 both flow 4.02 gph; on equal flow one nozzle is the pick.
    QTest::newRow("the same flow: one nozzle") << Ratings{1.5, 3.0} << Ratings{3.0} << 1;
    QTest::newRow("only a pair reaches the need") << Ratings{1.5} << Ratings{1.5, 1.5} << 2;
    // 1.0 + 1.0 flows 2.68 gph, short of 3.72: nothing to buy.
    QTest::newRow("no size reaches the need") << Ratings{1.0} << Ratings{} << 0;
    // 0.7 + 2.15 is 2.8499999999999996 in doubles: the pair flows as much as
    // the 2.85 gph size, to 1e-9, and one nozzle is the pick.
    QTest::newRow("a pair equal to one size only to 1e-9: one nozzle")
        << Ratings{0.7, 2.15, 2.85} << Ratings{2.85} << 1;
}

void TestNozzlePlan::pickToBuy()
{
    QFETCH(Ratings, sizes);
    QFETCH(Ratings, bought);
    QFETCH(int, count);

    NozzlePlanInputs inputs = WorkedExample();
    inputs.NozzleRatingsGph = ToVector(sizes);
    const std::optional<PickToBuy> pick = PickToBuyOf(PlanOf(inputs));
    // An empty expected list means no pick to buy.
    QCOMPARE(pick.has_value(), !bought.empty());
    if (!pick)
        return;
    QCOMPARE(pick->Pick.RatingsGph, ToVector(bought));
    QCOMPARE(pick->NozzleCount, count);
}

void TestNozzlePlan::flowAtDifferential_data()
{
    QTest::addColumn<double>("rating");
    QTest::addColumn<double>("differential");
    QTest::addColumn<QString>("flow");
    // Flow is rating × √(ΔP / 100): 1.00 × √1.4 = 1.183, and 1.30 × 1.183 = 1.538.
    QTest::newRow("1.00 gph at 140 psi") << 1.0 << 140.0 << "1.18";
    QTest::newRow("1.30 gph at 140 psi") << 1.3 << 140.0 << "1.54";
    QTest::newRow("rating at 100 psi") << 2.5 << 100.0 << "2.50";
    QTest::newRow("four times the pressure, twice the flow") << 2.5 << 400.0 << "5.00";
    // No pressure, or boost above the pump, gives no flow rather than a negative or NaN one.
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
    // The pump needed is boost + line loss + 100 × (flow / rating)²: 20 + 100 × (3.72 / 3)² = 20 +
    // 153.76 = 173.76, and 188.76 with 15 psi of line loss.
    QTest::newRow("3 gph delivering 3.72 gph against 20 psi") << 3.0 << 3.72 << 20.0 << 0.0 << "173.76";
    QTest::newRow("and through 15 psi of line loss") << 3.0 << 3.72 << 20.0 << 15.0 << "188.76";
    QTest::newRow("its own rating needs 100 psi across it") << 2.5 << 2.5 << 0.0 << 0.0 << "100.00";
    QTest::newRow("no flow needs only the boost and loss") << 2.5 << 0.0 << 20.0 << 5.0 << "25.00";
    // In vacuum the boost is negative: −5 + 100 × (0.5 / 1)² = 20 psi.
    QTest::newRow("in vacuum") << 1.0 << 0.5 << -5.0 << 0.0 << "20.00";
    // A zero rating or a negative flow gives no answer at all.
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
    // No answer is shown as "none" so that it can sit in the same string column as the figures.
    QTEST(pump ? QString::number(*pump, 'f', 2) : QStringLiteral("none"), "pump");
}

void TestNozzlePlan::ratingFromMlPerMin_data()
{
    QTest::addColumn<double>("mlPerMin");
    QTest::addColumn<double>("testPsi");
    QTest::addColumn<double>("rating");
    // 1 gph is 3785.411784 mL per 60 minutes.
    QTest::newRow("1 gph tested at 100 psi") << 63.0901964 << 100.0 << 1.0;
    // A rating is stated at 100 psi: at four times that pressure the flow doubles, at a quarter it
    // halves, and the rating stays 1 gph.
    QTest::newRow("tested at 400 psi it flows twice its rating") << 2 * 63.0901964 << 400.0 << 1.0;
    QTest::newRow("tested at 25 psi it flows half its rating") << 63.0901964 / 2 << 25.0 << 1.0;
    // 7 bar is 101.526 psi; 500 mL/min is 7.92516 gph there.
    QTest::newRow("a 7 bar label") << 500.0 << 101.52637655262838 << 7.865361384580575;
}

void TestNozzlePlan::ratingFromMlPerMin()
{
    QFETCH(double, mlPerMin);
    QFETCH(double, testPsi);
    QTEST(RatingFromMlPerMin(mlPerMin, testPsi), "rating");
}

void TestNozzlePlan::units()
{
    // gph to L/h is 3.785411784, and 1 gph is 63.0901964 mL/min, as the rating rows use.
    QCOMPARE(FlowFromGph(1, FlowUnit::Gph), 1.0);
    QCOMPARE(FlowFromGph(1, FlowUnit::LitresPerHour), 3.785411784);
    QCOMPARE(FlowFromGph(1, FlowUnit::MlPerMin), 63.0901964);
    QCOMPARE(PressureFromPsi(100, PressureUnit::Bar), 6.89476);
    QCOMPARE(PressureFromPsi(20, PressureUnit::Psi), 20.0);
    QCOMPARE(TemperatureFromCelsius(100, TemperatureUnit::Fahrenheit), 212.0);
    QCOMPARE(TemperatureFromCelsius(-40, TemperatureUnit::Fahrenheit), -40.0);
    QCOMPARE(TemperatureFromCelsius(25, TemperatureUnit::Celsius), 25.0);

    // Converting there and back returns the value, to QCOMPARE's tolerance, for every unit.
    for (const FlowUnit unit : {FlowUnit::Gph, FlowUnit::LitresPerHour, FlowUnit::MlPerMin})
        QCOMPARE(FlowToGph(FlowFromGph(3.72, unit), unit), 3.72);
    for (const PressureUnit unit : {PressureUnit::Psi, PressureUnit::Bar})
        QCOMPARE(PressureToPsi(PressureFromPsi(20, unit), unit), 20.0);
    for (const TemperatureUnit unit : {TemperatureUnit::Celsius, TemperatureUnit::Fahrenheit})
        QCOMPARE(TemperatureToCelsius(TemperatureFromCelsius(60, unit), unit), 60.0);
}

// No widgets are built here, so the test runs without a QApplication.
QTEST_APPLESS_MAIN(TestNozzlePlan)
#include "tst_nozzle_plan.moc"
