/*
 * Pins down, through exact text, the pull-checking chain: MeasurePull turns engine inputs and
 * logged rows into figures, CheckPull rates each row's nozzle delivery against its need under a
 * switch, two-stage or progressive controller, and SuggestProgressivePoints proposes a ramp.
 * Further cases cover the controller's set-point checks, the synthetic TypicalPull, the log-sanity
 * warnings and FindPulls splitting a drive into pulls and bumps. The last test feeds the same rows
 * one at a time to SessionCheck (Begin, Add for each row, then Finish) and requires the same
 * answer as the whole-log functions. Most expected nozzle flows scale the rating by the square
 * root of the pressure across the nozzle over 100 psi: 3 gph at 200 − 20 = 180 psi gives 3 ×
 * 1.34164 = 4.025 gph.
 */
#include "datalog_text/pull_warning_text.h"
#include "pull/progressive_suggestion.h"
#include "pull/session_check.h"
#include "pull/session_pulls.h"
#include "pull/pull_check.h"
#include "pull/pull_figures.h"
#include "pull/typical_pull.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using Pull = std::vector<PullRow>;
using Ratings = std::vector<double>;

// QTest data columns and QFETCH need these types registered as metatypes; without this the columns
// of vectors, inputs, controllers and std::string would not compile.
Q_DECLARE_METATYPE(Pull)
Q_DECLARE_METATYPE(Ratings)
Q_DECLARE_METATYPE(PullInputs)
Q_DECLARE_METATYPE(PullController)
Q_DECLARE_METATYPE(std::string)

namespace {

// The calculator's figures for 6500 rpm, 20 psi, 2.0 litres (3.72 gph) and the
// planner's 200 psi pump.
PullInputs WorkedEngine()
{
    // The 200, 0 and 11.5 are the pump pressure, line loss and AFR that rows, summary and noCheck
    // overwrite by field name; each case starts from these worked figures and changes only what it
    // tests.
    return {6500, 20, 2.0, 3.72, 200, 0, 11.5};
}

// Seven rows that end at the engine's own maximum, 6500 rpm and 20 psi, so the last row's need is
// exactly the 3.72 gph the engine was sized for.
const Pull WorkedPull{{2500, 0}, {3000, 5}, {3500, 12}, {4000, 20}, {5000, 20}, {6000, 20}, {6500, 20}};
// One 3 gph nozzle, the single installed group most cases use.
const Ratings OneThreeGph{3.0};

// Test inputs are meant to be valid, so a refusal is a broken test: qFatal aborts with the
// library's error rather than letting a test read an empty optional.
PullFigures FiguresOf(const PullInputs &inputs, const Pull &pull)
{
    const PullFiguresResult result = MeasurePull(inputs, pull);
    if (!result.Figures)
        qFatal("no figures: %s", result.Error.c_str());
    return *result.Figures;
}

// Same rule as FiguresOf: a refused check aborts the run with its error text.
PullCheck CheckOf(const PullFigures &figures, const PullNozzles &nozzles, const PullController &controller)
{
    const PullCheckResult result = CheckPull(figures, nozzles, controller);
    if (!result.Check)
        qFatal("no check: %s", result.Error.c_str());
    return *result.Check;
}

// An absent value prints as "none", so the expected strings tell "not computed" apart from zero.
QString Figure(std::optional<double> value, int decimals)
{
    return value ? QString::number(*value, 'f', decimals) : QStringLiteral("none");
}

// Flattens each row's check into one line at fixed decimals, so a whole pull compares as one list
// and a failing row shows where the numbers differ.
QStringList RowTexts(const PullCheck &check)
{
    QStringList texts;
    for (const PullRowCheck &row : check.Rows)
        texts << QStringLiteral("need %1, duty %2, delivered %3, coverage %4 %, fuel %5 %")
                     .arg(Figure(row.NeedGph, 3), Figure(row.Duty, 3), Figure(row.DeliveredGph, 3),
                          Figure(row.CoveragePercent, 1), Figure(row.FuelSharePercent, 1));
    return texts;
}

// Row numbers in the summary count from 1 in the pull's own order.
QString SummaryText(const PullSummary &summary)
{
    // Worst or best is absent when no row can be named, such as an empty pull or coverages too
    // large to compare.
    const auto coverage = [](const std::optional<RowCoverage> &at) {
        return at ? QStringLiteral("%1 % (row %2)").arg(QString::number(at->Percent, 'f', 1)).arg(at->Row)
                  : QStringLiteral("none");
    };
    // The two coverages go in one arg call so that the "%" signs inside their text are not taken
    // for placeholders by a later arg.
    return QStringLiteral("%1 rows that matter, worst %2, best %3, %4 below 90 %")
        .arg(summary.RowsThatMatter)
        .arg(coverage(summary.Worst), coverage(summary.Best))
        .arg(summary.RowsBelow90);
}

// A suggestion either has points or a reason it has none; the expected text is the reason itself,
// or the start to one decimal and full to two.
QString SuggestionText(const ProgressiveSuggestion &suggestion)
{
    // Without points the Reason string is the whole answer.
    if (!suggestion.Points)
        return QString::fromStdString(suggestion.Reason);
    return QStringLiteral("%1 / %2")
        .arg(QString::number(suggestion.Points->StartPsi, 'f', 1), QString::number(suggestion.Points->FullPsi, 'f', 2));
}

} // namespace

// Each data function builds a table whose rows QTest runs through the paired slot of the same
// name.
class TestPullCheck : public QObject {
    Q_OBJECT
private slots:
    void workedExampleWithASwitch();
    void workedExampleSuggested();
    void rows_data();
    void rows();
    void summary_data();
    void summary();
    void suggestion_data();
    void suggestion();
    void noCheck_data();
    void noCheck();
    void controllerProblems_data();
    void controllerProblems();
    void typicalPull_data();
    void typicalPull();
    void typicalPullIsBounded();
    void warnsWhereALogDoesNotFit_data();
    void warnsWhereALogDoesNotFit();
    void findsThePullsOfADrive_data();
    void findsThePullsOfADrive();
};

// Switch at 5 psi: every row from 5 psi up sprays the full 3 gph. The 2500 rpm row at 0 psi needs
// nothing, so its coverage is "none", not infinite.
void TestPullCheck::workedExampleWithASwitch()
{
    // Only one nozzle group is given; the second group is left empty.
    const PullCheck check = CheckOf(FiguresOf(WorkedEngine(), WorkedPull), {OneThreeGph, {}}, SwitchController{5});
    QCOMPARE(RowTexts(check), QStringList({
                                  "need 0.000, duty 0.000, delivered 0.000, coverage none %, fuel 0.0 %",
                                  "need 0.306, duty 1.000, delivered 4.189, coverage 1370.1 %, fuel 52.2 %",
                                  "need 1.030, duty 1.000, delivered 4.113, coverage 399.2 %, fuel 32.4 %",
                                  "need 2.289, duty 1.000, delivered 4.025, coverage 175.8 %, fuel 21.4 %",
                                  "need 2.862, duty 1.000, delivered 4.025, coverage 140.7 %, fuel 17.1 %",
                                  "need 3.434, duty 1.000, delivered 4.025, coverage 117.2 %, fuel 14.2 %",
                                  "need 3.720, duty 1.000, delivered 4.025, coverage 108.2 %, fuel 13.1 %",
                              }));
    // Rows 1 and 2 need less than a quarter of 3.72 gph and are left out of the summary, leaving 5
    // rows; the worst is the top row at 4.025 / 3.72 = 108.2 %.
    QCOMPARE(SummaryText(check.Summary),
             "5 rows that matter, worst 108.2 % (row 7), best 399.2 % (row 3), 0 below 90 %");
    // The top row needs exactly the calculator's flow.
    QCOMPARE(check.Rows.back().NeedGph, 3.72);
}

// The suggested ramp, fed back as a progressive controller, must bring the top row to exactly 100
// % of its need.
void TestPullCheck::workedExampleSuggested()
{
    const PullFigures figures = FiguresOf(WorkedEngine(), WorkedPull);
    // A suggestion that has points carries an empty Reason, which the next check requires.
    const ProgressiveSuggestion suggestion = SuggestProgressivePoints(figures, OneThreeGph);
    QCOMPARE(SuggestionText(suggestion), "9.0 / 20.90");
    QVERIFY(suggestion.Reason.empty());

    // Duty 0.924 at full boost holds delivery to 3.720 gph, so the ramp meters the nozzle down to
    // the need at the top instead of oversupplying it.
    const PullCheck check = CheckOf(figures, {OneThreeGph, {}}, *suggestion.Points);
    QCOMPARE(RowTexts(check), QStringList({
                                  "need 0.000, duty 0.000, delivered 0.000, coverage none %, fuel 0.0 %",
                                  "need 0.306, duty 0.000, delivered 0.000, coverage 0.0 %, fuel 0.0 %",
                                  "need 1.030, duty 0.252, delivered 1.037, coverage 100.6 %, fuel 8.2 %",
                                  "need 2.289, duty 0.924, delivered 3.720, coverage 162.5 %, fuel 19.7 %",
                                  "need 2.862, duty 0.924, delivered 3.720, coverage 130.0 %, fuel 15.8 %",
                                  "need 3.434, duty 0.924, delivered 3.720, coverage 108.3 %, fuel 13.2 %",
                                  "need 3.720, duty 0.924, delivered 3.720, coverage 100.0 %, fuel 12.1 %",
                              }));
    QCOMPARE(SummaryText(check.Summary),
             "5 rows that matter, worst 100.0 % (row 7), best 162.5 % (row 4), 0 below 90 %");
}

// Each case varies the pull, the controller, the two nozzle groups, the pump pressure and the AFR;
// everything else is the worked engine.
void TestPullCheck::rows_data()
{
    QTest::addColumn<Pull>("pull");
    QTest::addColumn<PullController>("controller");
    QTest::addColumn<Ratings>("installed");
    QTest::addColumn<Ratings>("stage2");
    QTest::addColumn<double>("pump");
    QTest::addColumn<double>("afr");
    QTest::addColumn<QStringList>("rows");

    // 1 gph x 1.39642 at 195 psi across; 3 gph x 1.36015 at 185 psi.
    QTest::newRow("two stages: each group from its own set point, none at its own boost")
        << Pull{{2500, 0}, {3000, 5}, {3500, 12}, {3750, 15}, {6500, 20}}
        << PullController(TwoStageController{5, 15}) << Ratings{1.0} << Ratings{0.5, 1.5} << 200.0 << 11.5
        << QStringList{
               "need 0.000, duty none, delivered 0.000, coverage none %, fuel 0.0 %",
               "need 0.306, duty none, delivered 1.396, coverage 456.7 %, fuel 17.4 %",
               "need 1.030, duty none, delivered 1.371, coverage 133.1 %, fuel 10.8 %",
               "need 1.470, duty none, delivered 4.080, coverage 277.6 %, fuel 27.0 %",
               "need 3.720, duty none, delivered 4.025, coverage 108.2 %, fuel 13.1 %",
           };
    // 10.5 psi is a twentieth of the way from 10 to 20, 12 psi a fifth, 15 psi half.
    QTest::newRow("progressive by hand: at the start, on the ramp, at full, above the main window's boost")
        << Pull{{3000, 5}, {3250, 10}, {3400, 10.5}, {3500, 12}, {3750, 15}, {6500, 20}, {6000, 25}}
        << PullController(ProgressiveController{10, 20}) << OneThreeGph << Ratings{} << 200.0 << 11.5
        << QStringList{
               "need 0.306, duty 0.000, delivered 0.000, coverage 0.0 %, fuel 0.0 %",
               "need 0.761, duty 0.000, delivered 0.000, coverage 0.0 %, fuel 0.0 %",
               "need 0.846, duty 0.050, delivered 0.206, coverage 24.4 %, fuel 1.8 %",
               "need 1.030, duty 0.200, delivered 0.823, coverage 79.8 %, fuel 6.5 %",
               "need 1.470, duty 0.500, delivered 2.040, coverage 138.8 %, fuel 13.5 %",
               "need 3.720, duty 1.000, delivered 4.025, coverage 108.2 %, fuel 13.1 %",
               "need 4.637, duty 1.000, delivered 3.969, coverage 85.6 %, fuel 12.3 %",
           };
    // The {0, 0} row has no engine speed, so it needs nothing and even its fuel share is "none";
    // 4.9 psi stays off because the switch opens only at or above 5.
    QTest::newRow("switch: a row in vacuum, one without engine speed, just below and at the set point")
        << Pull{{2000, -10}, {0, 0}, {3000, 4.9}, {3000, 5}, {6500, 20}} << PullController(SwitchController{5})
        << OneThreeGph << Ratings{} << 200.0 << 11.5
        << QStringList{
               "need 0.000, duty 0.000, delivered 0.000, coverage none %, fuel 0.0 %",
               "need 0.000, duty 0.000, delivered 0.000, coverage none %, fuel none %",
               "need 0.299, duty 0.000, delivered 0.000, coverage 0.0 %, fuel 0.0 %",
               "need 0.306, duty 1.000, delivered 4.189, coverage 1370.1 %, fuel 52.2 %",
               "need 3.720, duty 1.000, delivered 4.025, coverage 108.2 %, fuel 13.1 %",
           };
    // 210 psi across in vacuum: 3 gph x 1.44914; the air is a third of the
    // atmosphere's, its fuel 1.276 gph.
    QTest::newRow("a switch set in vacuum sprays there")
        << Pull{{2000, -10}, {2000, -13}} << PullController(SwitchController{-12}) << OneThreeGph << Ratings{}
        << 200.0 << 11.5
        << QStringList{
               "need 0.000, duty 1.000, delivered 4.347, coverage none %, fuel 340.7 %",
               "need 0.000, duty 0.000, delivered 0.000, coverage none %, fuel 0.0 %",
           };
    // Ten psi across at 20 psi boost leaves 3 × sqrt(0.1) = 0.949 gph; at 30 psi nothing is across
    // and at 35 psi the difference is negative, yet both show 0 delivery and no negative flow.
    QTest::newRow("pump pressure at and below a row's boost: nothing sprays")
        << Pull{{6500, 20}, {6500, 30}, {6500, 35}} << PullController(SwitchController{5}) << OneThreeGph
        << Ratings{} << 30.0 << 11.5
        << QStringList{
               "need 3.720, duty 1.000, delivered 0.949, coverage 25.5 %, fuel 3.1 %",
               "need 6.444, duty 1.000, delivered 0.000, coverage 0.0 %, fuel 0.0 %",
               "need 7.975, duty 1.000, delivered 0.000, coverage 0.0 %, fuel 0.0 %",
           };
    // Rows are checked and reported in the order given, never sorted by rpm.
    QTest::newRow("a pull out of RPM order keeps its order")
        << Pull{{6500, 20}, {3000, 5}, {4000, 20}, {3500, 12}} << PullController(SwitchController{5}) << OneThreeGph
        << Ratings{} << 200.0 << 11.5
        << QStringList{
               "need 3.720, duty 1.000, delivered 4.025, coverage 108.2 %, fuel 13.1 %",
               "need 0.306, duty 1.000, delivered 4.189, coverage 1370.1 %, fuel 52.2 %",
               "need 2.289, duty 1.000, delivered 4.025, coverage 175.8 %, fuel 21.4 %",
               "need 1.030, duty 1.000, delivered 4.113, coverage 399.2 %, fuel 32.4 %",
           };
    // An AFR of 0 leaves the fuel share absent while need, duty, delivery and coverage are
    // computed as usual.
    QTest::newRow("no AFR, no fuel share")
        << Pull{{6500, 20}} << PullController(SwitchController{5}) << OneThreeGph << Ratings{} << 200.0 << 0.0
        << QStringList{"need 3.720, duty 1.000, delivered 4.025, coverage 108.2 %, fuel none %"};
}

// The installed and stage-two ratings form the PullNozzles pair; a switch or progressive
// controller sprays only the installed group in these cases.
void TestPullCheck::rows()
{
    QFETCH(Pull, pull);
    QFETCH(PullController, controller);
    QFETCH(Ratings, installed);
    QFETCH(Ratings, stage2);
    QFETCH(double, pump);
    QFETCH(double, afr);

    // Only pump and AFR come from the table, so each case isolates the effect of those two inputs.
    PullInputs inputs = WorkedEngine();
    inputs.PumpPsi = pump;
    inputs.Afr = afr;
    QTEST(RowTexts(CheckOf(FiguresOf(inputs, pull), {installed, stage2}, controller)), "rows");
}

// Cases here exercise which rows count toward the summary and how worst, best and the below-90
// count are chosen.
void TestPullCheck::summary_data()
{
    QTest::addColumn<Pull>("pull");
    QTest::addColumn<PullController>("controller");
    QTest::addColumn<Ratings>("installed");
    QTest::addColumn<double>("pump");
    QTest::addColumn<double>("lineLoss");
    QTest::addColumn<QString>("summary");

    // Rows that matter need at least 0.93 gph, a quarter of 3.72.
    QTest::newRow("nozzles short at the top: 72.1 % and 78.1 % are below 90 %")
        << WorkedPull << PullController(SwitchController{5}) << Ratings{2.0} << 200.0 << 0.0
        << "5 rows that matter, worst 72.1 % (row 7), best 266.2 % (row 3), 2 below 90 %";
    // Rows are numbered by their place in the pull, so the top row first in the list is row 1.
    QTest::newRow("rows out of RPM order are counted in the pull's order")
        << Pull{{6500, 20}, {3000, 5}, {4000, 20}, {3500, 12}} << PullController(SwitchController{5}) << OneThreeGph << 200.0 << 0.0
        << "3 rows that matter, worst 108.2 % (row 1), best 399.2 % (row 4), 0 below 90 %";
    QTest::newRow("a row above the main window's boost matters")
        << Pull{{3000, 5}, {3500, 12}, {3750, 15}, {6500, 20}, {6000, 25}}
        << PullController(ProgressiveController{10, 20}) << OneThreeGph << 200.0 << 0.0
        << "4 rows that matter, worst 79.8 % (row 2), best 138.8 % (row 3), 2 below 90 %";
    // Rows 2 and 3 tie at 108.2 %; the first of them is named both worst and best.
    QTest::newRow("equal coverages: the first row")
        << Pull{{3000, 5}, {6500, 20}, {6500, 20}} << PullController(SwitchController{5}) << OneThreeGph << 200.0 << 0.0
        << "2 rows that matter, worst 108.2 % (row 2), best 108.2 % (row 2), 0 below 90 %";
    // Both rows fall short of 0.93 gph, so nothing is counted and neither extreme is named.
    QTest::newRow("no row needs a quarter of the top's flow")
        << Pull{{3000, 5}, {2500, 0}} << PullController(SwitchController{5}) << OneThreeGph << 200.0 << 0.0
        << "0 rows that matter, worst none, best none, 0 below 90 %";
    // 1625 rpm is a quarter of 6500: at the top's boost the row needs 0.93 gph.
    QTest::newRow("a row needing exactly a quarter of the top's flow matters")
        << Pull{{1625, 20}, {6500, 20}} << PullController(SwitchController{5}) << OneThreeGph << 200.0 << 0.0
        << "2 rows that matter, worst 108.2 % (row 2), best 432.8 % (row 1), 0 below 90 %";
    // 100 psi across: 3.348 gph is 90 % of 3.72.
    QTest::newRow("exactly 90 % is not below 90 %")
        << Pull{{6500, 20}} << PullController(SwitchController{5}) << Ratings{3.348} << 120.0 << 0.0
        << "1 rows that matter, worst 90.0 % (row 1), best 90.0 % (row 1), 0 below 90 %";
    // 200 - 20 - 20 = 160 psi across: 3 x 1.26491 = 3.795 gph against 3.72.
    QTest::newRow("a line loss takes its pressure from the nozzles")
        << Pull{{6500, 20}} << PullController(SwitchController{5}) << OneThreeGph << 200.0 << 20.0
        << "1 rows that matter, worst 102.0 % (row 1), best 102.0 % (row 1), 0 below 90 %";
    // An empty pull still yields figures and a check, with a summary that names nothing.
    QTest::newRow("an empty pull") << Pull{} << PullController(SwitchController{5}) << OneThreeGph << 200.0 << 0.0
                                   << "0 rows that matter, worst none, best none, 0 below 90 %";
    // 1e308 gph × 1.34 is within a double, but not as a share of the need:
    // rows matter, yet no row can be named for a coverage beyond counting.
    QTest::newRow("nozzles beyond counting: rows matter, none is named")
        << WorkedPull << PullController(SwitchController{5}) << Ratings{1e308} << 200.0 << 0.0
        << "5 rows that matter, worst none, best none, 0 below 90 %";
}

// The line loss is subtracted along with the boost from the pump pressure before a nozzle's flow
// is worked out, as the 160 psi case shows.
void TestPullCheck::summary()
{
    QFETCH(Pull, pull);
    QFETCH(PullController, controller);
    QFETCH(Ratings, installed);
    QFETCH(double, pump);
    QFETCH(double, lineLoss);
    PullInputs inputs = WorkedEngine();
    inputs.PumpPsi = pump;
    inputs.LineLossPsi = lineLoss;
    QTEST(SummaryText(CheckOf(FiguresOf(inputs, pull), {installed, {}}, controller).Summary), "summary");
}

// Each case gives engine inputs, a pull and the installed ratings; the expected text is a
// start/full pair or the reason no suggestion is made.
void TestPullCheck::suggestion_data()
{
    QTest::addColumn<PullInputs>("engine");
    QTest::addColumn<Pull>("pull");
    QTest::addColumn<Ratings>("installed");
    QTest::addColumn<QString>("suggestion");

    const PullInputs worked = WorkedEngine();
    PullInputs weakPump = worked;
    weakPump.PumpPsi = 15;
    // Tops of 9,999.95 and 20,000.05 psi with 100 psi across: a 4 gph nozzle
    // gives 4 / 3.72 times the need there.
    const PullInputs nearTheBound{6500, 9999.95, 2.0, 3.72, 10099.95, 0, 11.5};
    const PullInputs beyondTheBound{6500, 20000.05, 2.0, 3.72, 20100.05, 0, 11.5};
    const PullInputs midway{6500, 14999.95, 2.0, 3.72, 15099.95, 0, 11.5};
    PullInputs exactPump = worked;
    exactPump.PumpPsi = 120;

    // A reversed pull gives the same suggestion as the forward one, so the suggestion does not
    // depend on row order.
    QTest::newRow("the worked pull, reversed") << worked << Pull(WorkedPull.rbegin(), WorkedPull.rend())
                                               << OneThreeGph << "9.0 / 20.90";
    // 20 x 4.02492 / 3.72 = 21.64.
    QTest::newRow("every start fits alike: the lowest") << worked << Pull{{3000, 0}, {6500, 20}} << OneThreeGph
                                                        << "0.0 / 21.64";
    QTest::newRow("rows at the top's boost fit alike for every start")
        << worked << Pull{{5000, 20}, {6500, 20}} << OneThreeGph << "0.0 / 21.64";
    QTest::newRow("rows in vacuum change nothing") << worked << Pull{{2000, -10}, {6500, 20}} << OneThreeGph
                                                   << "0.0 / 21.64";
    // Below about 0.1 psi of top boost the only start tried is 0 psi.
    QTest::newRow("a top below 0.1 psi: only the start at 0") << worked << Pull{{6500, 0.05}} << OneThreeGph
                                                              << "0.0 / 38.44";
    QTest::newRow("a top of 0.1 psi: only the start at 0") << worked << Pull{{6500, 0.1}} << OneThreeGph
                                                           << "0.0 / 38.35";
    // 6000 rpm at 25 psi needs 4.637 gph; 4 gph x 1.32288 = 5.292 gph there.
    QTest::newRow("a row above the main window's boost is the top")
        << worked << Pull{{3500, 12}, {6500, 20}, {6000, 25}} << Ratings{4.0} << "7.8 / 27.43";
    // The suggested start is searched in steps: a tenth of a psi up to 10,000 psi, wider steps
    // above; each top is 100 psi under the pump, so one 4 gph nozzle gives 4 / 3.72 of the need
    // there.
    QTest::newRow("starts a tenth of a psi apart up to 10,000 psi")
        << nearTheBound << Pull{{6500, 9999.95}, {0, 9999.89}} << Ratings{4.0} << "9999.9 / 9999.95";
    QTest::newRow("beyond, wider steps: 0.3 psi apart at 20,000 psi")
        << beyondTheBound << Pull{{6500, 20000.05}, {0, 19999.99}} << Ratings{4.0} << "19999.8 / 20000.07";
    QTest::newRow("at 15,000 psi, starts 0.2 psi apart reach the top")
        << midway << Pull{{6500, 14999.95}, {0, 14999.89}} << Ratings{4.0} << "14999.8 / 14999.96";
    // 100 psi across at the top: 3.72 gph delivers exactly the need.
    QTest::newRow("nozzles that deliver exactly the top's need")
        << exactPump << Pull{{6500, 20}} << Ratings{3.72} << "0.0 / 20.00";

    // No row has both boost above 0 and engine speed, so no suggestion can be made; that covers
    // vacuum-only, zero-rpm and empty pulls alike.
    QTest::newRow("no boost in the pull") << worked << Pull{{2000, 0}, {3000, -5}} << OneThreeGph
                                          << "no boost in the pull";
    QTest::newRow("boost without engine speed") << worked << Pull{{0, 20}} << OneThreeGph << "no boost in the pull";
    QTest::newRow("an empty pull") << worked << Pull{} << OneThreeGph << "no boost in the pull";
    // 2.5 gph x 1.34164 = 3.354 gph against 3.72.
    QTest::newRow("nozzles too small for the top")
        << worked << WorkedPull << Ratings{2.5} << "the nozzles deliver only 90 % of the need at the top of the pull";
    // A 15 psi pump under 20 psi of boost delivers nothing at the top; the percent is rounded to a
    // whole number in the reason.
    QTest::newRow("pump pressure below the top's boost")
        << weakPump << WorkedPull << OneThreeGph << "the nozzles deliver only 0 % of the need at the top of the pull";
    // The 25 psi row is the top: 3 × sqrt(1.75) = 3.969 gph against 4.637 is 85.6 %, shown as 86
    // %.
    QTest::newRow("a row above the main window's boost, too much for the nozzles")
        << worked << Pull{{6500, 20}, {6000, 25}} << OneThreeGph
        << "the nozzles deliver only 86 % of the need at the top of the pull";
}

// The figures are measured from the case's own engine, so pump pressure and top boost come from
// the table.
void TestPullCheck::suggestion()
{
    QFETCH(PullInputs, engine);
    QFETCH(Pull, pull);
    QFETCH(Ratings, installed);
    QTEST(SuggestionText(SuggestProgressivePoints(FiguresOf(engine, pull), installed)), "suggestion");
}

// Each case breaks one of the top-of-pull inputs; MeasurePull refuses all of them with one
// message.
void TestPullCheck::noCheck_data()
{
    QTest::addColumn<double>("maxRpm");
    QTest::addColumn<double>("maxBoost");
    QTest::addColumn<double>("flowNeeded");
    QTest::newRow("no flow needed") << 6500.0 << 20.0 << 0.0;
    QTest::newRow("a negative flow") << 6500.0 << 20.0 << -1.0;
    QTest::newRow("a flow that is not a number") << 6500.0 << 20.0 << std::nan("");
    QTest::newRow("no boost at the top") << 6500.0 << 0.0 << 3.72;
    QTest::newRow("vacuum at the top") << 6500.0 << -5.0 << 3.72;
    QTest::newRow("no engine speed at the top") << 0.0 << 20.0 << 3.72;
}

// Only the pull's top, speed and flow are changed; pump, AFR and the rows stay those of the worked
// example.
void TestPullCheck::noCheck()
{
    QFETCH(double, maxRpm);
    QFETCH(double, maxBoost);
    QFETCH(double, flowNeeded);
    PullInputs inputs = WorkedEngine();
    inputs.MaxRpm = maxRpm;
    inputs.MaxBoostPsi = maxBoost;
    inputs.FlowNeededGph = flowNeeded;
    const PullFiguresResult result = MeasurePull(inputs, WorkedPull);
    QVERIFY(!result.Figures);
    QCOMPARE(result.Error, "no flow needed at the top of the pull");
}

// An empty string stands for "no problem"; the named messages come from the library's constants,
// so these cases follow any change to their wording.
void TestPullCheck::controllerProblems_data()
{
    QTest::addColumn<PullController>("controller");
    QTest::addColumn<std::string>("problem");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("a switch in vacuum") << PullController(SwitchController{-5}) << std::string();
    QTest::newRow("two stages in order") << PullController(TwoStageController{5, 15}) << std::string();
    QTest::newRow("two stages at one boost") << PullController(TwoStageController{15, 15})
                                             << SecondStageNotAboveMessage;
    QTest::newRow("two stages the wrong way round") << PullController(TwoStageController{15, 5})
                                                    << SecondStageNotAboveMessage;
    QTest::newRow("a ramp from vacuum") << PullController(ProgressiveController{-5, 10}) << std::string();
    QTest::newRow("a ramp without length") << PullController(ProgressiveController{10, 10})
                                           << FullNotAboveStartMessage;
    QTest::newRow("a ramp the wrong way round") << PullController(ProgressiveController{20, 10})
                                                << FullNotAboveStartMessage;
    QTest::newRow("a switch point that is not a number") << PullController(SwitchController{std::nan("")})
                                                         << SetPointNotFiniteMessage;
    QTest::newRow("an endless second stage") << PullController(TwoStageController{5, inf})
                                             << SetPointNotFiniteMessage;
    QTest::newRow("a ramp from minus infinity") << PullController(ProgressiveController{-inf, 10})
                                                << SetPointNotFiniteMessage;
}

// ControllerProblem and CheckPull must agree: the check exists exactly when there is no problem,
// and its Error repeats the problem text.
void TestPullCheck::controllerProblems()
{
    QFETCH(PullController, controller);
    QFETCH(std::string, problem);
    QCOMPARE(ControllerProblem(controller).value_or(std::string()), problem);
    const PullCheckResult result = CheckPull(FiguresOf(WorkedEngine(), WorkedPull), {OneThreeGph, {}}, controller);
    // An empty problem means a check must come back; any problem means none does.
    QCOMPARE(result.Check.has_value(), problem.empty());
    QCOMPARE(result.Error, problem);
}

// TypicalPull yields rows at 250 rpm steps from 30 % of Max RPM, rounded up to a step, always
// ending at Max RPM, with boost 0 up to 40 % and rising linearly to the maximum at 60 %.
void TestPullCheck::typicalPull_data()
{
    QTest::addColumn<double>("maxRpm");
    QTest::addColumn<double>("maxBoost");
    QTest::addColumn<QStringList>("rows");
    // Boost from 40 % of 5000 rpm (2000) to 60 % (3000): 5 psi a step.
    QTest::newRow("5000 rpm: the ramp on whole steps")
        << 5000.0 << 20.0
        << QStringList{"1500/0.00", "1750/0.00", "2000/0.00", "2250/5.00",  "2500/10.00",
                       "2750/15.00", "3000/20.00", "3250/20.00", "3500/20.00", "3750/20.00",
                       "4000/20.00", "4250/20.00", "4500/20.00", "4750/20.00", "5000/20.00"};
    // 30 % of 6400 is 1920, up to 2000; the ramp runs from 2560 to 3840 rpm.
    QTest::newRow("6400 rpm: Max RPM off the 250 rpm steps")
        << 6400.0 << 20.0
        << QStringList{"2000/0.00",  "2250/0.00",  "2500/0.00",  "2750/2.97",  "3000/6.88",  "3250/10.78",
                       "3500/14.69", "3750/18.59", "4000/20.00", "4250/20.00", "4500/20.00", "4750/20.00",
                       "5000/20.00", "5250/20.00", "5500/20.00", "5750/20.00", "6000/20.00", "6250/20.00",
                       "6400/20.00"};
    // A Max RPM below one step still gives one row at Max RPM and full boost, while zero or
    // negative speed gives none.
    QTest::newRow("below one step: Max RPM alone") << 200.0 << 10.0 << QStringList{"200/10.00"};
    QTest::newRow("no engine speed: no rows") << 0.0 << 20.0 << QStringList{};
    QTest::newRow("a negative speed: no rows") << -6500.0 << 20.0 << QStringList{};
}

// Boost prints to two decimals and rpm as its shortest number, so "2750/2.97" checks the ramp's
// interpolation.
void TestPullCheck::typicalPull()
{
    QFETCH(double, maxRpm);
    QFETCH(double, maxBoost);
    QStringList texts;
    for (const PullRow &row : TypicalPull(maxRpm, maxBoost))
        texts << QStringLiteral("%1/%2").arg(row.Rpm).arg(row.BoostPsi, 0, 'f', 2);
    QTEST(texts, "rows");
}

// Rows from 120,000 to 400,000 rpm at 500 rpm steps give 280,000 / 500 + 1 = 561 rows, the last at
// 400,000.
void TestPullCheck::typicalPullIsBounded()
{
    // 30 % of 400,000 rpm is 120,000: 1,120 rows at 250 rpm, so 500 rpm steps.
    const Pull rows = TypicalPull(400000, 20);
    QCOMPARE(rows.size(), std::size_t(561));
    QCOMPARE(rows[1].Rpm - rows[0].Rpm, 500.0);
    QCOMPARE(rows.back().Rpm, 400000.0);
    // A Max RPM near the top of a float's range is capped at 1000 rows rather than growing without
    // bound.
    QCOMPARE(TypicalPull(3.4e38, 20).size(), std::size_t(1000));
}

// Two warnings are checked: boost read at rest, below 1500 rpm, and a peak far from the boost the
// flow was sized for; every other case must yield no warnings.
void TestPullCheck::warnsWhereALogDoesNotFit_data()
{
    QTest::addColumn<Pull>("rows");
    QTest::addColumn<double>("sizedPsi");
    QTest::addColumn<QStringList>("warnings");

    // A pull of 100 rows: 10 at rest, then boost rising to its peak.
    const auto pull = [](double restPsi, int boostedAtRest, double peakPsi) {
        // The first two rows run at 0 rpm and the next eight at 802 to 809 rpm; the first
        // boostedAtRest of the ten carry restPsi, the rest sit in vacuum. The 90 rising rows then
        // go from 1500 rpm and 0 psi to the peak.
        Pull rows;
        for (int i = 0; i < 10; ++i)
            rows.push_back({i < 2 ? 0.0 : 800.0 + i, i < boostedAtRest ? restPsi : -10.0});
        for (int i = 0; i < 90; ++i)
            rows.push_back({1500.0 + 55 * i, peakPsi * i / 89});
        return rows;
    };
    // The placeholders take the median boost of the rows at rest with boost, then their rpm range
    // joined by an en dash.
    const QString atRest = QStringLiteral("boost_at_rest: The log reads %1 psi of boost at rest (%2): check the "
                                          "pressure sensor or the log's unit.");
    const QString peak = QStringLiteral("peak_boost_far_from_sizing: The log peaks at %1 psi, %2 the %3 psi the flow "
                                        "was sized for: check the log's unit, or size for the log's boost.");
    // These strings are formatted in the C locale, so 34.8 keeps its point and whole values print
    // without decimals.
    QTest::newRow("a log that fits") << pull(0, 0, 20) << 20.0 << QStringList();
    QTest::newRow("1.3 psi at rest is no boost") << pull(1.3, 10, 20) << 20.0 << QStringList();
    // One boosted row at rest out of ten is enough to warn, while 1.3 psi on every rest row is not
    // boost at all.
    QTest::newRow("one row of ten at rest above 1.3 psi: more than 2 %")
        << pull(1.4, 1, 20) << 20.0 << QStringList{atRest.arg(QStringLiteral("1.4"), QStringLiteral("0\u20130 rpm"))};
    // The three boosted rows at rest read 14.6, 14.7 and 14.8, so the median is 14.7 and their rpm
    // spans 0 to 214.
    QTest::newRow("the median and the range of the rows at rest with boost")
        << Pull{{0, 14.7}, {0, 14.6}, {214, 14.8}, {800, -9}, {4000, 20}} << 20.0
        << QStringList{atRest.arg(QStringLiteral("14.7"), QStringLiteral("0\u2013214 rpm"))};
    // A row at 1500 rpm is already off rest, so its boost raises no warning.
    QTest::newRow("1,500 rpm is no longer at rest") << Pull{{1500, 14.7}, {4000, 20}} << 20.0 << QStringList();
    QTest::newRow("peak 30 % above: fits") << pull(0, 0, 26) << 20.0 << QStringList();
    // 34.8 / 20 = 1.74, so the peak is reported as 74 % above; a peak of 26 psi is exactly 30 %
    // above and passes.
    QTest::newRow("peak more than 30 % above")
        << pull(0, 0, 34.8) << 20.0 << QStringList{peak.arg(QStringLiteral("34.8"), QStringLiteral("74 % above"),
                                                            QStringLiteral("20"))};
    // 8.1 / 20 = 0.405, 59.5 % below, rounded to 60 %; a peak at exactly half passes.
    QTest::newRow("peak below half")
        << pull(0, 0, 8.1) << 20.0 << QStringList{peak.arg(QStringLiteral("8.1"), QStringLiteral("60 % below"),
                                                           QStringLiteral("20"))};
    QTest::newRow("peak at half: fits") << pull(0, 0, 10) << 20.0 << QStringList();
    // A peak of 3 psi or a sizing of 3 psi skips the peak comparison altogether.
    QTest::newRow("a peak of 3 psi is no pull to judge") << pull(0, 0, 3) << 20.0 << QStringList();
    // Even a peak of 34.8 psi draws no warning when the sizing is only 3 psi.
    QTest::newRow("sized for 3 psi: no sizing to judge against") << pull(0, 0, 34.8) << 3.0 << QStringList();
    // Both warnings come together, at-rest first; the rest rows now run up to 809 rpm, and 34.8 /
    // 20.5 is about 70 % above.
    QTest::newRow("both")
        << pull(14.7, 10, 34.8) << 20.5
        << QStringList{atRest.arg(QStringLiteral("14.7"), QStringLiteral("0\u2013809 rpm")),
                       peak.arg(QStringLiteral("34.8"), QStringLiteral("70 % above"), QStringLiteral("20.5"))};
}

// WarningsOf finds the cases from the rows; PullWarningTexts turns each into a code and text that
// the test joins with ": ".
void TestPullCheck::warnsWhereALogDoesNotFit()
{
    QFETCH(Pull, rows);
    QFETCH(double, sizedPsi);
    QStringList warnings;
    // QLocale::c() fixes number formatting so the expected text does not depend on the test
    // machine.
    for (const PullWarningText &warning : PullWarningTexts(WarningsOf(rows, sizedPsi), QLocale::c()))
        warnings << warning.Code + QStringLiteral(": ") + warning.Text;
    QTEST(warnings, "warnings");
}

// Beside the rows; Ratings's type, declared with it.
using Seconds = std::vector<double>;

// Spans are printed from row 1 to match line numbers in a log; "none" means no pull was found, and
// the bump count covers boosted runs too short or too flat to be a pull.
void TestPullCheck::findsThePullsOfADrive_data()
{
    QTest::addColumn<Pull>("rows");
    QTest::addColumn<Seconds>("seconds");
    QTest::addColumn<QString>("found"); // "rows 3-14 | rows 20-31; 2 bumps", rows from 1

    // A row every 0.1 s: n rows of boost from rpm, rising by step a row.
    const auto boost = [](Pull &rows, int n, double rpm, double step, double psi) {
        for (int i = 0; i < n; ++i)
            rows.push_back({rpm + step * i, psi});
    };
    const auto idle = [](Pull &rows, int n) {
        for (int i = 0; i < n; ++i)
            rows.push_back({850, -10});
    };
    // Times count up in tenths of a second, by default from 0; a later row's time follows its
    // index in the log.
    const auto tenths = [](std::size_t n, std::size_t from = 0) {
        Seconds seconds;
        for (std::size_t i = 0; i < n; ++i)
            seconds.push_back(0.1 * double(from + i));
        return seconds;
    };
    // Rows 4 to 14 hold 18 psi from 3000 to 4000 rpm over 0.3 to 1.3 s: one second and 1000 rpm,
    // enough for a pull.
    Pull pull;
    idle(pull, 3);
    boost(pull, 11, 3000, 100, 18);
    idle(pull, 3);
    QTest::newRow("a pull of 1 s rising 1,000 rpm") << pull << tenths(pull.size()) << "rows 4-14; 0 bumps";
    // Ten boosted rows span only 0.9 s, so despite rising 1080 rpm the run is a bump.
    Pull short_;
    idle(short_, 3);
    boost(short_, 10, 3000, 120, 18);
    idle(short_, 3);
    QTest::newRow("0.9 s is a bump") << short_ << tenths(short_.size()) << "none; 1 bump";
    QTest::newRow("without times, 10 rows are a bump") << short_ << Seconds() << "none; 1 bump";
    QTest::newRow("without times, 11 rows are a pull") << pull << Seconds() << "rows 4-14; 0 bumps";
    // Twenty rows over 1.9 s rise only 19 × 52 = 988 rpm, under 1000, so it stays a bump; the run
    // starting at the first row and ending at the last still counts.
    Pull flat;
    boost(flat, 20, 3000, 52, 18);
    QTest::newRow("rising 988 rpm is a bump; a run cut by the start and the end counts")
        << flat << tenths(flat.size()) << "none; 1 bump";
    // Boosted rows 1 to 8 end at 0.7 s and rows 13 to 20 begin at 1.2 s; the 0.5 s between joins
    // them into one run from row 1 to 20 rising 1500 rpm.
    Pull gap;
    boost(gap, 8, 3000, 100, 18);
    idle(gap, 4);
    boost(gap, 8, 3800, 100, 18);
    QTest::newRow("4 rows off boost: 0.5 s from the last row on boost, one run")
        << gap << tenths(gap.size()) << "rows 1-20; 0 bumps";
    QTest::newRow("without times, 4 rows between: one run") << gap << Seconds() << "rows 1-20; 0 bumps";
    // Six idle rows open a 0.7 s gap; each 8-row half then lasts only 0.7 s and becomes a bump.
    Pull wide;
    boost(wide, 8, 3000, 100, 18);
    idle(wide, 6);
    boost(wide, 8, 3800, 100, 18);
    QTest::newRow("6 rows between: two runs") << wide << Seconds() << "none; 2 bumps";
    QTest::newRow("0.7 s between: two runs") << wide << tenths(wide.size()) << "none; 2 bumps";
    // Index 9 lies in the idle gap; a NaN time there splits the run even though the gap is
    // otherwise short enough.
    Seconds blank = tenths(gap.size());
    blank[9] = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("a blank time ends the run") << gap << blank << "none; 2 bumps";
    // Setting index 9 to 0.5 s puts it earlier than index 8 at 0.8 s, and a time that goes
    // backwards ends the run.
    Seconds back = tenths(gap.size());
    back[9] = 0.5;
    QTest::newRow("a time that falls back ends the run") << gap << back << "none; 2 bumps";
    // Shifting every time from index 9 on by 0.45 s puts the next boosted row at 1.65 s, 0.95 s
    // after the last one, which is too far.
    Seconds jump = tenths(gap.size());
    for (std::size_t i = 9; i < jump.size(); ++i)
        jump[i] += 0.45;
    QTest::newRow("a jump of more than 0.5 s ends the run") << gap << jump << "none; 2 bumps";
    // Rows 6 to 20 rise 3500 rpm at 20 psi; three rows at 4 psi are a lift-off spike; twenty rows
    // at 5 psi rise only 570 rpm; the last 12 rows rise from 2800 to 6430 rpm. That gives two
    // pulls and two bumps.
    Pull two;
    idle(two, 5);
    boost(two, 15, 3100, 250, 20);
    idle(two, 10);
    boost(two, 3, 2500, 0, 4);
    idle(two, 10);
    boost(two, 20, 2000, 30, 5);
    idle(two, 10);
    boost(two, 12, 2800, 330, 21);
    QTest::newRow("two pulls, a lift-off spike, part throttle")
        << two << tenths(two.size()) << "rows 6-20 | rows 74-85; 2 bumps";
    // Boost must be above 2.9 psi to count as on boost, so these rows form no run at all.
    QTest::newRow("2.9 psi is off boost") << Pull{{3000, 2.9}, {4000, 2.9}, {5000, 2.9}} << Seconds() << "none; 0 bumps";
    // A log whose every time is NaN must behave as one without times, which is what the slot's
    // timed test handles.
    const Seconds none(pull.size(), std::numeric_limits<double>::quiet_NaN());
    QTest::newRow("every time blank: a log without times") << pull << none << "rows 4-14; 0 bumps";
    // Blank times before boost starts do not stop the pull from being timed and found.
    Seconds late = tenths(pull.size());
    late[0] = late[1] = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("the first times blank") << pull << late << "rows 4-14; 0 bumps";
}

// First the batch FindPulls answer is compared with the expected text, then a streamed
// SessionCheck over the same rows must agree with the batch functions on every figure.
void TestPullCheck::findsThePullsOfADrive()
{
    QFETCH(Pull, rows);
    QFETCH(Seconds, seconds);
    // A log whose times are all blank is read as one without times.
    const bool timed = std::any_of(seconds.begin(), seconds.end(), [](double at) { return !std::isnan(at); });
    // An empty time vector asks FindPulls to work from row counts alone.
    const FoundPulls found = FindPulls(rows, timed ? seconds : Seconds());
    QStringList pulls;
    for (const RowSpan &span : found.Pulls)
        pulls << QStringLiteral("rows %1-%2").arg(span.First + 1).arg(span.Last + 1);
    QTEST(QStringLiteral("%1; %2 %3")
              .arg(pulls.isEmpty() ? QStringLiteral("none") : pulls.join(QStringLiteral(" | ")))
              .arg(found.Bumps)
              .arg(found.Bumps == 1 ? QStringLiteral("bump") : QStringLiteral("bumps")),
          "found");

    // The rows handed on one at a time, none held but the pulls': the same
    // pulls, each summed up as its rows alone, the same whole answer.
    const PullInputs engine = WorkedEngine();
    // Any valid controller and nozzle set will do here; the point is that the streamed and
    // whole-log paths agree, not the values themselves.
    const PullNozzles nozzles{OneThreeGph, {}};
    const PullController controller = ProgressiveController{5, 18};
    const PullCheck check = CheckOf(FiguresOf(engine, rows), nozzles, controller);
    const std::vector<PullSummary> summaries = SummariesOfPulls(check, engine.FlowNeededGph, found.Pulls);
    // The session is built from the same engine measure, nozzle checker and flow need as the batch
    // check, with RowsShown::Pulls keeping only the rows inside pulls in answer.Rows.
    SessionCheck session(SessionChecking{*RowMeasure::For(engine), RowChecker(nozzles, controller),
                                         engine.FlowNeededGph},
                         RowsShown::Pulls, engine.MaxBoostPsi);
    // Begin is told only whether a time vector was given; for an all-NaN vector that is true, yet
    // Timed below must still come out false, so the session decides timing from the times it
    // receives.
    session.Begin(!seconds.empty());
    // Each row is added in log order with its time, or NaN, and its line number counted from 1.
    for (std::size_t i = 0; i < rows.size(); ++i)
        session.Add(rows[i], seconds.empty() ? std::numeric_limits<double>::quiet_NaN() : seconds[i], i + 1);
    // Finish must come after the last Add; only then are the summary, pulls and bumps available.
    const SessionAnswer answer = session.Finish();
    QCOMPARE(answer.RowCount, rows.size());
    QCOMPARE(answer.Timed, timed);
    QCOMPARE(SummaryText(*answer.Summary), SummaryText(check.Summary));
    QCOMPARE(answer.Bumps, found.Bumps);
    QCOMPARE(answer.Pulls.size(), found.Pulls.size());
    // The worst pull the session names must match WorstPull over the per-pull batch summaries.
    QCOMPARE(answer.WorstPull, WorstPull(summaries));
    std::size_t listed = 0;
    // Pulls come back in the same order as FindPulls found them, and each carries the same facts
    // and summary as the batch functions give for its rows alone.
    for (std::size_t p = 0; p < found.Pulls.size(); ++p) {
        const SessionPull &got = answer.Pulls[p];
        const PullFacts facts = FactsOf(rows, found.Pulls[p]);
        QCOMPARE(got.Facts.Span.First, facts.Span.First);
        QCOMPARE(got.Facts.Span.Last, facts.Span.Last);
        QCOMPARE(got.Facts.RpmTo, facts.RpmTo);
        QCOMPARE(got.Facts.PeakBoostRpm, facts.PeakBoostRpm);
        // A pull's first line is its first row number counted from 1, the same numbering Add was
        // given.
        QCOMPARE(got.FirstLine, std::optional<std::size_t>(facts.Span.First + 1));
        QCOMPARE(got.LastSeconds.has_value(), timed);
        QCOMPARE(SummaryText(*got.Summary), SummaryText(summaries[p]));
        // The shown rows run through each pull in turn, row by row, and each must name its row and
        // its pull, both from 1, and carry the batch coverage for that row.
        for (std::size_t row = facts.Span.First; row <= facts.Span.Last; ++row, ++listed) {
            QVERIFY(listed < answer.Rows.size());
            QCOMPARE(answer.Rows[listed].Row, row + 1);
            QCOMPARE(answer.Rows[listed].Pull, p + 1);
            QCOMPARE(answer.Rows[listed].Check.CoveragePercent, check.Rows[row].CoveragePercent);
        }
    }
    // No rows outside pulls may be listed, so the count must equal the rows walked through the
    // pulls.
    QCOMPARE(answer.Rows.size(), listed);
}

// The appless main runs the tests without creating a QApplication, since nothing in this file
// needs one.
QTEST_APPLESS_MAIN(TestPullCheck)
#include "tst_pull_check.moc"
