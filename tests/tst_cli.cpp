/*
 * Runs the command-line calculator VIVERIRIR_CLI as a child process and checks its stdout, stderr
 * and exit status. The cases cover the three figures, nozzle plans, evaporation checks, pull
 * checks of logs, CSV batches and saved set-ups. RunTool sets LANG for the child after clearing
 * LC_ALL and LC_NUMERIC, writes the given bytes to its standard input and gathers the result into
 * a Finished. JsonOutput parses that output for the structured checks. Most tests come in pairs: a
 * _data method lists rows, and the test of the same name replays each row through RunTool. Across
 * all tests the statuses mean 0 success, 1 overflow or failed CSV rows, 2 bad arguments or
 * unreadable input, 3 a plan, check or pull that cannot be made, and 4 output that cannot be
 * written.
 */
#include "viveririr_version.h"

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

// Runs the command-line tool as a user or a script would and checks what it
// prints and its exit status.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void run_data();
    void run();
    void helpExplainsUsage();
    void manPageNamesWhatHelpDoes();
    void textKeepsOneDigitSystemPerLine_data();
    void textKeepsOneDigitSystemPerLine();
    void jsonPlanMatchesWorkedExample();
    void jsonPicksThatDoNotExistAreNull_data();
    void jsonPicksThatDoNotExistAreNull();
    void jsonTankTooLargeToCountKeepsThePlan();
    void jsonEvaporationMatchesAcceptanceExample();
    void jsonEvaporationLimitSaysWhy_data();
    void jsonEvaporationLimitSaysWhy();
    void jsonReportsWhatCannotBeMade_data();
    void jsonReportsWhatCannotBeMade();
    void pull_data();
    void pull();
    void jsonPullMatchesWorkedExample_data();
    void jsonPullMatchesWorkedExample();
    void jsonPullOfEachController_data();
    void jsonPullOfEachController();
    void jsonPullSaysWhatWasRead_data();
    void jsonPullSaysWhatWasRead();
    void jsonPullNamesNoRowWhereNoneCounts_data();
    void jsonPullNamesNoRowWhereNoneCounts();
    void jsonPullThatCannotBeMade_data();
    void jsonPullThatCannotBeMade();
    void pullWarnsWhereTheLogDoesNotFit();
    void pullsOfADrive_data();
    void pullsOfADrive();
    void pullFileErrorsNameTheirLine_data();
    void pullFileErrorsNameTheirLine();
    void machineFormatsIgnoreLocale_data();
    void machineFormatsIgnoreLocale();
    void csv_data();
    void csv();
    void csvWritesJsonLines();
    void csvReadsFile();
    void csvRefusesAFolderBeforeWriting();
    void fullDiskIsAnError_data();
    void fullDiskIsAnError();
    void closedPipeEndsQuietly();
    void setupRunsAsTheRunThatSavedIt_data();
    void setupRunsAsTheRunThatSavedIt();
    void setupKeepsWhatNoOptionOverrides();
    void filesInAFolderNamedInAnyScript();
    void setupRefusals_data();
    void setupRefusals();
};

namespace {

// RunTool returns a default Finished when the child times out or crashes, so Out and Err are then
// empty as well.
struct Finished {
    int Status = -1; // -1: it did not finish normally
    QString Out;
    QString Err;
};

// Windows takes a program's locale from the user's settings, not from LANG:
// there the tests of other locales cannot choose one.
constexpr bool LangChoosesTheLocale =
#ifdef Q_OS_WIN
    false;
#else
    true;
#endif

// A set-up that cannot be opened or saved is refused with the system's own
// reason, which Windows words in its own way.
#ifdef Q_OS_WIN
const QString NoSuchFile = QStringLiteral("File not found");
const QString NoSuchFolder = QStringLiteral("Path not found");
#else
const QString NoSuchFile = QStringLiteral("No such file or directory");
// Outside Windows, a missing folder on the path gives the same reason as a missing file, so the
// set-up refusals can name NoSuchFolder on every platform.
const QString NoSuchFolder = NoSuchFile;
#endif

// LC_ALL and LC_NUMERIC override LANG when the C library picks its locale, so both are removed to
// let LANG alone decide. The rest of the test's environment is passed on unchanged.
QProcessEnvironment Environment(const QString &lang)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_NUMERIC"));
    env.insert(QStringLiteral("LANG"), lang);
    return env;
}

// Writes the input and closes the write channel before waiting, so a tool that reads standard
// input reaches end of file. With no input it reaches end of file at once. Both streams are
// decoded as UTF-8.
Finished RunTool(const QStringList &args, const QString &lang = QStringLiteral("C"),
                 const QByteArray &input = {})
{
    QProcess cli;
    cli.setProcessEnvironment(Environment(lang));
    cli.start(QStringLiteral(VIVERIRIR_CLI), args);
    cli.write(input);
    cli.closeWriteChannel();
    // Waits 30 seconds at most. A timeout or a crash yields a default Finished with Status -1, and
    // every later comparison then fails.
    if (!cli.waitForFinished(30000) || cli.exitStatus() != QProcess::NormalExit)
        return {};
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()),
            QString::fromUtf8(cli.readAllStandardError())};
}

QJsonObject JsonOutput(const Finished &finished)
{
    // Output that is not a single JSON object gives an empty object. Lookups in it then yield
    // undefined values, so the checks fail rather than crash.
    return QJsonDocument::fromJson(finished.Out.toUtf8()).object();
}

// Figures worked by hand carry a few digits; the tool's carry all of them.
bool Near(const QJsonValue &value, double expected, double tolerance)
{
    // A value that is not a number fails whatever the tolerance. A tolerance of 0 asks for exact
    // equality, as the AFR check does.
    return value.isDouble() && std::abs(value.toDouble() - expected) <= tolerance;
}

QString Lines(const QStringList &lines)
{
    // Joins the lines and ends the last one too, matching the tool, which ends every line:
    // Lines({"a", "b"}) gives "a\nb\n".
    return lines.join(u'\n') + u'\n';
}

// The three figures for 6500 rpm, 20 psi and 2.0 litres in the C locale. Most expected texts start
// from them.
const QString WorkedFigures = QStringLiteral("Nozzle: 3.72 gph\nCFM: 460\nBTU: 536\n");

// The worked example's figures and its plan with a 200 psi pump.
const QString WorkedFiguresAndPlan =
    WorkedFigures + Lines({"Pick to buy: 3 gph (4.02 gph, 108 %)", "Pressure across the nozzle: 180 psi",
                           "Rating needed: 2.77 gph @ 100 psi",
                           "One nozzle, at or above: 3 gph (4.02 gph, 108 %)",
                           "One nozzle, below: 2.5 gph (3.35 gph, 90 %)",
                           "Two nozzles, at or above: 1.5 + 1.5 gph (4.02 gph, 108 %)",
                           "Two nozzles, below: 1.25 + 1.5 gph (3.69 gph, 99 %)",
                           "Fuel share: 12.2 % of 30.6 gph fuel at AFR 11.5 (recommended 10-25 %)"});

// The same with a tank, its minutes as given.
QString WorkedPlan(const QString &tankMinutes)
{
    // Appends the tank line after the plan. The minutes are passed as text, so a row can give them
    // in any notation, such as "75" or "1.49071e+301".
    return WorkedFiguresAndPlan + Lines({QStringLiteral("Tank: %1 minutes").arg(tankMinutes)});
}

// The worked pull: 6500 rpm at 20 psi on 2.0 litres, reached from no boost
// at 2500 rpm.
const QByteArray WorkedPull("2500,0\n3000,5\n3500,12\n4000,20\n5000,20\n6000,20\n6500,20\n");
// The worked figures as arguments. Every caller puts them last, after all options.
const QStringList WorkedFiguresArgs{"6500", "20", "2.0"};

QString LogFixture(const char *name)
{
    // VIVERIRIR_LOG_FIXTURES is pasted beside a string literal, so it must expand to a string
    // literal itself. The result is the fixture folder, a slash and the name.
    return QStringLiteral(VIVERIRIR_LOG_FIXTURES "/") + QLatin1String(name);
}

// The pull check of the worked pull from standard input, with the options given.
QStringList PullArgs(const QStringList &options)
{
    // The "-" makes --pull read standard input. The extra options go between the pull and the
    // figures, which stay last.
    return QStringList{"--json", "--pump", "200", "--pull", "-"} + options + WorkedFiguresArgs;
}

QJsonArray PullRows(const Finished &finished)
{
    // A missing pull or rows key yields an empty array, so a caller that indexes the result must
    // first check that rows are there.
    return JsonOutput(finished).value("pull")["rows"].toArray();
}

} // namespace

void TestCli::run_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // With no options only the three figures are printed. An empty err column makes run() require
    // an empty stderr when the status is 0.
    QTest::newRow("worked example") << "C" << QStringList{"6500", "20", "2.0"} << 0
                                    << "Nozzle: 3.72 gph\nCFM: 460\nBTU: 536\n" << "";
    // Under de_DE.UTF-8 the comma is the decimal mark for reading and writing: 6,0 litres gives
    // 36,3 gph.
    QTest::newRow("german locale reads and writes commas")
        << "de_DE.UTF-8" << QStringList{"7000", "30", "6,0"} << 0 << "Nozzle: 36,3 gph\nCFM: 1916\nBTU: 5227\n" << "";
    // A point is refused under a locale that uses a comma. The message writes the figure as this
    // locale would and adds the LC_ALL=C way out. Status 2, nothing on stdout.
    QTest::newRow("german locale refuses a point and says how it writes one")
        << "de_DE.UTF-8" << QStringList{"6500", "20", "2.0"} << 2 << ""
        << "viveririr-cli: LITERS: \"2.0\" is not a number here: this locale writes 2,0; or set LC_ALL=C\n";
    // The C locale's message gives the form with a point and no LC_ALL hint, since C already reads
    // machine notation.
    QTest::newRow("C locale refuses a decimal comma and says how it writes one")
        << "C" << QStringList{"6500", "20", "2,0"} << 2 << ""
        << "viveririr-cli: LITERS: \"2,0\" is not a number here: this locale writes 2.0\n";
    // --json always reads C notation, whatever LANG is, and writes each number at its shortest:
    // 3.72, 460, 536.
    QTest::newRow("json reads C notation under a german locale")
        << "de_DE.UTF-8" << QStringList{"--json", "6500", "20", "2.0"} << 0
        << "{\"nozzle_gph\":3.72,\"cfm\":460,\"btu\":536}\n" << "";
    QTest::newRow("json refuses a decimal comma under a german locale")
        << "de_DE.UTF-8" << QStringList{"--json", "6500", "20", "2,0"} << 2 << ""
        << "viveririr-cli: LITERS: \"2,0\" is not a number in C notation, which --json and --csv read: 2.0\n";
    // BOOST is parsed before LITERS, so only the boost's error is printed even though LITERS is
    // empty as well.
    QTest::newRow("boost is checked before litres")
        << "C" << QStringList{"6500", "abc", ""} << 2 << "" << "viveririr-cli: BOOST: \"abc\" is not a number\n";
    // 1E39 is beyond the largest float, about 3.4e38, so the figure itself is refused, with status
    // 1 rather than 2.
    QTest::newRow("overflow of a figure")
        << "C" << QStringList{"1E39", "20", "2"} << 1 << ""
        << "viveririr-cli: RPM 1E39 is too large: the calculator holds figures up to about 3.4e38\n";
    // 1E30 fits in a float but the results made from it do not, so the message names all three
    // inputs.
    QTest::newRow("overflow of the results")
        << "C" << QStringList{"1E30", "20", "2"} << 1 << ""
        << "viveririr-cli: the results of RPM 1E30, BOOST 20, LITERS 2 are too large: the calculator holds "
           "figures up to about 3.4e38\n";
    // Too few figures give status 2. With err empty and a status that is not 0, run() only
    // requires stderr to be non-empty, so the usage text need not be spelled out.
    QTest::newRow("too few arguments") << "C" << QStringList{"6500"} << 2 << "" << "";
    QTest::newRow("version") << "C" << QStringList{"--version"} << 0
                             << QStringLiteral("viveririr-cli %1\n").arg(ViveririrVersion) << "";
    QTest::newRow("version, short") << "C" << QStringList{"-v"} << 0
                                    << QStringLiteral("viveririr-cli %1\n").arg(ViveririrVersion) << "";

    // After -- a leading minus belongs to a figure: -6500 rpm gives negative figures instead of an
    // error.
    QTest::newRow("-- lets a negative first figure through")
        << "C" << QStringList{"--", "-6500", "20", "2.0"} << 0 << "Nozzle: -1.14 gph\nCFM: -460\nBTU: -164\n" << "";
    // Without --, -6500 reads as an option, and the message shows the form that uses --.
    QTest::newRow("a negative first figure without -- is explained")
        << "C" << QStringList{"-6500", "20", "2.0"} << 2 << ""
        << "viveririr-cli: -6500 reads as an option; to give a negative number, put -- before the "
           "figures: viveririr-cli [OPTIONS] -- RPM BOOST LITERS\n";

    // A 5 gallon tank at the pick to buy's 4.02 gph lasts 5 / 4.02 × 60 = 74.6 minutes, printed as
    // 75.
    QTest::newRow("plan of the worked example")
        << "C" << QStringList{"--pump", "200", "--tank", "5", "6500", "20", "2.0"} << 0
        << WorkedPlan(QStringLiteral("75"))
        << "";
    QTest::newRow("plan in german, with picks missing and a share above the band")
        << "de_DE.UTF-8"
        << QStringList{"--pump", "200", "--line-loss", "2,5", "--nozzles", "1,5  2,25", "--afr", "12,5",
                       "--tank", "3,5", "7000", "30", "6,0"}
        << 0
        << Lines({"Nozzle: 36,3 gph", "CFM: 1916", "BTU: 5227",
                  "Pick to buy: none: no size in the list reaches the flow needed",
                  "Pressure across the nozzle: 167,5 psi",
                  "Rating needed: 28,05 gph @ 100 psi", "One nozzle, at or above: none in the list",
                  "One nozzle, below: 2,25 gph (2,91 gph, 8 %)", "Two nozzles, at or above: none in the list",
                  "Two nozzles, below: 2,25 + 2,25 gph (5,82 gph, 16 %)",
                  "Fuel share: 31,0 % of 117,3 gph fuel at AFR 12,5 (above the recommended 10-25 %)",
                  "Tank: no pick reaches the flow needed"})
        << "";
    // A line loss of 0 is a value like any other and gives the same plan as none given.
    QTest::newRow("plan with no line loss, as given")
        << "C" << QStringList{"--pump", "200", "--line-loss", "0", "--tank", "5", "6500", "20", "2.0"} << 0
        << WorkedPlan(QStringLiteral("75"))
        << "";
    // 1e300 gallons last 1e300 / 4.02 × 60 ≈ 1.49e301 minutes. That is too large for fixed
    // notation, so it is printed with six significant digits and an exponent.
    QTest::newRow("a tank so large its minutes keep six digits")
        << "C" << QStringList{"--pump", "200", "--tank", "1e300", "6500", "20", "2.0"} << 0
        << WorkedPlan(QStringLiteral("1.49071e+301"))
        << "";
    // 25 psi across halves the flow: a 1e9 gph nozzle flows 5e8 gph, as
    // large a figure as its rating; the line keeps one notation.
    QTest::newRow("a pick so large its line is in one notation")
        << "C" << QStringList{"--pump", "45", "--nozzles", "1e9", "6500", "20", "2.0"} << 0
        << WorkedFigures
               + Lines({"Pick to buy: 1e+09 gph (5e+08 gph, 1.34409e+10 %)", "Pressure across the nozzle: 25 psi",
                        "Rating needed: 7.44 gph @ 100 psi", "One nozzle, at or above: 1e+09 gph (5e+08 gph, 1.34409e+10 %)",
                        "One nozzle, below: none in the list",
                        "Two nozzles, at or above: 1e+09 + 1e+09 gph (1e+09 gph, 2.68817e+10 %)",
                        "Two nozzles, below: none in the list",
                        "Fuel share: 12.2 % of 30.6 gph fuel at AFR 11.5 (recommended 10-25 %)"})
        << "";
    // 1e308 gallons times 60 overflows a double, so the tank line reads none. The plan's lines
    // stay and the status is still 0.
    QTest::newRow("a tank too large to count its minutes keeps the plan")
        << "C" << QStringList{"--pump", "200", "--tank", "1e308", "6500", "20", "2.0"} << 0
        << WorkedFiguresAndPlan + Lines({"Tank: none"}) << "";
    // A 0 psi pump is a valid value but cannot spray against 20 psi of boost: status 3, the
    // figures on stdout, the reason on stderr.
    QTest::newRow("a pump of 0 psi is a pressure, too weak for the boost")
        << "C" << QStringList{"--pump", "0", "6500", "20", "2.0"} << 3 << WorkedFigures
        << "viveririr-cli: no plan: the pump cannot spray against this boost\n";
    // A 1e308 gph nozzle times the flow factor overflows, so no plan is made and the status is 3.
    QTest::newRow("a nozzle so large that its flow overflows")
        << "C" << QStringList{"--pump", "200", "--nozzles", "1e308", "6500", "20", "2.0"} << 3 << WorkedFigures
        << "viveririr-cli: no plan: the figures are too large to plan with\n";
    QTest::newRow("a pump too weak for the boost")
        << "C" << QStringList{"--pump", "20", "6500", "20", "2.0"} << 3 << WorkedFigures
        << "viveririr-cli: no plan: the pump cannot spray against this boost\n";
    // --evaporation alone uses the check's defaults, as its first line shows: a 60 °C charge, 25
    // °C ambient air, 50 % humidity and 50 % methanol.
    QTest::newRow("evaporation of the acceptance example")
        << "C" << QStringList{"--evaporation", "6500", "20", "2.0"} << 0
        << WorkedFigures + Lines({"Evaporation check: charge 60 °C, ambient 25 °C at 50 % humidity, 50 % methanol",
                                  "Charge after injection: 36.9 °C",
                                  "Evaporated: 95.9 % of the fluid, 92.7 % of the water",
                                  "About 7 % of the water reaches the port as liquid.",
                                  "Up to 3.50 gph of this mix evaporates fully."})
        << "";
    // The pick to buy flows 4.02 gph; 3.50 gph of the mix evaporates fully.
    QTest::newRow("the pick to buy says it does not evaporate fully")
        << "C" << QStringList{"--evaporation", "--pump", "200", "6500", "20", "2.0"} << 0
        << QString(WorkedFiguresAndPlan)
               .replace(QStringLiteral("Pick to buy: 3 gph (4.02 gph, 108 %)\n"),
                        QStringLiteral("Pick to buy: 3 gph (4.02 gph, 108 %), more than the 3.50 gph of this mix "
                                       "that evaporates fully\n"))
            + Lines({"Evaporation check: charge 60 °C, ambient 25 °C at 50 % humidity, 50 % methanol",
                     "Charge after injection: 36.9 °C", "Evaporated: 95.9 % of the fluid, 92.7 % of the water",
                     "About 7 % of the water reaches the port as liquid.",
                     "Up to 3.50 gph of this mix evaporates fully."})
        << "";
    // At 0 % methanol the fluid is all water, so both evaporated shares are the same 81.5 %.
    QTest::newRow("pure water into dry air: 0 % of each is a share")
        << "C" << QStringList{"--methanol", "0", "--humidity", "0", "6500", "20", "2.0"} << 0
        << WorkedFigures + Lines({"Evaporation check: charge 60 °C, ambient 25 °C at 0 % humidity, 0 % methanol",
                                  "Charge after injection: 31.1 °C",
                                  "Evaporated: 81.5 % of the fluid, 81.5 % of the water",
                                  "About 19 % of the water reaches the port as liquid.",
                                  "Up to 3.03 gph of this mix evaporates fully."})
        << "";
    // 100 − 55.2 = 44.8 % of the water stays liquid. That line rounds to a whole percent, 45.
    QTest::newRow("the liquid share is rounded, 44.8 % to 45")
        << "C" << QStringList{"--humidity", "100", "6500", "20", "2.0"} << 0
        << WorkedFigures + Lines({"Evaporation check: charge 60 °C, ambient 25 °C at 100 % humidity, 50 % methanol",
                                  "Charge after injection: 43.6 °C",
                                  "Evaporated: 75.0 % of the fluid, 55.2 % of the water",
                                  "About 45 % of the water reaches the port as liquid.",
                                  "Up to 2.43 gph of this mix evaporates fully."})
        << "";
    // A 5 °C charge would be cooled below 0 °C by the spray, which the check does not model.
    // Status 3, printed after the figures.
    QTest::newRow("a charge that would freeze")
        << "C" << QStringList{"--charge-temp", "5", "6500", "20", "2.0"} << 3 << WorkedFigures
        << "viveririr-cli: no evaporation check: the charge would fall below freezing, which this "
           "check does not model\n";
    // In JSON an overflow becomes an object with error and error_code on stdout, and the same
    // reason also goes to stderr.
    QTest::newRow("json overflow")
        << "C" << QStringList{"--json", "1E39", "20", "2"} << 1
        << "{\"error\":\"RPM 1E39 is too large: the calculator holds figures up to about 3.4e38\","
           "\"error_code\":\"overflow\"}\n"
        << "viveririr-cli: RPM 1E39 is too large: the calculator holds figures up to about 3.4e38\n";
    // Evaporation needs air in the manifold. A boost of -20 psi is at or below -14.7, so the check
    // is refused as a bad argument, status 2, before any output.
    QTest::newRow("a boost below a vacuum leaves no air to evaporate into")
        << "C" << QStringList{"--evaporation", "--", "-6500", "-20", "10"} << 2 << ""
        << "viveririr-cli: --evaporation with BOOST -20: the boost is at or below -14.7 psi, a perfect vacuum\n";
    // Litres below zero give an air flow below zero and a flow above it.
    QTest::newRow("a negative air flow has none to evaporate into")
        << "C" << QStringList{"--evaporation", "--", "6500", "20", "-10"} << 2 << ""
        << "viveririr-cli: --evaporation with CFM -2,302: the engine's air flow is not above zero\n";
    // The calculator's figures for a boost below a full vacuum are what the
    // window shows; no check is made with it.
    QTest::newRow("figures alone for a boost below a full vacuum")
        << "C" << QStringList{"--", "6500", "-20", "2.0"} << 0 << "Nozzle: 0.05 gph\nCFM: -70\nBTU: 7\n" << "";
    // For --pump, the full vacuum is a lower bound that is itself allowed. -20 is refused here,
    // while -14.7 is planned in the row after next.
    QTest::newRow("a plan for a boost below a full vacuum")
        << "C" << QStringList{"--pump", "200", "--", "6500", "-20", "2.0"} << 2 << ""
        << "viveririr-cli: --pump with BOOST -20: the boost is below -14.7 psi, a full vacuum\n";
    // -14.71 is just below the bound. Even with --json the refusal comes before any JSON, so
    // stdout stays empty.
    QTest::newRow("a plan as JSON for a boost below a full vacuum, before any output")
        << "C" << QStringList{"--json", "--pump", "200", "--", "6500", "-14.71", "2.0"} << 2 << ""
        << "viveririr-cli: --pump with BOOST -14.71: the boost is below -14.7 psi, a full vacuum\n";
    // A pull check also needs --pump, and the pump's boost bound refuses the run with the same
    // message as a plan alone.
    QTest::newRow("a pull check for a boost below a full vacuum")
        << "C" << QStringList{"--pump", "200", "--pull", "-", "--", "6500", "-20", "2.0"} << 2 << ""
        << "viveririr-cli: --pump with BOOST -20: the boost is below -14.7 psi, a full vacuum\n";
    // The evaporation bound includes -14.7 itself ("at or below"), while the plan's bound does not
    // ("below").
    QTest::newRow("an evaporation check for a boost below a full vacuum")
        << "C" << QStringList{"--evaporation", "--", "6500", "-20", "2"} << 2 << ""
        << "viveririr-cli: --evaporation with BOOST -20: the boost is at or below -14.7 psi, a perfect vacuum\n";
    // A full vacuum itself may be planned for: the engine then needs nothing.
    QTest::newRow("a plan at a full vacuum") << "C" << QStringList{"--pump", "200", "--", "6500", "-14.7", "2.0"}
                                             << 3 << "Nozzle: 0 gph\nCFM: 0\nBTU: 0\n"
                                             << "viveririr-cli: no plan: no flow to plan for\n";
    // --json is the one option --csv accepts. An empty standard input gives status 0, no output
    // and "no rows read" on stderr.
    QTest::newRow("csv with json is accepted") << "C" << QStringList{"--csv", "-", "--json"} << 0 << ""
                                               << "viveririr-cli: no rows read\n";

    // Every refused row below gets these figures first and its own options after them.
    const QStringList figures{"6500", "20", "2.0"};
    // The pull rows need a pump and a pull from standard input before the controller, column and
    // unit checks are reached.
    const QStringList pulling{"--pump", "200", "--pull", "-"};
    // One refusal: its locale, the options placed after the figures, and the reason without the
    // tool's prefix. Each row expects status 2 and an empty stdout. Bounds appear at their edges:
    // the charge at 374 °C sits just past water's critical point of 373.946 °C, and the ambient
    // row at -300 sits below -273.15 °C.
    const struct {
        const char *name;
        const char *lang;
        QStringList options;
        const char *err;
    } refused[] = {
        {"pump not a number", "C", {"--pump", "abc"}, "--pump: \"abc\" is not a number"},
        {"pump in another locale's notation", "de_DE.UTF-8", {"--pump", "200.5"},
         "--pump: \"200.5\" is not a number here: this locale writes 200,5; or set LC_ALL=C"},
        {"pump too large", "C", {"--pump", "1e999"},
         "--pump: \"1e999\" is too large; expected a number up to about 1.8e308"},
        {"negative pump", "C", {"--pump", "-5"}, "--pump -5: expected 0 or more"},
        {"negative line loss", "C", {"--pump", "200", "--line-loss", "-1"}, "--line-loss -1: expected 0 or more"},
        {"empty nozzle list", "C", {"--pump", "200", "--nozzles", " "},
         "--nozzles \" \": expected nozzle sizes in gph, separated by blanks"},
        {"nozzle size zero", "C", {"--pump", "200", "--nozzles", "1 0"},
         "--nozzles \"1 0\": the size 0 is not above zero"},
        {"nozzle size not a number", "C", {"--pump", "200", "--nozzles", "1 x"}, "--nozzles: \"x\" is not a number"},
        {"afr zero", "C", {"--pump", "200", "--afr", "0"}, "--afr 0: expected a number above 0"},
        {"tank without pump", "C", {"--tank", "5"}, "--tank needs --pump"},
        {"nozzles without pump", "C", {"--nozzles", "1"}, "--nozzles needs --pump"},
        {"humidity above 100", "C", {"--humidity", "101"}, "--humidity 101: the humidity is outside 0 to 100 %"},
        {"methanol below 0", "C", {"--methanol", "-1"}, "--methanol -1: the methanol share is outside 0 to 100 %"},
        {"charge temperature not a number", "C", {"--charge-temp", "hot"}, "--charge-temp: \"hot\" is not a number"},
        {"charge far above water's critical point", "C", {"--charge-temp", "1e25"},
         "--charge-temp 1e25: the charge temperature is above 373.946 °C (705.1 °F), water's critical point, which "
         "this check does not model"},
        {"charge at 374 °C, just past water's critical point", "C", {"--charge-temp", "374"},
         "--charge-temp 374: the charge temperature is above 373.946 °C (705.1 °F), water's critical point, which "
         "this check does not model"},
        {"charge near the largest double, for json", "C", {"--json", "--charge-temp", "1e308"},
         "--charge-temp 1e308: the charge temperature is above 373.946 °C (705.1 °F), water's critical point, which "
         "this check does not model"},
        {"ambient below absolute zero", "C", {"--ambient-temp", "-300"},
         "--ambient-temp -300: the ambient temperature is below absolute zero, -273.15 °C (-459.67 °F)"},
        {"saturated air at 100 C", "C", {"--humidity", "100", "--ambient-temp", "100"},
         "--ambient-temp 100 at 100 % humidity: air at this temperature cannot hold this humidity: its water "
         "vapour would reach the atmosphere's pressure"},
        {"air at 130 C and the default humidity", "C", {"--ambient-temp", "130"},
         "--ambient-temp 130 at 50 % humidity: air at this temperature cannot hold this humidity: its water "
         "vapour would reach the atmosphere's pressure"},
        {"unknown option", "C", {"--bogus"}, "unknown option \"--bogus\"; see --help for the options"},
        {"option without its value", "C", {"--afr"}, "--afr needs a value, N; see --help"},
        {"a value given twice", "C", {"--pump", "200", "--pump", "300"},
         "--pump is given twice (\"200\", then \"300\"); give it once"},
        {"a switch given a value", "C", {"--json=yes"}, "--json takes no value; give it as --json"},
        {"csv with figures", "C", {"--csv", "-"}, "--csv reads the figures from the file; give no RPM BOOST LITERS"},
        {"pull without pump", "C", {"--pull", "-"}, "--pull needs --pump"},
        {"controller without pull", "C", {"--pump", "200", "--controller", "switch:5"}, "--controller needs --pull"},
        {"column without pull", "C", {"--pump", "200", "--rpm-column", "RPM"}, "--rpm-column needs --pull"},
        {"pull with no file name", "C", {"--pump", "200", "--pull", ""},
         "--pull \"\": expected a file name, or - for standard input"},
        {"pull given twice", "C", {"--pump", "200", "--pull", "a.csv", "--pull", "-"},
         "--pull is given twice (\"a.csv\", then \"-\"); give it once"},
        {"controller of no known type", "C", pulling + QStringList{"--controller", "boost:5"},
         "--controller boost:5: expected switch:S, two-stage:S1:S2, progressive:S:F or progressive:auto"},
        {"switch with two set points", "C", pulling + QStringList{"--controller", "switch:5:10"},
         "--controller switch:5:10: expected switch:S, two-stage:S1:S2, progressive:S:F or progressive:auto"},
        {"progressive with one set point", "C", pulling + QStringList{"--controller", "progressive:5"},
         "--controller progressive:5: expected switch:S, two-stage:S1:S2, progressive:S:F or progressive:auto"},
        {"progressive spelled in capitals", "C", pulling + QStringList{"--controller", "Progressive:auto"},
         "--controller Progressive:auto: expected switch:S, two-stage:S1:S2, progressive:S:F or progressive:auto"},
        {"set point not a number", "C", pulling + QStringList{"--controller", "switch:five"},
         "--controller: \"five\" is not a number"},
        {"set point missing", "C", pulling + QStringList{"--controller", "two-stage:5:"},
         "--controller: \"\" is not a number"},
        {"a switch without its set point", "C", pulling + QStringList{"--controller", "switch:"},
         "--controller: \"\" is not a number"},
        {"set point in another locale's notation", "de_DE.UTF-8",
         pulling + QStringList{"--controller", "switch:5.5"},
         "--controller: \"5.5\" is not a number here: this locale writes 5,5; or set LC_ALL=C"},
        {"set point too large", "C", pulling + QStringList{"--controller", "switch:1e999"},
         "--controller: \"1e999\" is too large; expected a number up to about 1.8e308"},
        {"second stage below the first", "C",
         pulling + QStringList{"--controller", "two-stage:12:5", "--stage2", "1"},
         "--controller two-stage:12:5: the second stage must come in at a higher boost than the first"},
        {"second stage with the first", "C",
         pulling + QStringList{"--controller", "two-stage:5:5", "--stage2", "1"},
         "--controller two-stage:5:5: the second stage must come in at a higher boost than the first"},
        {"full flow at the start", "C", pulling + QStringList{"--controller", "progressive:15:15"},
         "--controller progressive:15:15: full flow must come at a higher boost than the start"},
        {"two stages without the second", "C", pulling + QStringList{"--controller", "two-stage:5:12"},
         "--controller two-stage:5:12: expected --stage2 \"LIST\" too, the second stage's nozzles"},
        {"a second stage without two stages", "C", pulling + QStringList{"--stage2", "1"},
         "--stage2 is for a two-stage controller; give --controller two-stage:S1:S2"},
        {"empty installed list", "C", pulling + QStringList{"--installed", " "},
         "--installed \" \": expected nozzle sizes in gph, separated by blanks"},
        {"installed size below zero", "C", pulling + QStringList{"--installed", "3 -1"},
         "--installed \"3 -1\": the size -1 is not above zero"},
        {"stage 2 size not a number", "C",
         pulling + QStringList{"--controller", "two-stage:5:12", "--stage2", "1 x"},
         "--stage2: \"x\" is not a number"},
        {"empty column name", "C", pulling + QStringList{"--boost-column", ""},
         "--boost-column \"\": expected a column's name as the log's header writes it"},
        {"unknown boost unit", "C", pulling + QStringList{"--boost-unit", "furlongs"},
         "--boost-unit furlongs: expected one of: psi psia kpa kpa-abs bar bar-abs mbar mbar-abs hpa hpa-abs inhg "
         "inhg-abs psi-inhg"},
        {"boost unit without pull", "C", {"--pump", "200", "--boost-unit", "kpa"}, "--boost-unit needs --pull"},
    };
    // Options may follow the figures; a value-taking option last then lacks its value.
    for (const auto &row : refused) {
        // The "viveririr-cli: " prefix and the final line end are added here, so each err entry
        // holds only the reason.
        QTest::newRow(row.name) << row.lang << figures + row.options << 2 << ""
                                << QStringLiteral("viveririr-cli: %1\n").arg(QString::fromUtf8(row.err));
    }
    // --csv writes only the three figures, so any option but --json is refused and named in the
    // message, here --pull.
    QTest::newRow("csv with a pull, which would read standard input twice")
        << "C" << QStringList{"--csv", "-", "--pull", "-"} << 2 << ""
        << "viveririr-cli: --csv writes the three figures only and takes no options but --json; --pull is one\n";
    QTest::newRow("csv with a plan")
        << "C" << QStringList{"--csv", "-", "--pump", "200"} << 2 << ""
        << "viveririr-cli: --csv writes the three figures only and takes no options but --json; --pump is one\n";
    // A CSV file that cannot be opened is refused with status 2 and the system's reason, before
    // the output header is written.
    QTest::newRow("missing csv file")
        << "C" << QStringList{"--csv", "/nonexistent/rows.csv"} << 2 << ""
        << "viveririr-cli: cannot open /nonexistent/rows.csv: No such file or directory\n";
    // --csv may be given once. The message quotes both values in the order they were given.
    QTest::newRow("csv file given twice")
        << "C" << QStringList{"--csv", "a.csv", "--csv", "b.csv"} << 2 << ""
        << "viveririr-cli: --csv is given twice (\"a.csv\", then \"b.csv\"); give it once\n";
    QTest::newRow("csv file with no name")
        << "C" << QStringList{"--csv", ""} << 2 << ""
        << "viveririr-cli: --csv \"\": expected a file name, or - for standard input\n";
}

void TestCli::run()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, args);
    // Rows in another locale are skipped where LANG does not choose the locale, because the child
    // would run in the user's own locale.
    if (lang != QLatin1String("C") && !LangChoosesTheLocale)
        QSKIP("LANG does not choose the locale here");
    const Finished finished = RunTool(args, lang);
    // QTEST fetches the data column of the given name and compares it with the value.
    QTEST(finished.Status, "status");
    QTEST(finished.Out, "out");
    QFETCH(QString, err);
    // An empty err column only requires stderr to be empty exactly when the status is 0. A row
    // with a failing status and an empty err therefore needs some message, but not a particular
    // one.
    if (err.isEmpty())
        QCOMPARE(finished.Err.isEmpty(), finished.Status == 0);
    else
        QCOMPARE(finished.Err, err);
}

void TestCli::helpExplainsUsage()
{
    const Finished finished = RunTool({QStringLiteral("--help")});
    QCOMPARE(finished.Status, 0);
    QVERIFY(finished.Out.startsWith("Usage: viveririr-cli RPM BOOST LITERS"));
    // Each option must appear as written here, with its value placeholder. The last entry is --
    // followed by two spaces, as the help's table lays it out.
    for (const char *option : {"--json", "--pump PSI", "--line-loss PSI", "--nozzles \"LIST\"", "--afr N",
                               "--tank GALLONS", "--evaporation", "--charge-temp C", "--ambient-temp C",
                               "--humidity PERCENT", "--methanol PERCENT", "--pull FILE", "--controller SETTING",
                               "--installed \"LIST\"", "--stage2 \"LIST\"", "--rpm-column NAME",
                               "--boost-column NAME", "--boost-unit UNIT", "--csv FILE", "-v, --version", "-h, --help", "--  "})
        QVERIFY2(finished.Out.contains(QLatin1String(option)), option);
    // The help must also describe the CSV columns, the litres spelling, the sep= line, the error
    // for an overlong line and the JSON Lines output.
    for (const char *csv : {"rpm,boost,liters,nozzle_gph,cfm,btu,error,error_code,line", "litres", "sep=;",
                            "line too long", "JSON Lines"})
        QVERIFY2(finished.Out.contains(QLatin1String(csv)), csv);
    const QStringList lines = finished.Out.split(u'\n');
    // No line may be longer than 79 characters, so the help fits an 80-column terminal.
    for (const QString &line : lines)
        QVERIFY2(line.size() <= 79, qPrintable(line));
    for (const char *pull : {"switch:S", "two-stage:S1:S2", "progressive:S:F", "progressive:auto", "\"pull\"",
                             "\"source\"", "rpm,boost"})
        QVERIFY2(finished.Out.contains(QLatin1String(pull)), pull);
    // The exit status table: each status and its meaning, separated by two spaces.
    for (const char *status : {"0  success", "1  the figures overflow", "2  bad arguments",
                               "3  the plan, the evaporation check or the pull check",
                               "4  the output could not be written"})
        QVERIFY2(finished.Out.contains(QLatin1String(status)), status);
    QVERIFY(finished.Out.contains("user's locale"));
    // "C", a line end, then "notation" fixes where the help wraps. A rewording that moves that
    // break fails here.
    QVERIFY(finished.Out.contains("C\nnotation"));
    // -h must print exactly what --help prints.
    QCOMPARE(RunTool({QStringLiteral("-h")}).Out, finished.Out);
}

// The man page says what --help says: every option, every exit status and
// every error code.
void TestCli::manPageNamesWhatHelpDoes()
{
    // VIVERIRIR_CLI_MAN_PAGE names the roff source of the man page. If it cannot be opened, the
    // test fails.
    QFile page(QStringLiteral(VIVERIRIR_CLI_MAN_PAGE));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // The page's text with roff's escaped hyphens plain.
    const QString man = QString::fromUtf8(page.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    const QString help = RunTool({QStringLiteral("--help")}).Out;

    // Matches help lines that start with two spaces and a long option, optionally preceded by a
    // short option and ", ". Group 2 is the long option; group 1 is the short option with its
    // comma and space.
    static const QRegularExpression option(QStringLiteral("^  (-[a-z], )?(--[a-z-]+)"),
                                           QRegularExpression::MultilineOption);
    int options = 0;
    for (const QRegularExpressionMatch &match : option.globalMatch(help)) {
        ++options;
        QVERIFY2(man.contains(match.captured(2)), qPrintable(match.captured(2)));
        if (match.hasCaptured(1))
            QVERIFY2(man.contains(match.captured(1).chopped(2)), qPrintable(match.captured(1)));
    }
    // Every matched help line is counted, so adding or removing an option from the help means
    // changing this count of 24.
    QCOMPARE(options, 24);
    // Every error_code that the JSON and CSV outputs use must be named somewhere on the man page.
    for (const char *code : {"overflow", "not_a_number", "wrong_field_count", "line_too_long", "unclosed_quote",
                             "pump_cannot_spray", "no_flow_to_plan", "figures_too_large_to_plan",
                             "no_flow_to_check", "below_freezing", "no_flow_at_top", "no_installed_nozzles",
                             "no_boost_in_pull", "nozzles_too_small", "figures_too_large_to_check"})
        QVERIFY2(man.contains(QLatin1String(code)), code);
    // ".B 0" to ".B 4" are the roff bold lines that open each exit status entry.
    for (const char *status : {".B 0", ".B 1", ".B 2", ".B 3", ".B 4"})
        QVERIFY2(man.contains(QLatin1String(status)), status);
}

void TestCli::textKeepsOneDigitSystemPerLine_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("lines");

    // The arguments use Arabic-Indic digits, with the Arabic decimal separator for the pull row's
    // set points, as ar_EG writes them. The 17 lines are the three figures, eight plan lines, the
    // tank line and five evaporation lines. In the second row, the 11 lines before the pull's are
    // the figures and the plan. Its log keeps C notation, and its first boost, -3.5 psi, is a
    // vacuum.
    QTest::newRow("plan and evaporation check")
        << QStringList{QStringLiteral("--tank"), QStringLiteral("٥"), QStringLiteral("--evaporation")} << QByteArray()
        << 17;
    // Three lines before the table, its heading, seven rows, five after it.
    QTest::newRow("pull check, a point and a vacuum")
        << QStringList{QStringLiteral("--pull"), QStringLiteral("-"), QStringLiteral("--controller"),
                       QStringLiteral("progressive:٥٫٥:١٩٫٥")}
        << QByteArray("2500,-3.5\n3000,5\n3500,12\n4000,20\n5000,20\n6000,20\n6500,20\n") << 11 + 3 + 8 + 5;
}

// Where the locale has digits of its own, no line mixes them with Latin ones.
void TestCli::textKeepsOneDigitSystemPerLine()
{
    if (!LangChoosesTheLocale)
        QSKIP("LANG does not choose the locale here");
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    // The pump and the figures are also written in the locale's digits, so the tool must read
    // those digits as well as write them.
    const Finished finished =
        RunTool(QStringList{QStringLiteral("--pump"), QStringLiteral("٢٠٠")} + options
                    + QStringList{QStringLiteral("٦٥٠٠"), QStringLiteral("٢٠"), QStringLiteral("٢٫٠")},
                QStringLiteral("ar_EG.UTF-8"), input);
    QCOMPARE(finished.Status, 0);
    static const QRegularExpression latin(QStringLiteral("[0-9]"));
    // U+0660 to U+0669 are the Arabic-Indic digits zero to nine.
    static const QRegularExpression arabic(QStringLiteral("[\u0660-\u0669]"));
    // Empty parts are skipped, so the final line end adds no line to the count.
    const QStringList lines = finished.Out.split(u'\n', Qt::SkipEmptyParts);
    QTEST(int(lines.size()), "lines");
    // A line may hold Latin digits or the locale's digits, but a line holding both fails the test.
    for (const QString &line : lines)
        QVERIFY2(!(line.contains(latin) && line.contains(arabic)), qPrintable(line));
}

void TestCli::jsonPlanMatchesWorkedExample()
{
    const Finished finished = RunTool({"--json", "--pump", "200", "6500", "20", "2.0"});
    QCOMPARE(finished.Status, 0);
    // The calculator's singles at their shortest, keys in the documented order.
    QVERIFY(finished.Out.startsWith("{\"nozzle_gph\":3.72,\"cfm\":460,\"btu\":536,\"plan\":{\"pump_psi\":200,"
                                    "\"boost_psi\":20,\"line_loss_psi\":0,\"differential_psi\":180,\"flow_factor\":"));
    // The flow needed is the nozzle figure, 3.72 gph, written at its shortest.
    QVERIFY(finished.Out.contains("\"flow_needed_gph\":3.72,\"rating_needed_gph\":"));
    // The one-nozzle picks come before the two-nozzle picks, and those before the fuel share, in
    // the documented key order.
    QVERIFY(finished.Out.indexOf("\"one_nozzle\"") < finished.Out.indexOf("\"two_nozzles\""));
    QVERIFY(finished.Out.indexOf("\"two_nozzles\"") < finished.Out.indexOf("\"fuel_share\""));
    // The output ends by closing the plan and then the whole object, followed by one line end.
    QVERIFY(finished.Out.endsWith("}}\n"));

    // Every double at its shortest exact text: sqrt(1.8), not rounded.
    QVERIFY(finished.Out.contains("\"flow_factor\":1.3416407864998738,"));
    const QJsonObject plan = JsonOutput(finished)[QStringLiteral("plan")].toObject();
    // 200 psi of pump against 20 psi of boost leaves 180 psi across the nozzle. The flow factor is
    // sqrt(180 / 100) = 1.3416, so the rating needed is 3.72 / 1.3416 = 2.7727 gph at 100 psi.
    QVERIFY(Near(plan["rating_needed_gph"], 2.77272, 1e-5));
    const QJsonObject one = plan["one_nozzle"].toObject();
    QCOMPARE(one["below"]["nozzles_gph"].toArray(), QJsonArray({2.5}));
    // A 2.5 gph nozzle flows 2.5 × 1.3416 = 3.354 gph, which is 3.354 / 3.72 = 90.16 % of the
    // need.
    QVERIFY(Near(one["below"]["flow_gph"], 3.35410, 1e-5));
    QVERIFY(Near(one["below"]["percent"], 90.164, 1e-3));
    QCOMPARE(one["at_or_above"]["nozzles_gph"].toArray(), QJsonArray({3}));
    // A 3 gph nozzle flows 3 × 1.3416 = 4.0249 gph, 108.2 % of 3.72, so it is the smallest single
    // nozzle at or above the need.
    QVERIFY(Near(one["at_or_above"]["flow_gph"], 4.02492, 1e-5));
    QVERIFY(Near(one["at_or_above"]["percent"], 108.197, 1e-3));
    const QJsonObject two = plan["two_nozzles"].toObject();
    QCOMPARE(two["below"]["nozzles_gph"].toArray(), QJsonArray({1.25, 1.5}));
    QCOMPARE(two["at_or_above"]["nozzles_gph"].toArray(), QJsonArray({1.5, 1.5}));
    const QJsonObject fuel = plan["fuel_share"].toObject();
    QVERIFY(Near(fuel["afr"], 11.5, 0));
    // The fuel at AFR 11.5 is exactly 30.6 gph, and 3.72 / 30.6 = 12.157 % of it, inside the 10 to
    // 25 % band.
    QVERIFY(Near(fuel["fuel_gph"], 30.6, 1e-9));
    QVERIFY(Near(fuel["percent"], 12.1569, 1e-4));
    QCOMPARE(fuel["band"].toString(), "inside");
    // No --tank was given, so the plan has no tank_minutes key at all, not even a null one.
    QVERIFY(!plan.contains("tank_minutes"));
}

void TestCli::jsonPicksThatDoNotExistAreNull_data()
{
    QTest::addColumn<QString>("nozzles");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("tankMinutes");

    QTest::addColumn<QString>("pickToBuy"); // the sizes, "null" for none
    QTest::addColumn<int>("nozzleCount");

    // A lone 10 gph size: nothing is below the need, so below is null for one and two nozzles. The
    // pick to buy is one 10 gph nozzle, and the tank gets a counted time.
    QTest::newRow("only a larger size") << "10" << "below" << true << "10" << 1;
    // A lone 0.5 gph size never reaches 3.72 gph, even as a pair: 2 × 0.5 × 1.3416 = 1.34 gph. So
    // at_or_above is null, there is no pick to buy and tank_minutes is null.
    QTest::newRow("only a smaller size") << "0.5" << "at_or_above" << false << "null" << 0;
    // Two 1.5 gph nozzles flow 3 × 1.3416 = 4.02 gph, less than one 5 gph nozzle's 6.71 gph, so
    // the pick to buy is the pair. No pick is missing here.
    QTest::newRow("a pair flows less than the one size") << "1.5 5" << "" << true << "1.5 1.5" << 2;
}

void TestCli::jsonPicksThatDoNotExistAreNull()
{
    QFETCH(QString, nozzles);
    QFETCH(QString, missing);
    const Finished finished =
        RunTool({"--json", "--pump", "200", "--nozzles", nozzles, "--tank", "5", "6500", "20", "2.0"});
    QCOMPARE(finished.Status, 0);
    const QJsonObject plan = JsonOutput(finished)["plan"].toObject();
    for (const char *picks : {"one_nozzle", "two_nozzles"}) {
        // An empty missing column ends the loop on its first pass, so that row checks no null
        // picks.
        if (missing.isEmpty())
            break;
        QVERIFY(plan[picks][missing].isNull());
        // The key must be present in the picks object as well as null.
        QVERIFY(plan[picks].toObject().contains(missing));
    }
    QFETCH(QString, pickToBuy);
    QVERIFY(plan.contains("pick_to_buy"));
    if (pickToBuy == QStringLiteral("null")) {
        QVERIFY(plan["pick_to_buy"].isNull());
    } else {
        QStringList sizes;
        // QString::number writes 1.5 as "1.5" and 10 as "10", matching the sizes in the pickToBuy
        // column, which are separated by spaces.
        for (const QJsonValue size : plan["pick_to_buy"]["nozzles_gph"].toArray())
            sizes << QString::number(size.toDouble());
        QCOMPARE(sizes.join(QLatin1Char(' ')), pickToBuy);
        QTEST(plan["pick_to_buy"]["nozzle_count"].toInt(), "nozzleCount");
        QVERIFY(plan["pick_to_buy"]["flow_gph"].isDouble() && plan["pick_to_buy"]["percent"].isDouble());
    }
    // With --tank given, tank_minutes is always present: a number, or null when nothing is bought.
    QVERIFY(plan.contains("tank_minutes"));
    QFETCH(bool, tankMinutes);
    if (tankMinutes)
        QVERIFY(plan["tank_minutes"].isDouble());
    else
        QVERIFY(plan["tank_minutes"].isNull());
}

// A tank whose minutes overflow: the plan and its picks stay, the minutes
// are null and the tool succeeds.
void TestCli::jsonTankTooLargeToCountKeepsThePlan()
{
    const Finished finished = RunTool({"--json", "--pump", "200", "--tank", "1e308", "6500", "20", "2.0"});
    QCOMPARE(finished.Status, 0);
    const QJsonObject plan = JsonOutput(finished)["plan"].toObject();
    QVERIFY(!plan.contains("error"));
    // The one-nozzle pick stays the 3 gph it is without a tank.
    QCOMPARE(plan["one_nozzle"]["at_or_above"]["nozzles_gph"].toArray().first().toDouble(), 3.0);
    QVERIFY(plan.contains("tank_minutes"));
    QVERIFY(plan["tank_minutes"].isNull());
}

void TestCli::jsonEvaporationMatchesAcceptanceExample()
{
    const Finished finished = RunTool({"--json", "--charge-temp", "60", "--ambient-temp", "25", "--humidity", "50",
                                       "--methanol", "50", "--pump", "200", "6500", "20", "2.0"});
    QCOMPARE(finished.Status, 0);
    // The evaporation object comes after the plan in the text.
    QVERIFY(finished.Out.indexOf("\"plan\"") < finished.Out.indexOf("\"evaporation\""));
    QVERIFY(finished.Out.contains("\"evaporation\":{\"charge_in_c\":60,\"ambient_c\":25,\"humidity_percent\":50,"
                                  "\"methanol_percent\":50,\"air_kg_per_min\":"));
    const QJsonObject check = JsonOutput(finished)["evaporation"].toObject();
    // The evaporation keys in their documented order. Both their number and their order are
    // checked below.
    const QStringList keys{"charge_in_c", "ambient_c", "humidity_percent", "methanol_percent", "air_kg_per_min",
                           "water_kg_per_min", "methanol_kg_per_min", "charge_out_c", "evaporated_percent",
                           "water_evaporated_percent", "saturated", "full_evaporation_limit_gph",
                           "full_evaporation_limit"};
    // The object must hold exactly this many keys, so a key added to the output must be added to
    // this list.
    QCOMPARE(check.keys().size(), keys.size());
    qsizetype previous = 0;
    for (const QString &key : keys) {
        // Each key is searched for with its quotes and colon, so one key is not found inside
        // another's name. "evaporated_percent" would otherwise also match within
        // "water_evaporated_percent". Each position must come after the one before.
        const qsizetype at = finished.Out.indexOf(QLatin1Char('"') + key + QLatin1String("\":"));
        QVERIFY2(at > previous, qPrintable(key));
        previous = at;
    }
    QVERIFY(Near(check["air_kg_per_min"], 15.962, 1e-3));
    QVERIFY(Near(check["charge_out_c"], 36.93, 0.005));
    QVERIFY(Near(check["evaporated_percent"], 95.9, 0.05));
    QVERIFY(Near(check["water_evaporated_percent"], 92.7, 0.05));
    QCOMPARE(check["saturated"].toBool(true), true);
    // 3.50 gph of this mix evaporates fully, which is less than the 4.02 gph the pick to buy
    // flows.
    QVERIFY(Near(check["full_evaporation_limit_gph"], 3.50, 0.005));
    QCOMPARE(check["full_evaporation_limit"].toString(), "found");
}

// A limit of null or 0 says why it is so.
void TestCli::jsonEvaporationLimitSaysWhy_data()
{
    QTest::addColumn<QStringList>("conditions");
    QTest::addColumn<QJsonValue>("limit");
    QTest::addColumn<QString>("reason");

    // At 100 % methanol there is no water to be left over, so the limit is null with the reason
    // no_water.
    QTest::newRow("pure methanol has no water to leave over")
        << QStringList{"--methanol", "100"} << QJsonValue(QJsonValue::Null) << "no_water";
    // Full humidity at 35 °C carries more water than a 30 °C charge can hold, so no flow
    // evaporates fully: the limit is 0, not null.
    QTest::newRow("air wetter than the charge can hold")
        << QStringList{"--charge-temp", "30", "--ambient-temp", "35", "--humidity", "100"} << QJsonValue(0)
        << "incoming_air_too_wet";
}

void TestCli::jsonEvaporationLimitSaysWhy()
{
    QFETCH(QStringList, conditions);
    const Finished finished = RunTool(QStringList{"--json"} + conditions + QStringList{"6500", "20", "2.0"});
    QCOMPARE(finished.Status, 0);
    const QJsonObject check = JsonOutput(finished)["evaporation"].toObject();
    // The QJsonValue is compared as it stands, so null and 0 count as different.
    QTEST(check["full_evaporation_limit_gph"], "limit");
    QTEST(check["full_evaporation_limit"].toString(), "reason");
    // With no water, the water share must be null and saturated false. toBool(true) turns a
    // missing or non-boolean saturated into true, so the key must be present as false.
    if (check["full_evaporation_limit"] == QStringLiteral("no_water")) {
        QVERIFY(check["water_evaporated_percent"].isNull());
        QCOMPARE(check["saturated"].toBool(true), false);
    }
}

void TestCli::jsonReportsWhatCannotBeMade_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");

    // A 20 psi pump against 20 psi of boost leaves nothing across the nozzle. The figures stay,
    // and the plan holds only error and error_code.
    QTest::newRow("pump too weak")
        << QStringList{"--pump", "20", "6500", "20", "2.0"}
        << "{\"nozzle_gph\":3.72,\"cfm\":460,\"btu\":536,\"plan\":{\"error\":\"the pump cannot spray against this "
           "boost\",\"error_code\":\"pump_cannot_spray\"}}\n";
    // 0 rpm gives zero figures, so the plan and the evaporation check each report their own error
    // in one object.
    QTest::newRow("no flow to plan for or check")
        << QStringList{"--pump", "200", "--evaporation", "0", "20", "2.0"}
        << "{\"nozzle_gph\":0,\"cfm\":0,\"btu\":0,\"plan\":{\"error\":\"no flow to plan for\",\"error_code\":"
           "\"no_flow_to_plan\"},\"evaporation\":{\"error\":\"no flow to check\",\"error_code\":\"no_flow_to_check\"}}\n";
    QTest::newRow("charge would freeze")
        << QStringList{"--charge-temp", "5", "6500", "20", "2.0"}
        << "{\"nozzle_gph\":3.72,\"cfm\":460,\"btu\":536,\"evaporation\":{\"error\":\"the charge would fall below "
           "freezing, which this check does not model\",\"error_code\":\"below_freezing\"}}\n";
    // 1e308 gph nozzles overflow once multiplied by the flow factor, so the plan reports figures
    // too large.
    QTest::newRow("a plan whose figures overflow")
        << QStringList{"--pump", "200", "--nozzles", "1e308", "6500", "20", "2.0"}
        << "{\"nozzle_gph\":3.72,\"cfm\":460,\"btu\":536,\"plan\":{\"error\":\"the figures are too large to plan "
           "with\",\"error_code\":\"figures_too_large_to_plan\"}}\n";
}

void TestCli::jsonReportsWhatCannotBeMade()
{
    QFETCH(QStringList, args);
    const Finished finished = RunTool(QStringList{"--json"} + args);
    // Status 3, with the full JSON on stdout and a reason starting "no " on stderr.
    QCOMPARE(finished.Status, 3);
    QTEST(finished.Out, "out");
    QVERIFY(finished.Err.startsWith("viveririr-cli: no "));
}

void TestCli::pull_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // A pump and a pull from standard input, the least a pull check needs.
    const QStringList pump{"--pump", "200", "--pull", "-"};
    // The line after the plan that says what was read. Standard input here holds the seven plain
    // rows of the worked pull.
    const QString fromInput = QStringLiteral("Pull: 7 rows from standard input: plain RPM and boost rows in psi.");
    const QString heading =
        QStringLiteral("Row   RPM  Boost psi  Need gph  Duty %  Delivered gph  Coverage %  Fuel share %");
    // A 3 gph nozzle on a switch at 5 psi sprays fully from 5 psi on. At 3000 rpm it delivers 3 ×
    // sqrt(1.95) = 4.189 gph against a need of 0.306, a coverage of 1370 %. Rows that matter need
    // at least 25 % of 3.72, which is 0.93 gph: rows 3 to 7. Row 1 needs nothing, so its coverage
    // is none.
    QTest::newRow("switch at 5 psi over-sprays at low RPM")
        << "C" << pump + QStringList{"--installed", "3", "--controller", "switch:5"} + WorkedFiguresArgs << WorkedPull
        << 0
        << WorkedFiguresAndPlan
               + Lines({fromInput, "Controller: boost switch at 5 psi", "Installed nozzles: 3 gph", heading,
                        "  1  2500        0.0     0.000     0.0          0.000        none           0.0",
                        "  2  3000        5.0     0.306   100.0          4.189      1370.1          52.2",
                        "  3  3500       12.0     1.030   100.0          4.113       399.2          32.4",
                        "  4  4000       20.0     2.289   100.0          4.025       175.8          21.4",
                        "  5  5000       20.0     2.862   100.0          4.025       140.7          17.1",
                        "  6  6000       20.0     3.434   100.0          4.025       117.2          14.2",
                        "  7  6500       20.0     3.720   100.0          4.025       108.2          13.1",
                        "Rows that matter, needing at least 25 % of 3.72 gph: 5",
                        "Worst coverage: 108.2 % at row 7 (6500 rpm, 20.0 psi)",
                        "Best coverage: 399.2 % at row 3 (3500 rpm, 12.0 psi)", "Rows below 90 %: 0", "No pulls (1 bump)"})
        << "";
    // With no --controller a progressive controller is suggested, and with no --installed the
    // plan's 3 gph pick is used. The full point, 20.90 psi, gives a duty at 20 psi of (20 − 9) /
    // (20.9 − 9) = 92.4 %, and 0.924 × 4.025 = 3.72 gph, exactly the top row's need. At 12 psi the
    // duty is (12 − 9) / 11.9 = 25.2 %.
    QTest::newRow("suggested progressive points through the plan's nozzle")
        << "C" << pump + WorkedFiguresArgs << WorkedPull << 0
        << WorkedFiguresAndPlan
               + Lines({fromInput,
                        "Controller: progressive from 9.0 psi, full flow at 20.90 psi (the suggested points)",
                        "Installed nozzles: 3 gph, the plan's one-nozzle pick", heading,
                        "  1  2500        0.0     0.000     0.0          0.000        none           0.0",
                        "  2  3000        5.0     0.306     0.0          0.000         0.0           0.0",
                        "  3  3500       12.0     1.030    25.2          1.037       100.6           8.2",
                        "  4  4000       20.0     2.289    92.4          3.720       162.5          19.7",
                        "  5  5000       20.0     2.862    92.4          3.720       130.0          15.8",
                        "  6  6000       20.0     3.434    92.4          3.720       108.3          13.2",
                        "  7  6500       20.0     3.720    92.4          3.720       100.0          12.1",
                        "Rows that matter, needing at least 25 % of 3.72 gph: 5",
                        "Worst coverage: 100.0 % at row 7 (6500 rpm, 20.0 psi)",
                        "Best coverage: 162.5 % at row 4 (4000 rpm, 20.0 psi)", "Rows below 90 %: 0", "No pulls (1 bump)"})
        << "";
    // The points 5,5 and 19,5 and the nozzles 1,5 1,5 are read with decimal commas. At 12 psi the
    // duty is (12 − 5.5) / (19.5 − 5.5) = 46.4 %. The piped log itself keeps its points.
    QTest::newRow("german: decimal commas in the points, the list and the table")
        << "de_DE.UTF-8"
        << pump + QStringList{"--controller", "progressive:5,5:19,5", "--installed", "1,5 1,5", "6500", "20", "2,0"}
        << WorkedPull << 0
        << Lines({"Nozzle: 3,72 gph", "CFM: 460", "BTU: 536", "Pick to buy: 3 gph (4,02 gph, 108 %)",
                  "Pressure across the nozzle: 180 psi",
                  "Rating needed: 2,77 gph @ 100 psi", "One nozzle, at or above: 3 gph (4,02 gph, 108 %)",
                  "One nozzle, below: 2,5 gph (3,35 gph, 90 %)",
                  "Two nozzles, at or above: 1,5 + 1,5 gph (4,02 gph, 108 %)",
                  "Two nozzles, below: 1,25 + 1,5 gph (3,69 gph, 99 %)",
                  "Fuel share: 12,2 % of 30,6 gph fuel at AFR 11,5 (recommended 10-25 %)", fromInput,
                  "Controller: progressive from 5,5 psi, full flow at 19,5 psi", "Installed nozzles: 1,5 + 1,5 gph",
                  heading, "  1  2500        0,0     0,000     0,0          0,000        none           0,0",
                  "  2  3000        5,0     0,306     0,0          0,000         0,0           0,0",
                  "  3  3500       12,0     1,030    46,4          1,910       185,4          15,1",
                  "  4  4000       20,0     2,289   100,0          4,025       175,8          21,4",
                  "  5  5000       20,0     2,862   100,0          4,025       140,7          17,1",
                  "  6  6000       20,0     3,434   100,0          4,025       117,2          14,2",
                  "  7  6500       20,0     3,720   100,0          4,025       108,2          13,1",
                  "Rows that matter, needing at least 25 % of 3,72 gph: 5",
                  "Worst coverage: 108,2 % at row 7 (6500 rpm, 20,0 psi)",
                  "Best coverage: 185,4 % at row 3 (3500 rpm, 12,0 psi)", "Rows below 90 %: 0", "No pulls (1 bump)"})
        << "";
    // A pull that never leaves 0 psi prints what was read and the pull count, then fails with
    // status 3 after the plan.
    QTest::newRow("no boost along the pull: what was read, then the reason")
        << "C" << pump + WorkedFiguresArgs << QByteArray("2500,0\n6500,0\n") << 3
        << WorkedFiguresAndPlan + Lines({"Pull: 2 rows from standard input: plain RPM and boost rows in psi.", "No pulls (0 bumps)"})
        << "viveririr-cli: no pull check: no boost in the pull\n";
    // 0.5 gph at 20 psi flows 0.5 × 1.3416 = 0.67 gph, 18 % of 3.72, which is too little to
    // suggest points for. No table is printed.
    QTest::newRow("nozzles too small for the top of the pull")
        << "C" << pump + QStringList{"--installed", "0.5"} + WorkedFiguresArgs << WorkedPull << 3
        << WorkedFiguresAndPlan + Lines({fromInput, "No pulls (1 bump)"})
        << "viveririr-cli: no pull check: the nozzles deliver only 18 % of the need at the top of the pull\n";
    // Nozzles of 1e308 gph make coverage and fuel share overflow, so those columns read none where
    // JSON writes null, and the summary names no worst or best row.
    QTest::newRow("nozzles beyond reason: none where JSON has null, no row named")
        << "C" << pump + QStringList{"--installed", "1e308", "--controller", "switch:5"} + WorkedFiguresArgs
        << WorkedPull << 0
        << WorkedFiguresAndPlan
               + Lines({fromInput, "Controller: boost switch at 5 psi", "Installed nozzles: 1e+308 gph", heading,
                        "  1  2500        0.0     0.000     0.0          0.000        none           0.0",
                        // A row with a number of 308 digits is in six significant digits throughout.
                        "  2  3000          5  0.305767     100   1.39642e+308        none          none",
                        "  3  3500         12   1.03029     100   1.37113e+308        none          none",
                        "  4  4000         20   2.28923     100   1.34164e+308        none          none",
                        "  5  5000         20   2.86154     100   1.34164e+308        none          none",
                        "  6  6000         20   3.43385     100   1.34164e+308        none          none",
                        "  7  6500         20      3.72     100   1.34164e+308        none          none",
                        "Rows that matter, needing at least 25 % of 3.72 gph: 5",
                        "The installed nozzles flow more than can be counted: no coverage or fuel share can be "
                        "given.",
                        "Rows below 90 %: 0", "No pulls (1 bump)"})
        << "";
    QTest::newRow("a row that is not two numbers, before any output")
        << "C" << pump + WorkedFiguresArgs << QByteArray("2500,0\n\n3000;5\n") << 2 << ""
        << "viveririr-cli: --pull: standard input, line 3: expected two numbers \"rpm,boost\"\n";
    // Empty standard input is an error in the pull's input, status 2, not a check that fails.
    QTest::newRow("nothing on standard input") << "C" << pump + WorkedFiguresArgs << QByteArray() << 2 << ""
                                               << "viveririr-cli: --pull: standard input: no data rows\n";
}

void TestCli::pull()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    if (lang != QLatin1String("C") && !LangChoosesTheLocale)
        QSKIP("LANG does not choose the locale here");
    const Finished finished = RunTool(args, lang, input);
    QTEST(finished.Status, "status");
    QTEST(finished.Out, "out");
    // Unlike run(), stderr is compared exactly, including the empty case.
    QTEST(finished.Err, "err");
}

void TestCli::jsonPullMatchesWorkedExample_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("controller"); // the JSON from "controller" to the rows
    QTest::addColumn<QList<double>>("delivered");
    QTest::addColumn<QList<double>>("coverage"); // -1 for null
    QTest::addColumn<QList<double>>("fuelShare");
    QTest::addColumn<int>("worstRow");
    QTest::addColumn<double>("worst");
    QTest::addColumn<int>("bestRow");
    QTest::addColumn<double>("best");

    QTest::newRow("switch at 5 psi")
        << QStringList{"--installed", "3", "--controller", "switch:5"}
        << "\"controller\":{\"type\":\"switch\",\"on_psi\":5},\"installed_gph\":[3],\"rows\":["
        << QList<double>{0, 4.189, 4.113, 4.025, 4.025, 4.025, 4.025}
        << QList<double>{-1, 1370.1, 399.2, 175.8, 140.7, 117.2, 108.2}
        << QList<double>{0, 52.2, 32.4, 21.4, 17.1, 14.2, 13.1} << 7 << 108.2 << 3 << 399.2;
    // --installed 3 without --controller, so the progressive controller with suggested points is
    // used: start 9 psi, full flow 20.9 psi.
    QTest::newRow("progressive, suggested")
        << QStringList{"--installed", "3"}
        << "\"controller\":{\"type\":\"progressive\",\"start_psi\":9,\"full_psi\":20.9"
        << QList<double>{0, 0, 1.037, 3.72, 3.72, 3.72, 3.72}
        << QList<double>{-1, 0, 100.6, 162.5, 130.0, 108.3, 100.0}
        << QList<double>{0, 0, 8.2, 19.7, 15.8, 13.2, 12.1} << 7 << 100.0 << 4 << 162.5;
}

void TestCli::jsonPullMatchesWorkedExample()
{
    QFETCH(QStringList, options);
    const Finished finished = RunTool(PullArgs(options), QStringLiteral("C"), WorkedPull);
    QCOMPARE(finished.Status, 0);
    QCOMPARE(finished.Err, QString());
    // The pull follows the plan; its keys in the documented order.
    QVERIFY(finished.Out.indexOf("\"plan\":") < finished.Out.indexOf(",\"pull\":{\"source\":{\"file\":\"-\","));
    QFETCH(QString, controller);
    QVERIFY2(finished.Out.contains(controller), qPrintable(finished.Out));
    // Where the model gives an exact figure, it is written exactly: the top of
    // the pull needs the calculator's 3.72 as shown.
    QVERIFY(finished.Out.contains("\"rows\":[{\"rpm\":2500,\"boost_psi\":0,\"need_gph\":0,\"duty\":0,"
                                  "\"delivered_gph\":0,\"coverage_percent\":null,\"fuel_share_percent\":0},"
                                  "{\"rpm\":3000,\"boost_psi\":5,"));
    // The top row's need is written exactly as the calculator's 3.72.
    QVERIFY(finished.Out.contains("{\"rpm\":6500,\"boost_psi\":20,\"need_gph\":3.72,\"duty\":"));

    const QJsonObject pull = JsonOutput(finished)["pull"].toObject();
    // With --controller the pull object has nine keys. Without it a tenth is added, suggested.
    QCOMPARE(pull.keys().size(), options.contains("--controller") ? 9 : 10);
    QCOMPARE(pull["warnings"].toArray(), QJsonArray());
    const QJsonArray rows = pull["rows"].toArray();
    QCOMPARE(rows.size(), 7);
    // The need of each row of the worked pull. It is the same for both data rows, since the
    // controller changes only what is delivered.
    const QList<double> needs{0, 0.306, 1.030, 2.289, 2.862, 3.434, 3.72};
    QFETCH(QList<double>, delivered);
    QFETCH(QList<double>, coverage);
    QFETCH(QList<double>, fuelShare);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows[i].toObject();
        // Failure messages name rows from 1, as the text table numbers them.
        const QByteArray where = QByteArray::number(i + 1);
        // Each row has exactly the seven keys shown in the text above: rpm, boost_psi, need_gph,
        // duty, delivered_gph, coverage_percent and fuel_share_percent.
        QCOMPARE(row.keys().size(), 7);
        QVERIFY2(Near(row["need_gph"], needs[i], 5e-4), where);
        QVERIFY2(Near(row["delivered_gph"], delivered[i], 5e-4), where);
        // A negative coverage in the data stands for null, as for the first row, whose need is 0.
        QVERIFY2(coverage[i] < 0 ? row["coverage_percent"].isNull() : Near(row["coverage_percent"], coverage[i], 0.05),
                 where);
        QVERIFY2(Near(row["fuel_share_percent"], fuelShare[i], 0.05), where);
    }

    const QJsonObject summary = pull["summary"].toObject();
    // Six keys: rows_that_matter, the worst and best rows with their coverages, and rows_below_90.
    QCOMPARE(summary.keys().size(), 6);
    QCOMPARE(summary["rows_that_matter"].toInt(), 5);
    QTEST(summary["worst_row"].toInt(), "worstRow");
    QTEST(summary["best_row"].toInt(), "bestRow");
    QFETCH(double, worst);
    QFETCH(double, best);
    QVERIFY(Near(summary["worst_coverage_percent"], worst, 0.05));
    QVERIFY(Near(summary["best_coverage_percent"], best, 0.05));
    // toInt(-1) makes a missing key fail rather than read as 0.
    QCOMPARE(summary["rows_below_90"].toInt(-1), 0);

    if (!options.contains("--controller")) {
        // Starts are whole tenths of a psi; the full point gives the top row its need.
        QVERIFY(finished.Out.contains("\"suggested\":{\"start_psi\":9,\"full_psi\":"));
        QVERIFY(Near(pull["suggested"]["full_psi"], 20.90, 0.005));
        // The controller in use is the suggested one, so both full points must be equal.
        QCOMPARE(pull["controller"]["full_psi"], pull["suggested"]["full_psi"]);
    }
}

// What each controller writes: its points, the nozzles smallest first, and
// what it delivers at and either side of its points.
void TestCli::jsonPullOfEachController_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("controller"); // the JSON from "controller" to the rows
    QTest::addColumn<QJsonValue>("dutyAt5");
    QTest::addColumn<double>("deliveredAt5");
    QTest::addColumn<QJsonValue>("dutyAt12");
    QTest::addColumn<double>("deliveredAt12");
    QTest::addColumn<double>("deliveredAt20");

    // Full flow of 1 gph of rating: at 5 psi sqrt(1.95) = 1.396424, at 12
    // psi sqrt(1.88) = 1.371131, at 20 psi sqrt(1.8) = 1.341641.
    QTest::newRow("two stages: the second adds its group from its point")
        << QStringList{"--installed", "3", "--controller", "two-stage:5:15", "--stage2", "1 0.5"}
        << "\"controller\":{\"type\":\"two-stage\",\"on_psi\":5,\"second_psi\":15},\"installed_gph\":[3],"
           "\"stage2_gph\":[0.5,1],\"rows\":["
        << QJsonValue(QJsonValue::Null) << 4.189272 << QJsonValue(QJsonValue::Null) << 4.113393 << 6.037384;
    // Progressive from 5 to 15 psi: at 12 psi the duty is (12 − 5) / 10 = 0.7, delivering 0.7 × 3
    // × 1.371131 = 2.879 gph. At 20 psi the flow is full, 3 × 1.341641 = 4.0249 gph. The installed
    // sizes are written smallest first, [1,2].
    QTest::newRow("progressive from given points: closed at the start, 0.7 at 12 psi")
        << QStringList{"--installed", "2 1", "--controller", "progressive:5:15"}
        << "\"controller\":{\"type\":\"progressive\",\"start_psi\":5,\"full_psi\":15},\"installed_gph\":[1,2],"
           "\"rows\":["
        << QJsonValue(0) << 0.0 << QJsonValue(0.7) << 2.879375 << 4.024922;
    // A switch at 12 psi is off at 5 psi, duty 0, and fully on at 12 psi: 3 × 1.371131 = 4.113
    // gph.
    QTest::newRow("switch: on at its point")
        << QStringList{"--installed", "1.5 1.5", "--controller", "switch:12"}
        << "\"controller\":{\"type\":\"switch\",\"on_psi\":12},\"installed_gph\":[1.5,1.5],\"rows\":["
        << QJsonValue(0) << 0.0 << QJsonValue(1) << 4.113393 << 4.024922;
}

void TestCli::jsonPullOfEachController()
{
    QFETCH(QStringList, options);
    const Finished finished = RunTool(PullArgs(options), QStringLiteral("C"), WorkedPull);
    QCOMPARE(finished.Status, 0);
    QFETCH(QString, controller);
    QVERIFY2(finished.Out.contains(controller), qPrintable(finished.Out));
    const QJsonObject pull = JsonOutput(finished)["pull"].toObject();
    QVERIFY(!pull.contains("suggested"));
    // stage2_gph appears only for a two-stage controller. In that row, duty is null at both
    // points, and at 20 psi both groups flow: (3 + 1 + 0.5) × 1.341641 = 6.037 gph.
    QCOMPARE(pull.contains("stage2_gph"), controller.contains("two-stage"));
    const QJsonArray rows = pull["rows"].toArray();
    QCOMPARE(rows.size(), 7);
    // rows[1] is 3000 rpm at 5 psi and rows[2] is 3500 rpm at 12 psi in the worked pull. rows[6]
    // is the top, at 20 psi.
    QTEST(rows[1]["duty"], "dutyAt5");
    QTEST(rows[2]["duty"], "dutyAt12");
    QFETCH(double, deliveredAt5);
    QFETCH(double, deliveredAt12);
    QFETCH(double, deliveredAt20);
    QVERIFY(Near(rows[1]["delivered_gph"], deliveredAt5, 1e-6));
    QVERIFY(Near(rows[2]["delivered_gph"], deliveredAt12, 1e-6));
    QVERIFY(Near(rows[6]["delivered_gph"], deliveredAt20, 1e-6));
}

// The source object and the text's first pull line say what was read from a
// log: its columns as written, the unit, gauge or absolute, the separator
// and the rows skipped; each row's boost converted to gauge psi.
void TestCli::jsonPullSaysWhatWasRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QJsonObject>("source"); // without "file"
    QTest::addColumn<QString>("separator");  // as the JSON text writes it
    QTest::addColumn<double>("firstBoostPsi");
    QTest::addColumn<QString>("read");       // the text's line, after the file

    // One expected source object. The defaults describe a comma-separated log in gauge psi with
    // nothing skipped.
    struct Source {
        const char *Layout = "csv";
        int Read = 0;
        int Skipped = 0;
        QJsonArray SkippedLines;
        const char *Rpm = nullptr;
        const char *Boost = nullptr;
        const char *Unit = "psi";
        bool Inferred = false;
        bool Absolute = false;
        const char *Separator = ",";
        QJsonArray RpmCandidates;
        QJsonArray BoostCandidates;
        int Implausible = 0;
        QJsonArray ImplausibleLines;
    };
    // Builds the expected JSON. rpm_column and boost_column are added only when set, so plain rows
    // without a header lack both keys.
    const auto source = [](const Source &read) {
        QJsonObject object{{"layout", read.Layout},
                           {"rows_read", read.Read},
                           {"rows_skipped", read.Skipped},
                           {"skipped_lines", read.SkippedLines},
                           {"implausible_rows", read.Implausible},
                           {"implausible_lines", read.ImplausibleLines},
                           {"rpm_candidates", read.RpmCandidates},
                           {"boost_candidates", read.BoostCandidates},
                           {"boost_unit", read.Unit},
                           {"boost_unit_inferred", read.Inferred},
                           {"absolute", read.Absolute},
                           {"separator", read.Separator}};
        if (read.Rpm)
            object.insert("rpm_column", read.Rpm);
        if (read.Boost)
            object.insert("boost_column", read.Boost);
        return object;
    };
    // 135 kPa absolute: 135 / 6.894757 - 14.7 = 4.880095 psi.
    QTest::newRow("columns named, in another case than the header's")
        << "several-candidates.csv" << QStringList{"--rpm-column", "rpm target", "--boost-column", "map"}
        << source({"csv", 2, 0, {}, "RPM Target", "MAP", "kPa", true, true, ",", {"Engine Speed"}, {"Boost"}, 0, {}})
        << "\",\"" << 4.880095
        << ": RPM from \"RPM Target\" (also found: \"Engine Speed\"), boost from \"MAP\" (kPa, inferred, absolute; "
           "also found: \"Boost\"); separator \",\", time from \"Time\".";
    // Without named columns, Engine Speed is taken and RPM Target is not listed as a candidate,
    // while the gauge Boost column still is.
    QTest::newRow("the absolute MAP by default, the gauge boost also found")
        << "several-candidates.csv" << QStringList()
        << source({"csv", 2, 0, {}, "Engine Speed", "MAP", "kPa", true, true, ",", {}, {"Boost"}, 0, {}}) << "\",\""
        << 4.880095
        << ": RPM from \"Engine Speed\", boost from \"MAP\" (kPa, inferred, absolute; also found: \"Boost\"); "
           "separator \",\", time from \"Time\".";
    QTest::newRow("tabs, psia and a row of separators skipped")
        << "tabs-map-psia.tsv" << QStringList()
        << source({"csv", 3, 1, {3}, "Engine Speed (rpm)", "MAP (psia)", "psia", false, true, "\t", {}, {}, 0, {}}) << "\"\\t\""
        << -1.5
        << ": RPM from \"Engine Speed (rpm)\", boost from \"MAP (psia)\" (psia, absolute); separator tab, time "
           "from \"Time\"; 1 row skipped (line 3).";
    // -0.30 bar x 14.503774 = -4.351132 psi.
    QTest::newRow("semicolons and decimal commas, bar")
        << "semicolon-decimal-comma.csv" << QStringList()
        << source({"csv", 3, 0, {}, "RPM", "Boost Pressure Relative (bar)", "bar", false, false, ";", {}, {}, 0, {}}) << "\";\""
        << -4.351132
        << ": RPM from \"RPM\", boost from \"Boost Pressure Relative (bar)\" (bar, gauge); separator \";\", time "
           "from \"Time (s)\".";
    // Nine rows are skipped. Only the first five lines are listed, and the text adds the rest as a
    // count: 9 − 5 = 4 more.
    QTest::newRow("broken rows: the first five lines, and how many more")
        << "broken-rows.csv" << QStringList()
        << source({"csv", 4, 9, {3, 4, 5, 6, 7}, "RPM", "Boost (psi)", "psi", false, false, ",", {}, {}, 0, {}}) << "\",\"" << 5.0
        << ": RPM from \"RPM\", boost from \"Boost (psi)\" (psi, gauge); separator \",\"; 9 rows skipped (lines 3, "
           "4, 5, 6, 7 and 4 more).";
    QTest::newRow("a glitch of 3,700 psi is no sample")
        << "glitch.csv" << QStringList()
        << source({"csv", 2, 0, {}, "RPM", "Boost (psi)", "psi", false, false, ",", {}, {}, 1, {3}}) << "\",\""
        << 5.0
        << ": RPM from \"RPM\", boost from \"Boost (psi)\" (psi, gauge); separator \",\"; 1 implausible sample "
           "skipped (line 3).";
    // 352 hPa absolute: 35.2 / 6.894757 - 14.7 = -9.594685 psi.
    QTest::newRow("an ME7Logger log by its marks")
        << "layouts/me7logger-padded.csv" << QStringList()
        << source({"me7logger", 7, 0, {}, "nmot_w", "pvdkds_w", "mbar", false, true, ",", {}, {"ps_w"}, 0, {}}) << "\",\""
        << 0.432077
        << " (ME7Logger layout): RPM from \"nmot_w\", boost from \"pvdkds_w\" (mbar, absolute; also found: \"ps_w\"); "
           "separator \",\", "
           "time from \"TimeStamp\".";
    // --boost-unit HPA is matched in any case and overrides the header's mbar. The unit is
    // reported as given.
    QTest::newRow("a unit given over the file's, in any case")
        << "bracket-units-mbar.csv" << QStringList{"--boost-unit", "HPA"}
        << source({"csv", 3, 0, {}, "RPM [1/min]", "Boost [mbar]", "hPa", false, false, ",", {}, {}, 0, {}}) << "\",\"" << 3.625943
        << ": RPM from \"RPM [1/min]\", boost from \"Boost [mbar]\" (hPa, given, gauge); separator \",\", time from "
           "\"Time [ms]\".";
    // With psi-inhg, readings at or above zero are read as psi and readings below zero as inHg of
    // vacuum.
    QTest::newRow("a boost gauge's MAP in psi above zero, inHg below, given")
        << "layouts/zeitronix-zt2.csv" << QStringList{"--boost-unit", "psi-inhg"}
        << source({"csv", 4, 0, {}, "RPM", "MAP", "psi, inHg below zero", false, false, ",", {}, {"MAP#2"}, 0, {}})
        << "\",\"" << -10.7066703978
        << ": RPM from \"RPM\", boost from \"MAP\" (psi, inHg below zero, given, gauge; also found: \"MAP#2\"); "
           "separator \",\", time from \"Time\".";
    QTest::newRow("five other candidates, each named")
        << "five-other-pressures.csv" << QStringList()
        << source({"csv", 2, 0, {}, "RPM", "MAP", "kPa", true, true, ",", {},
                   {"Manifold Pressure", "Boost", "Intake Pressure", "Boost Pressure", "Charge Pressure"}, 0, {}})
        << "\",\"" << -9.623679
        << ": RPM from \"RPM\", boost from \"MAP\" (kPa, inferred, absolute; also found: \"Manifold Pressure\", "
           "\"Boost\", \"Intake Pressure\", \"Boost Pressure\", \"Charge Pressure\"); separator \",\", time from \"Time\".";
    // A file without a header reads as plain rows: the layout is rows, and no column is named.
    QTest::newRow("plain rows name no columns")
        << "no-header.csv" << QStringList() << source({"rows", 4, 0, {}, nullptr, nullptr, "psi", false, false, ",", {}, {}, 0, {}})
        << "\",\"" << 0.0 << ": plain RPM and boost rows in psi.";
    QTest::newRow("plain rows in a unit given")
        << "no-header.csv" << QStringList{"--boost-unit", "kpa"}
        << source({"rows", 4, 0, {}, nullptr, nullptr, "kPa", false, false, ",", {}, {}, 0, {}}) << "\",\"" << 0.0
        << ": plain RPM and boost rows in kPa.";
}

void TestCli::jsonPullSaysWhatWasRead()
{
    QFETCH(QString, file);
    QFETCH(QStringList, columns);
    const QString path = LogFixture(qPrintable(file));
    const QStringList args =
        QStringList{"--pump", "200", "--controller", "switch:0", "--installed", "3", "--pull", path} + columns
        + WorkedFiguresArgs;
    // The same arguments run twice: with --json for the source object, and as text for the line
    // that says what was read.
    const Finished json = RunTool(QStringList{"--json"} + args);
    QCOMPARE(json.Status, 0);
    QJsonObject source = JsonOutput(json).value("pull")["source"].toObject();
    // take() removes the file key, so the rest can be compared with the data column, which leaves
    // it out.
    QCOMPARE(source.take("file").toString(), path);
    QTEST(source, "source");
    QFETCH(QString, separator);
    // The separator is the source object's last key, and JSON writes a tab as \t.
    QVERIFY(json.Out.contains("\"separator\":" + separator + "}"));
    QFETCH(double, firstBoostPsi);
    QVERIFY(Near(PullRows(json).first()["boost_psi"], firstBoostPsi, 1e-6));

    const Finished text = RunTool(args);
    QCOMPARE(text.Status, 0);
    QFETCH(QString, read);
    const QString rows = QString::number(source["rows_read"].toInt());
    // The text line reads "Pull: N rows from PATH", followed by the data's read column.
    QVERIFY2(text.Out.contains(QStringLiteral("\nPull: %1 rows from %2%3\n").arg(rows, path, read)),
             qPrintable(text.Out));
}

// Where no row needs a quarter of the top's flow, or the coverage of the
// rows that do is beyond counting, the summary names no row.
void TestCli::jsonPullNamesNoRowWhereNoneCounts_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("rowsThatMatter");
    // Both rows need less than 25 % of 3.72 gph, which is 0.93 gph: 3000 rpm at 5 psi needs 0.306.
    // So no row matters, and the rows need not be in order.
    QTest::newRow("no row needs a quarter of the top's flow") << "3" << QByteArray("3000,5\n2500,0\n") << 0;
    // Five rows matter, but 1e308 gph of nozzles leaves no coverage that can be counted.
    QTest::newRow("nozzles beyond reason: no coverage to count") << "1e308" << WorkedPull << 5;
}

void TestCli::jsonPullNamesNoRowWhereNoneCounts()
{
    QFETCH(QString, installed);
    QFETCH(QByteArray, input);
    const Finished finished =
        RunTool(PullArgs({"--controller", "switch:5", "--installed", installed}), QStringLiteral("C"), input);
    QCOMPARE(finished.Status, 0);
    const QJsonObject summary = JsonOutput(finished).value("pull")["summary"].toObject();
    QTEST(summary.value("rows_that_matter").toInt(-1), "rowsThatMatter");
    // Each key must be present and null. A missing key gives undefined, which isNull rejects.
    for (const char *key : {"worst_row", "best_row", "worst_coverage_percent", "best_coverage_percent"})
        QVERIFY2(summary.value(QLatin1String(key)).isNull(), key);
}

void TestCli::jsonPullThatCannotBeMade_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("code");

    QTest::newRow("no boost in the pull to suggest points for")
        << PullArgs({}) << QByteArray("2500,0\n6500,0\n") << "no boost in the pull" << "no_boost_in_pull";
    // 0.5 gph x 1.341641 = 0.67 gph against 3.72: 18 %.
    QTest::newRow("nozzles too small to suggest points for")
        << PullArgs({"--installed", "0.5"}) << WorkedPull
        << "the nozzles deliver only 18 % of the need at the top of the pull" << "nozzles_too_small";
    // Neither 0.5 nor 1 gph reaches 3.72 gph alone (1 × 1.3416 = 1.34), so the plan has no
    // one-nozzle pick to install.
    QTest::newRow("no pick to take as the installed nozzles")
        << PullArgs({"--nozzles", "0.5 1"}) << WorkedPull
        << "the plan has no one-nozzle pick at or above the flow needed to take as the installed nozzles; "
           "give --installed"
        << "no_installed_nozzles";
    // A 20 psi pump cannot plan at all, so there is no pick either, and the pull check fails with
    // the same code.
    QTest::newRow("a pump too weak to plan leaves no pick")
        << QStringList{"--json", "--pump", "20", "--pull", "-", "6500", "20", "2.0"} << WorkedPull
        << "the plan has no one-nozzle pick at or above the flow needed to take as the installed nozzles; "
           "give --installed"
        << "no_installed_nozzles";
    // 1e308 x 1.341641 / 3.72 times the boost overflows the full point.
    QTest::newRow("nozzles so large the suggested full point overflows")
        << PullArgs({"--installed", "1e308"}) << WorkedPull
        << "the figures are too large to suggest progressive points with" << "figures_too_large_to_check";
    // RPM 0 gives a need of 0 at the top of the pull.
    QTest::newRow("no flow needed at the top of the pull")
        << QStringList{"--json", "--pump", "200", "--installed", "3", "--pull", "-", "0", "20", "2.0"} << WorkedPull
        << "no flow needed at the top of the pull" << "no_flow_at_top";
}

// A log whose boost reads 14.7 psi with the engine stopped and peaks far
// above the boost sized for: two warnings after the summary, also beside a
// failed check's error, and the figures as they are.
void TestCli::pullWarnsWhereTheLogDoesNotFit()
{
    const QString log = LogFixture("boost-at-rest.csv");
    // The first warning's range uses an en dash, U+2013. The second warning's 74 % comes from 34.8
    // / 20 = 1.74.
    const QStringList warnings{
        "The log reads 14.7 psi of boost at rest (0\u2013214 rpm): check the pressure sensor or the log's unit.",
        "The log peaks at 34.8 psi, 74 % above the 20 psi the flow was sized for: check the log's unit, or size for "
        "the log's boost."};
    const QStringList checked{"--pump", "200", "--controller", "switch:5", "--pull", log, "6500", "20", "2.0"};
    const Finished text = RunTool(checked);
    QCOMPARE(text.Status, 0);
    // The warnings come after the summary's last line and before the pull count.
    QVERIFY2(text.Out.endsWith(QStringLiteral("Rows below 90 %: 3\nWarning: %1\nWarning: %2\nNo pulls (1 bump)\n")
                                   .arg(warnings[0], warnings[1])),
             qPrintable(text.Out));

    const QJsonObject pull = JsonOutput(RunTool(QStringList{"--json"} + checked))["pull"].toObject();
    // In JSON each warning is an object with a code and the same text, in the order the text
    // prints them.
    const QJsonArray expected{QJsonObject{{"code", "boost_at_rest"}, {"text", warnings[0]}},
                              QJsonObject{{"code", "peak_boost_far_from_sizing"}, {"text", warnings[1]}}};
    QCOMPARE(pull["warnings"].toArray(), expected);
    QCOMPARE(pull["summary"]["rows_below_90"].toInt(), 3);

    // Nozzles too small to suggest points for: the check fails, the
    // warnings stand beside its error.
    const Finished failed =
        RunTool({"--json", "--pump", "200", "--installed", "0.5", "--pull", log, "6500", "20", "2.0"});
    QCOMPARE(failed.Status, 3);
    // The failed check's JSON still ends with its warnings, an empty pulls list, a null worst_pull
    // and the bump count, all after error_code.
    QVERIFY2(failed.Out.endsWith(QStringLiteral("\"error_code\":\"nozzles_too_small\",\"warnings\":%1,\"pulls\":[],"
                                                "\"worst_pull\":null,\"bumps\":1}}\n")
                                     .arg(QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact)))),
             qPrintable(failed.Out));
}

// A drive of known pulls with idle, cruise, a lift-off spike and part
// throttle between them, a row every 0.1 s from line 2 on.
// The first and last lines of each pull.
using LineSpans = QList<QPair<int, int>>;

struct Drive {
    QByteArray Text = "Time (s),RPM,Boost (psi)\n";
    LineSpans Pulls; // their first and last lines
    int Line = 1;

    // Adds n rows, stepping RPM and boost by their steps on each row. The time is 0.1 s × (line −
    // 2), written with one decimal.
    void Rows(int n, double rpm, double rpmStep, double psi, double psiStep)
    {
        for (int i = 0; i < n; ++i) {
            ++Line;
            Text += QStringLiteral("%1,%2,%3\n").arg(0.1 * (Line - 2), 0, 'f', 1).arg(rpm + rpmStep * i).arg(
                psi + psiStep * i).toUtf8();
        }
    }
    // Records the lines the n rows will take, Line + 1 to Line + n, before they are written.
    void Pull(int n, double rpm, double rpmStep, double psi, double psiStep)
    {
        Pulls.append({Line + 1, Line + n});
        Rows(n, rpm, rpmStep, psi, psiStep);
    }
    // The pull's lines alone, under the header.
    QByteArray Alone(int pull) const
    {
        // Lines are counted from 1, so line L is lines[L − 1]. The final line end leaves an empty
        // last element, which is never read.
        const QList<QByteArray> lines = Text.split('\n');
        QByteArray alone = lines[0] + '\n';
        for (int line = Pulls[pull].first; line <= Pulls[pull].second; ++line)
            alone += lines[line - 1] + '\n';
        return alone;
    }
};

void TestCli::pullsOfADrive_data()
{
    QTest::addColumn<QByteArray>("drive");
    QTest::addColumn<LineSpans>("pulls");
    QTest::addColumn<int>("bumps");
    QTest::addColumn<int>("worst");

    Drive drive;
    drive.Rows(20, 850, 0, -10, 0);    // idle
    drive.Pull(20, 3100, 200, 8, 0.7); // third gear, to 6,900 rpm and 21.3 psi
    drive.Rows(8, 4000, -100, -12, 0); // lifted off
    drive.Rows(3, 3200, 0, 5, 0);      // a spike
    drive.Rows(15, 2500, 0, -8, 0);    // cruise
    drive.Rows(20, 2400, 20, 4, 0);    // part throttle on boost
    drive.Rows(15, 1200, 0, -9, 0);    // traffic
    // The second pull: 15 rows, from 2800 to 2800 + 250 × 14 = 6300 rpm and from 12 to 20.4 psi.
    drive.Pull(15, 2800, 250, 12, 0.6); // fourth gear
    drive.Rows(10, 850, 0, -10, 0);
    // The drive has two pulls and two bumps, and the first pull, counted from 1, is expected to be
    // the worst.
    QTest::newRow("two pulls and two bumps") << drive.Text << drive.Pulls << 2 << 1;
    Drive one;
    one.Pull(12, 3000, 300, 15, 0.5);
    // A log that is a single pull from its first row: one pull, no bumps.
    QTest::newRow("a log that is one pull") << one.Text << one.Pulls << 0 << 1;
}

// Each pull found with its lines, times and figures, which are those of its
// rows alone; the whole log's answer beside them as before.
void TestCli::pullsOfADrive()
{
    QFETCH(QByteArray, drive);
    QFETCH(LineSpans, pulls);
    QFETCH(int, bumps);
    QFETCH(int, worst);
    const QStringList kit{"--json", "--pump", "200", "--installed", "3", "--controller", "switch:5", "--pull", "-"};
    // The whole log is run with a 3 gph nozzle on a switch at 5 psi.
    const QJsonObject whole = JsonOutput(RunTool(kit + WorkedFiguresArgs, "C", drive))["pull"].toObject();
    const QJsonArray found = whole["pulls"].toArray();
    QCOMPARE(found.size(), pulls.size());
    QCOMPARE(whole["bumps"].toInt(), bumps);
    QCOMPARE(whole["worst_pull"].toInt(), worst);
    const QJsonArray rows = whole["rows"].toArray();
    for (qsizetype p = 0; p < pulls.size(); ++p) {
        const QJsonObject pull = found[p].toObject();
        const int first = pulls[p].first;
        const int last = pulls[p].second;
        QCOMPARE(pull["first_line"].toInt(), first);
        QCOMPARE(pull["last_line"].toInt(), last);
        // A row's time is 0.1 s × (line − 2), so each pull's first and last times follow from its
        // lines.
        QCOMPARE(pull["first_time_s"].toDouble(), 0.1 * (first - 2));
        QCOMPARE(pull["last_time_s"].toDouble(), 0.1 * (last - 2));
        QCOMPARE(pull["rpm_from"].toDouble(), rows[first - 2]["rpm"].toDouble());
        QCOMPARE(pull["rpm_to"].toDouble(), rows[last - 2]["rpm"].toDouble());
        // Both pulls rise in boost up to their last row, so that is where the peak must be.
        QCOMPARE(pull["peak_boost_psi"].toDouble(), rows[last - 2]["boost_psi"].toDouble());

        // The pull's rows alone, numbered from its first row in the whole log.
        Drive alone;
        alone.Text = drive;
        alone.Pulls = pulls;
        // Runs the pull's lines alone under the header. Its summary must equal the summary given
        // for that pull in the whole log.
        const QJsonObject own =
            JsonOutput(RunTool(kit + WorkedFiguresArgs, "C", alone.Alone(int(p))))["pull"].toObject()["summary"].toObject();
        QJsonObject renumbered = own;
        for (const char *key : {"worst_row", "best_row"})
            renumbered[key] = own[key].toInt() + first - 2;
        QCOMPARE(pull["summary"].toObject(), renumbered);
    }

    // --rows pulls lists the pulls' rows alone, each with its pull and row.
    const QJsonArray listed =
        JsonOutput(RunTool(kit + QStringList{"--rows", "pulls"} + WorkedFiguresArgs, "C", drive))["pull"]
            .toObject()["rows"]
            .toArray();
    qsizetype at = 0;
    for (qsizetype p = 0; p < pulls.size(); ++p)
        for (int line = pulls[p].first; line <= pulls[p].second; ++line, ++at) {
            // Each listed row carries its pull, counted from 1, and its row in the whole log, line
            // − 1.
            QCOMPARE(listed[at]["pull"].toInt(), p + 1);
            QCOMPARE(listed[at]["row"].toInt(), line - 1);
            QCOMPARE(listed[at]["rpm"], rows[line - 2]["rpm"]);
        }
    // Only the pulls' rows are listed, so the count must match exactly.
    QCOMPARE(at, listed.size());
    // --rows none gives an empty rows array.
    QCOMPARE(JsonOutput(RunTool(kit + QStringList{"--rows", "none"} + WorkedFiguresArgs, "C", drive))["pull"]
                 .toObject()["rows"]
                 .toArray(),
             QJsonArray());

    // Suggested points come from the pulls' rows alone where there are two
    // or more, as a log of those rows alone has them suggested.
    const QStringList suggest{"--json", "--pump", "200", "--installed", "4", "--pull", "-"};
    // No --controller here, so progressive points are suggested for 4 gph of nozzles.
    const QJsonObject suggested =
        JsonOutput(RunTool(suggest + WorkedFiguresArgs, "C", drive))["pull"].toObject()["suggested"].toObject();
    // With two or more pulls the suggestion is drawn from the pulls. The one-pull log reports
    // rows.
    QCOMPARE(suggested["from"].toString(), pulls.size() >= 2 ? QStringLiteral("pulls") : QStringLiteral("rows"));
    Drive joined;
    joined.Text = drive;
    joined.Pulls = pulls;
    QByteArray pullsAlone = joined.Alone(0);
    for (qsizetype p = 1; p < pulls.size(); ++p)
        pullsAlone += joined.Alone(int(p)).mid(joined.Alone(int(p)).indexOf('\n') + 1);
    const QJsonObject fromPulls =
        JsonOutput(RunTool(suggest + WorkedFiguresArgs, "C", pullsAlone))["pull"].toObject()["suggested"].toObject();
    QCOMPARE(suggested["start_psi"], fromPulls["start_psi"]);
    QCOMPARE(suggested["full_psi"], fromPulls["full_psi"]);

    // The text's table of pulls marks the worst.
    const Finished text = RunTool(kit.mid(1) + WorkedFiguresArgs, "C", drive);
    // kit.mid(1) drops --json, so this is the text output. "bump" is matched without its plural
    // ending, so it fits any count.
    QVERIFY2(text.Out.contains(QStringLiteral("Pulls: %1 (%2 bump").arg(pulls.size()).arg(bumps)),
             qPrintable(text.Out));
    // Exactly one line of the pulls table ends with the worst mark.
    QCOMPARE(text.Out.count(QStringLiteral("  worst\n")), 1);
}

void TestCli::jsonPullThatCannotBeMade()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, error);
    QFETCH(QString, code);
    const Finished finished = RunTool(args, QStringLiteral("C"), input);
    QCOMPARE(finished.Status, 3);
    // What was read stands beside the failure, so that a misread shows.
    QVERIFY2(finished.Out.contains(
                 QStringLiteral(",\"error\":\"%1\",\"error_code\":\"%2\",\"warnings\":[],\"pulls\":[],").arg(error, code)),
             qPrintable(finished.Out));
    // The source object is there even though the check failed.
    QVERIFY(JsonOutput(finished).value("pull")["source"].toObject().contains("rows_read"));
    // The calculator's figures stay at the top level of the object.
    QVERIFY(JsonOutput(finished).contains("nozzle_gph"));
    // Only the end of stderr is compared, so other lines may come before the reason.
    QVERIFY(finished.Err.endsWith(QStringLiteral("viveririr-cli: no pull check: %1\n").arg(error)));
}

// A file that cannot be read as a pull is refused before any output, with
// the file and the line to blame.
void TestCli::pullFileErrorsNameTheirLine_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("error"); // after the file's name

    // The units a header may name, and the --boost-unit spellings, added to each unknown-unit
    // message.
    const QString known = QStringLiteral("(known: psi, psig, psia, kPa, bar, mbar, hPa, inHg); give the unit with "
                                         "--boost-unit UNIT (one of: psi psia kpa kpa-abs bar bar-abs mbar mbar-abs "
                                         "hpa hpa-abs inhg inhg-abs psi-inhg)");
    const QString nameThem = QStringLiteral("; name the columns with --rpm-column NAME and --boost-column NAME");
    QTest::newRow("a plain row that is not two numbers")
        << "plain-bad-row.csv" << QStringList() << ", line 3: expected two numbers \"rpm,boost\"";
    QTest::newRow("an unknown unit in the header")
        << "unknown-unit.csv" << QStringList() << ", line 1: unknown pressure unit \"inH2O\" " + known;
    QTest::newRow("an unknown unit in the units row")
        << "units-row-unknown-unit.csv" << QStringList() << ", line 2: unknown pressure unit \"in H2O\" " + known;
    QTest::newRow("a header without data rows")
        << "no-data-rows.csv" << QStringList() << ", line 2: no data rows below the header";
    QTest::newRow("a column the header lacks")
        << "several-candidates.csv" << QStringList{"--boost-column", "Wastegate"}
        << ", line 1: the header has no boost column \"Wastegate\"; the columns found: \"Time\", \"Engine Speed\", "
           "\"RPM Target\", \"MAP\", \"Boost\""
            + nameThem;
    QTest::newRow("a log without a pressure column")
        << "layouts/ecumaster-emupro-nomap.csv" << QStringList()
        << ", line 1: no header names both an engine speed and a manifold pressure; the columns found: \"TIME\", "
           "\"drivetrain/gearbox/rpmMatchingRpmTarget\", \"engine/rpm\", \"sensors/gear\", \"ignition/angle\", "
           "\"sensors/tps1\", \"dbw/target\""
            + nameThem;
    // A file that is not there gets no line number, only the system's reason in parentheses.
    QTest::newRow("a file that is not there")
        << "missing.csv" << QStringList() << ": cannot be read (No such file or directory)";
}

void TestCli::pullFileErrorsNameTheirLine()
{
    QFETCH(QString, file);
    QFETCH(QStringList, columns);
    const QString path = LogFixture(qPrintable(file));
    const Finished finished =
        RunTool(QStringList{"--json", "--pump", "200", "--pull", path} + columns + WorkedFiguresArgs);
    // Status 2 and no output, even with --json: the file is refused before anything is written.
    QCOMPARE(finished.Status, 2);
    QCOMPARE(finished.Out, QString());
    QFETCH(QString, error);
    // Each message is the --pull prefix, then the path, then the data's tail.
    QCOMPARE(finished.Err, QStringLiteral("viveririr-cli: --pull: %1%2\n").arg(path, error));
}

// JSON and CSV read and write C notation, whatever the locale.
void TestCli::machineFormatsIgnoreLocale_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("decimals"); // a figure's decimals, after a point

    QTest::newRow("json")
        << QStringList{"--json", "--pump", "200.5", "--nozzles", "1.25 2.5", "--tank", "4.5", "--humidity", "42.5",
                       "6500", "20.5", "2.4"}
        << QByteArray() << ".5";
    QTest::newRow("csv") << QStringList{"--csv", "-"} << QByteArray("6500,20.5,2.4\n7000,30,6.0\n4000,10,5.6\n")
                         << ".5";
    // With --csv and --json the JSON Lines must write 3.72 with a point.
    QTest::newRow("json lines") << QStringList{"--csv", "-", "--json"} << QByteArray("6500,20,2.0\n") << "3.72";
    QTest::newRow("json pull")
        << PullArgs({"--controller", "progressive:5.5:19.5", "--installed", "1.5 1.5"}) << WorkedPull << ".5";
}

void TestCli::machineFormatsIgnoreLocale()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    if (!LangChoosesTheLocale)
        QSKIP("LANG does not choose the locale here");
    const Finished c = RunTool(args, QStringLiteral("C"), input);
    const Finished german = RunTool(args, QStringLiteral("de_DE.UTF-8"), input);
    QCOMPARE(c.Status, 0);
    QCOMPARE(german.Status, 0);
    QFETCH(QString, decimals);
    // The decimals column shows that the C run wrote a point, so the equality below is not between
    // two outputs without decimals.
    QVERIFY(c.Out.contains(decimals));
    // The whole output under de_DE.UTF-8 must equal the C locale's.
    QCOMPARE(german.Out, c.Out);
}

void TestCli::csv_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("summary");

    const QString allOfOne = QStringLiteral("1 row read, all computed");
    QTest::newRow("a header is not echoed") << QByteArray("rpm,boost,liters\n6500,20,2.0\n") << 0
                                            << "6500,20,2.0,3.72,460,536,,,2\n" << allOfOne;
    QTest::newRow("no header") << QByteArray("6500,20,2.0\n7000,30,6.0\n") << 0
                               << "6500,20,2.0,3.72,460,536,,,1\n7000,30,6.0,36.3,1916,5227,,,2\n"
                               << "2 rows read, all computed";
    QTest::newRow("CRLF and blank lines") << QByteArray("RPM, Boost, Liters\r\n\r\n6500,20,2.0\r\n \r\n") << 0
                                          << "6500,20,2.0,3.72,460,536,,,3\n" << allOfOne;
    // A CR alone ends a line too.
    QTest::newRow("CR alone ends a line") << QByteArray("rpm,boost,litres\r6500,20,2.0\r7000,30,6.0\r") << 0
                                          << "6500,20,2.0,3.72,460,536,,,2\n7000,30,6.0,36.3,1916,5227,,,3\n"
                                          << "2 rows read, all computed";
    // Spaces and tabs around fields are trimmed, and the last line needs no line end.
    QTest::newRow("fields trimmed, no final line end") << QByteArray(" 7000 ,\t30 , 6.0") << 0
                                                       << "7000,30,6.0,36.3,1916,5227,,,1\n" << allOfOne;
    QTest::newRow("bad rows keep the good ones")
        << QByteArray("6500,20,2.0\nabc,1,2\n1,2\n6500,20,2,0\n,,\n6500,20,2.0\n") << 1
        << "6500,20,2.0,3.72,460,536,,,1\nabc,1,2,,,,not a number,not_a_number,2\n"
           "1,2,,,,,expected 3 fields,wrong_field_count,3\n6500,20,2,,,,expected 3 fields,wrong_field_count,4\n"
           "6500,20,2.0,3.72,460,536,,,6\n"
        << "3 of 5 rows failed (first at line 2)";
    QTest::newRow("one bad row among good ones still fails the batch")
        << QByteArray("6500,20,2.0\n7000,30,x\n7000,30,6.0\n") << 1
        << "6500,20,2.0,3.72,460,536,,,1\n7000,30,x,,,,not a number,not_a_number,2\n"
           "7000,30,6.0,36.3,1916,5227,,,3\n"
        << "1 of 3 rows failed (first at line 2)";
    // 1E39 is past the float's range and 1e400 past a double's. Both report overflow.
    QTest::newRow("overflow rows") << QByteArray("1E39,20,2\n1e400,1,1\n6500,20,2.0\n") << 1
                                   << "1E39,20,2,,,,overflow,overflow,1\n1e400,1,1,,,,overflow,overflow,2\n"
                                      "6500,20,2.0,3.72,460,536,,,3\n"
                                   << "2 of 3 rows failed (first at line 1)";
    // A first row is data when any field is a number, 6500 here.
    QTest::newRow("a first row with a number is data") << QByteArray("6500,x,2\n") << 1
                                                       << "6500,x,2,,,,not a number,not_a_number,1\n"
                                                       << "1 of 1 row failed (first at line 1)";
    // The fields 20 and 2.0 are numbers, so the first row is data and fails on its first field
    // rather than being taken as a header.
    QTest::newRow("a mistyped first row is data, not a header")
        << QByteArray("65OO,20,2.0\n6500,20,2.0\n") << 1
        << "65OO,20,2.0,,,,not a number,not_a_number,1\n6500,20,2.0,3.72,460,536,,,2\n"
        << "1 of 2 rows failed (first at line 1)";
    // Quotes around numbers are removed, and the echo writes the bare numbers.
    QTest::newRow("quoted numbers are read") << QByteArray("\"6500\",\"20\",\"2.0\"\n") << 0
                                             << "6500,20,2.0,3.72,460,536,,,1\n" << allOfOne;
    // A quoted field keeps its comma, so the row still has three fields. The echo quotes that
    // field again.
    QTest::newRow("a quoted decimal comma stays one field, quoted")
        << QByteArray("6500,20,\"2,0\"\n7000,30,6.0\n6500,20,2.0\n") << 1
        << "6500,20,\"2,0\",,,,not a number,not_a_number,1\n7000,30,6.0,36.3,1916,5227,,,2\n"
           "6500,20,2.0,3.72,460,536,,,3\n"
        << "1 of 3 rows failed (first at line 1)";
    QTest::newRow("quotes inside are doubled, line ends inside quoted and counted")
        << QByteArray("\"65\"\"00\",20,2.0\n\"65\n00\",20,2.0\n6500,20,2.0\n") << 1
        << "\"65\"\"00\",20,2.0,,,,not a number,not_a_number,1\n\"65\n00\",20,2.0,,,,not a number,not_a_number,2\n"
           "6500,20,2.0,3.72,460,536,,,4\n"
        << "2 of 3 rows failed (first at line 1)";
    // The explicit length, 14, keeps the NUL byte in the QByteArray. NUL and 0x01 are both echoed
    // as U+FFFD.
    QTest::newRow("control bytes are not copied")
        << QByteArray("6500,2\x00" "0,2.0\x01\n", 14) << 1
        << "6500,2\uFFFD0,2.0\uFFFD,,,,not a number,not_a_number,1\n" << "1 of 1 row failed (first at line 1)";
    // Without a sep= line only commas separate fields. The tab is echoed as U+FFFD like any other
    // control byte.
    QTest::newRow("tabs and semicolons separate nothing") << QByteArray("6500;20;2.0\n6500\t20\t2.0\n") << 1
        << "6500;20;2.0,,,,,,expected 3 fields,wrong_field_count,1\n"
           "6500\uFFFD20\uFFFD2.0,,,,,,expected 3 fields,wrong_field_count,2\n"
        << "2 of 2 rows failed (first at line 1)";
    QTest::newRow("sep= names the separator") << QByteArray("sep=;\r\nrpm;boost;liters\r\n6500;20;2.0\r\n") << 0
                                              << "6500,20,2.0,3.72,460,536,,,3\n" << allOfOne;
    // A UTF-8 byte-order mark before the first field is dropped.
    QTest::newRow("a byte-order mark before numbers") << QByteArray("\xEF\xBB\xBF" "6500,20,2.0\n") << 0
                                                      << "6500,20,2.0,3.72,460,536,,,1\n" << allOfOne;
    QTest::newRow("a byte-order mark before the header")
        << QByteArray("\xEF\xBB\xBF" "Rpm,Boost,Litres\n6500,20,2.0\n") << 0 << "6500,20,2.0,3.72,460,536,,,2\n"
        << allOfOne;
    // "" and a space are empty after unquoting and trimming, so that row counts as a blank line.
    QTest::newRow("rows of empty cells are blank lines") << QByteArray("6500,20,2.0\n,,\n\"\", ,\n") << 0
                                                         << "6500,20,2.0,3.72,460,536,,,1\n" << allOfOne;
    QTest::newRow("a quote left open holds the rest")
        << QByteArray("6500,20,2.0\n6500,20,\"2.0\n7000,30,6.0\n") << 1
        << "6500,20,2.0,3.72,460,536,,,1\n,,,,,,a quoted field is not closed,unclosed_quote,2\n"
        << "1 of 2 rows failed (first at line 2)";
    // A header alone or no input at all: status 0, only the output header, and "no rows read".
    QTest::newRow("header only") << QByteArray("rpm,boost,liters\n") << 0 << "" << "no rows read";
    QTest::newRow("empty input") << QByteArray() << 0 << "" << "no rows read";
}

void TestCli::csv()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, rows);
    QFETCH(QString, summary);
    const Finished finished = RunTool({"--csv", "-"}, QStringLiteral("C"), input);
    QTEST(finished.Status, "status");
    // The output header is always written first, even when no row follows it.
    QCOMPARE(finished.Out, QStringLiteral("rpm,boost,liters,nozzle_gph,cfm,btu,error,error_code,line\n") + rows);
    QCOMPARE(finished.Err, QStringLiteral("viveririr-cli: %1\n").arg(summary));
}

// With --json, each row is a line holding what --json writes, and the line.
void TestCli::csvWritesJsonLines()
{
    const Finished finished = RunTool({"--csv", "-", "--json"}, QStringLiteral("C"),
                                      "rpm,boost,liters\n6500,20,2.0\n\n1E39,20,2\n7000,x,6.0\n");
    QCOMPARE(finished.Status, 1);
    QCOMPARE(finished.Out, Lines({"{\"nozzle_gph\":3.72,\"cfm\":460,\"btu\":536,\"line\":2}",
                                  "{\"error\":\"overflow\",\"error_code\":\"overflow\",\"line\":4}",
                                  "{\"error\":\"not a number\",\"error_code\":\"not_a_number\",\"line\":5}"}));
    QCOMPARE(finished.Err, "viveririr-cli: 2 of 3 rows failed (first at line 4)\n");
}

void TestCli::csvReadsFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile rows(dir.filePath(QStringLiteral("rows.csv")));
    QVERIFY(rows.open(QIODevice::WriteOnly));
    rows.write("rpm,boost,liters\n6500,20,2.0\n");
    rows.close();
    // Reads a named file instead of standard input, with the same output as the piped form.
    const Finished finished = RunTool({"--csv", rows.fileName()});
    QCOMPARE(finished.Status, 0);
    QCOMPARE(finished.Out, QStringLiteral("rpm,boost,liters,nozzle_gph,cfm,btu,error,error_code,line\n"
                                          "6500,20,2.0,3.72,460,536,,,2\n"));
}

// A folder opens like a file but cannot be read: it is refused before any
// output, so that no header stands alone.
void TestCli::csvRefusesAFolderBeforeWriting()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder opens like a file but is refused with status 2 and an empty stdout.
    const Finished finished = RunTool({"--csv", dir.path()});
    QCOMPARE(finished.Status, 2);
    QCOMPARE(finished.Out, QString());
    QCOMPARE(finished.Err, QStringLiteral("viveririr-cli: --csv %1: is a folder; expected a file\n").arg(dir.path()));
}

void TestCli::fullDiskIsAnError_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");

    QTest::newRow("figures") << QStringList{"6500", "20", "2.0"} << QByteArray();
    QTest::newRow("json") << QStringList{"--json", "--pump", "200", "6500", "20", "2.0"} << QByteArray();
    QTest::newRow("csv") << QStringList{"--csv", "-"} << QByteArray("6500,20,2.0\n");
    QTest::newRow("pull") << QStringList{"--pump", "200", "--pull", "-", "6500", "20", "2.0"} << WorkedPull;
    QTest::newRow("json pull") << PullArgs({}) << WorkedPull;
    QTest::newRow("help") << QStringList{"--help"} << QByteArray();
    QTest::newRow("version") << QStringList{"--version"} << QByteArray();
}

void TestCli::fullDiskIsAnError()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QProcess cli;
    cli.setProcessEnvironment(Environment(QStringLiteral("C")));
    // Every write to /dev/full fails with ENOSPC. So each output form, help and version included,
    // must end with status 4.
    cli.setStandardOutputFile(QStringLiteral("/dev/full"));
    cli.start(QStringLiteral(VIVERIRIR_CLI), args);
    cli.write(input);
    cli.closeWriteChannel();
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 4);
    // The message carries the system's text for ENOSPC.
    QCOMPARE(cli.readAllStandardError(), "viveririr-cli: cannot write the output: No space left on device\n");
}

void TestCli::closedPipeEndsQuietly()
{
    // The reader goes away without reading, as `| head` does once it has
    // enough; the tool neither dies by the signal nor complains. The output
    // is larger than a pipe holds, so the tool is still writing then.
    if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
        QSKIP("no bash to make the pipe with");
    QProcess shell;
    shell.setProcessEnvironment(Environment(QStringLiteral("C")));
    // $0 is the tool's path, passed as the argument after the script. head -c 0 exits without
    // reading, and PIPESTATUS[0] is the tool's exit status, not head's.
    shell.start(QStringLiteral("bash"), {QStringLiteral("-c"),
                                         QStringLiteral("\"$0\" --csv - | head -c 0; exit \"${PIPESTATUS[0]}\""),
                                         QStringLiteral(VIVERIRIR_CLI)});
    // 20000 rows of 12 bytes make 240,000 bytes of input. The output is larger still, so the tool
    // is still writing when head exits.
    shell.write(QByteArray("6500,20,2.0\n").repeated(20000));
    shell.closeWriteChannel();
    QVERIFY(shell.waitForFinished(30000));
    // The closed pipe counts as output that could not be written, status 4, with nothing on
    // stderr.
    QCOMPARE(shell.exitCode(), 4);
    QCOMPARE(shell.readAllStandardError(), QByteArray());
}

// A set-up saved by a run reads back as that run: `--setup F` prints what
// the options typed out print, in JSON and in the user's locale.
void TestCli::setupRunsAsTheRunThatSavedIt_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("lang");

    const QString timed = LogFixture("semicolon-decimal-comma.csv");
    const QString tabs = LogFixture("tabs-map-psia.tsv");
    QTest::newRow("every check, a switch, a log with time")
        << QStringList{"--pump", "200", "--evaporation", "--humidity", "80", "--pull", timed, "--controller",
                       "switch:5"} + WorkedFiguresArgs
        << "C";
    QTest::newRow("two stages, installed nozzles, a log in psia")
        << QStringList{"--pump", "150", "--line-loss", "12.5", "--pull", tabs, "--controller", "two-stage:3:9.5",
                       "--installed", "1.5 1.5", "--stage2", "2"} + WorkedFiguresArgs
        << "C";
    QTest::newRow("progressive:auto, a unit given, the plan's own list")
        << QStringList{"--pump", "200", "--nozzles", "0.3 1.1 4.4", "--afr", "12.2", "--tank", "2.5", "--pull",
                       LogFixture("metadata-lines.csv"), "--boost-unit", "psi"} + WorkedFiguresArgs
        << "C";
    // Figures with more digits than the text shows must give the same output when read back from
    // the set-up.
    QTest::newRow("figures at full precision") << QStringList{"--pump", "200", "6500.5", "19.99", "1.9843"} << "C";
    QTest::newRow("German numbers")
        << QStringList{"--pump", "200,5", "--charge-temp", "55,5", "7000", "30", "6,0"} << "de_DE.UTF-8";
}

void TestCli::setupRunsAsTheRunThatSavedIt()
{
    QFETCH(QStringList, options);
    QFETCH(QString, lang);
    if (!LangChoosesTheLocale && lang != QStringLiteral("C"))
        QSKIP("the locale comes from the user's settings here");
    // The set-up file lives in a temporary folder, which is removed when the test ends.
    QTemporaryDir folder;
    const QString file = folder.filePath("car.viveririr");
    // --save-setup also runs the calculation and prints its output, which the later --setup run
    // must repeat.
    const Finished saving = RunTool(QStringList{"--save-setup", file} + options, lang);
    QCOMPARE(saving.Err, QString());
    QCOMPARE(saving.Status, 0);
    const Finished text = RunTool({"--setup", file}, lang);
    QCOMPARE(text.Err, QString());
    QCOMPARE(text.Out, saving.Out);

    // In C the JSON output is compared as well. For the German row, only the text is compared.
    if (lang == QStringLiteral("C")) {
        const QString again = folder.filePath("again.viveririr");
        const Finished typed = RunTool(QStringList{"--json", "--save-setup", again} + options);
        QCOMPARE(typed.Status, 0);
        QCOMPARE(RunTool({"--json", "--setup", again}).Out, typed.Out);
    }
}

// Paths reach the tool as the user typed them, whatever the system's
// code page (Windows' cannot spell this folder).
void TestCli::filesInAFolderNamedInAnyScript()
{
    QTemporaryDir temporary;
    // The folder's name mixes a Latin letter with a diacritic, CJK characters and a space.
    const QDir folder(temporary.filePath(QStringLiteral("Prüfstand 測試")));
    QVERIFY(folder.mkpath("."));
    const QString log = folder.filePath("run 1.csv");
    QVERIFY(QFile::copy(LogFixture("semicolon-decimal-comma.csv"), log));
    const QString setup = folder.filePath("car.viveririr");

    const Finished saving = RunTool(QStringList{"--json", "--save-setup", setup, "--pump", "200", "--pull", log}
                                    + WorkedFiguresArgs);
    QCOMPARE(saving.Err, QString());
    QCOMPARE(saving.Status, 0);
    // The pull's source file is reported with the path as given, its characters intact.
    QCOMPARE(JsonOutput(saving)["pull"].toObject()["source"].toObject()["file"].toString(), log);
    const Finished reading = RunTool({"--json", "--setup", setup});
    QCOMPARE(reading.Err, QString());
    // Loading the set-up must reproduce the saved run's output exactly.
    QCOMPARE(reading.Out, saving.Out);
}

// Options beside --setup override its values; saving again keeps what no
// option touched, keys of other versions included.
void TestCli::setupKeepsWhatNoOptionOverrides()
{
    QTemporaryDir folder;
    const QString first = folder.filePath("car.viveririr");
    const QString log = LogFixture("semicolon-decimal-comma.csv");
    QCOMPARE(RunTool({"--save-setup", first, "--pump", "200", "--nozzles", "2 3", "--pull", log, "6500", "20", "2.0"})
                 .Status,
             0);
    QFile file(first);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject setup = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    // Adds keys the tool does not write to the saved file. Saving again from it must keep them
    // unchanged.
    setup["name"] = "Golf R";
    setup["notes"] = "Customer: A. Muller";
    setup["shop"] = QJsonObject{{"bay", 3}};
    setup["before"] = QJsonObject{{"max_rpm", 6500},       {"boost_psi", 20},    {"liters", 2},
                                  {"flow_needed_gph", 3.72}, {"pump_psi", 200},    {"line_loss_psi", 0},
                                  {"afr", 11.5},             {"installed_gph", QJsonArray{3}},
                                  {"controller", QJsonObject{{"type", "switch"}, {"on_psi", 5}}},
                                  // A lone array in braces is copied, not nested, by some compilers.
                                  {"rows", QJsonArray{QJsonValue(QJsonArray{6500, 19})}}};
    setup["display"] = QJsonObject{{"flow", "mL/min"}, {"pressure", "bar"}};
    setup["plan"] = QJsonObject{{"pump_psi", 200},
                                {"nozzles", QJsonArray{QJsonObject{{"gph", 2}, {"label", "126 mL/min"}},
                                                       QJsonObject{{"gph", 3}, {"label", "190 cc"}}}}};
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(setup).toJson());
    file.close();

    const QString second = folder.filePath("car2.viveririr");
    // The pump, nozzles and controller are overridden, and the result is saved to a second file.
    // The figures and the pull come from the first set-up.
    const Finished changed = RunTool({"--json", "--setup", first, "--pump", "250", "--nozzles", "3 4", "--controller",
                                      "switch:7", "--save-setup", second});
    QCOMPARE(changed.Status, 0);
    // The same run typed out in full, whose JSON must match the set-up run's.
    const Finished typed = RunTool(QStringList{"--json", "--pump", "250", "--nozzles", "3 4", "--pull", log,
                                               "--controller", "switch:7", "6500", "20", "2"});
    QCOMPARE(changed.Out, typed.Out);

    QFile saved(second);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QJsonObject kept = QJsonDocument::fromJson(saved.readAll()).object();
    QCOMPARE(kept["name"].toString(), QStringLiteral("Golf R"));
    QCOMPARE(kept["notes"].toString(), QStringLiteral("Customer: A. Muller"));
    QCOMPARE(kept["shop"].toObject()["bay"].toInt(), 3);
    QCOMPARE(kept["before"].toObject()["rows"].toArray().size(), 1);
    QCOMPARE(kept["display"].toObject()["flow"].toString(), QStringLiteral("mL/min"));
    // The plan's pump follows the new --pump, 250.
    QCOMPARE(kept["plan"].toObject()["pump_psi"].toDouble(), 250.0);
    // The nozzles become 3 and 4 gph. The 3 keeps its label "190 cc" from the old list and the new
    // 4 has none, so labels follow the size, not the position.
    const QJsonArray nozzles = kept["plan"].toObject()["nozzles"].toArray();
    QCOMPARE(nozzles.size(), 2);
    QCOMPARE(nozzles[0].toObject()["label"].toString(), QStringLiteral("190 cc"));
    QCOMPARE(nozzles[1].toObject()["label"].toString(), QString());
    QCOMPARE(kept["controller"].toObject()["type"].toString(), QStringLiteral("switch"));
    // The new controller is saved as a switch with switch_psi 7.
    QCOMPARE(kept["controller"].toObject()["switch_psi"].toDouble(), 7.0);
    // The pull's file stays the first set-up's log, since no option replaced it.
    QCOMPARE(kept["pull"].toObject()["source"].toObject()["file"].toString(), log);
}

void TestCli::setupRefusals_data()
{
    QTest::addColumn<QByteArray>("file"); // written to car.viveririr; empty: none
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    // A minimal set-up head, left open so each row can add keys and the closing brace.
    const QByteArray head(R"({"format": "viveririr-setup", "version": 1, "engine": {"rpm": 6500, "boost_psi": 20, "liters": 2})");
    QTest::newRow("no such file") << QByteArray() << QStringList() << 2
                                  << "--setup: car.viveririr: cannot be opened: " + NoSuchFile;
    // The first 50 bytes stop inside a string, so the error points to column 51.
    QTest::newRow("cut short") << head.left(50) << QStringList() << 2
                               << "--setup: car.viveririr, line 1, column 51: not a set-up file: unterminated string";
    // Every value out of range is named in one message, separated by commas.
    QTest::newRow("a value the window would replace")
        << head + R"(, "plan": {"pump_psi": 200, "afr": 0}, "evaporation": {"humidity_percent": 120}})"
        << QStringList() << 2
        << "--setup: car.viveririr: plan.afr, evaporation.humidity_percent: values out of range";
    QTest::newRow("a plan without a pump") << head + R"(, "checks": {"plan": true}})" << QStringList() << 2
                                           << "--setup: car.viveririr: plan.pump_psi is empty; give --pump";
    // A --pump given beside the file fills in the plan's missing pump, and the run succeeds.
    QTest::newRow("the pump given beside it") << head + R"(, "checks": {"plan": true}})"
                                              << QStringList{"--pump", "200"} << 0 << "";
    // A pull check needs a pull in the set-up itself or one given with --pull.
    QTest::newRow("the typical pull")
        << head + R"(, "plan": {"pump_psi": 200}, "checks": {"plan": true, "pull": true}})" << QStringList() << 2
        << "--setup: car.viveririr: pull: the set-up holds no pull of its own, only the typical one the window "
           "assumes; give --pull FILE";
    QTest::newRow("a second stage below the first")
        << head + R"(, "plan": {"pump_psi": 200}, "controller": {"type": "two-stage", "stage1_psi": 10, "stage2_psi": 5, "stage2_gph": [2]}, "pull": {"rows": [[6500, 20]]}, "checks": {"plan": true, "pull": true}})"
        << QStringList() << 2
        << "--setup: car.viveririr: controller: the second stage must come in at a higher boost than the first";
    // The window opens it, its main window's figures as they are; the tool
    // plans nothing for it.
    QTest::newRow("a boost below a full vacuum")
        << QByteArray(R"({"format": "viveririr-setup", "version": 1, "engine": {"rpm": 6500, "boost_psi": -20, "liters": 2},)"
                      R"( "plan": {"pump_psi": 200}, "checks": {"plan": true, "evaporation": true}})")
        << QStringList() << 2 << "--setup: car.viveririr: engine.boost_psi: a value out of range";
    // A boost of exactly -14.7 psi is accepted. No check is asked for, so nothing is planned.
    QTest::newRow("a boost of a full vacuum")
        << QByteArray(R"({"format": "viveririr-setup", "version": 1, "engine": {"rpm": 6500, "boost_psi": -14.7, "liters": 2}})")
        << QStringList() << 0 << "";
    // Figures given beside --setup must be all three or none.
    QTest::newRow("two figures beside it") << head + "}" << QStringList{"6500", "20"} << 2
                                           << "expected three figures, RPM BOOST LITERS, and got 2 (or none, to "
                                              "take the set-up's); see --help";
    // A folder that does not exist fails the save with status 4. The messages name the file by its
    // name alone.
    QTest::newRow("a set-up saved where no folder is")
        << head + "}" << QStringList{"--save-setup", "no/such/folder/car.viveririr"} << 4
        << "--save-setup: car.viveririr: cannot be saved: " + NoSuchFolder;
}

void TestCli::setupRefusals()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString path = folder.filePath("car.viveririr");
    // An empty file column writes nothing, so the path does not exist.
    if (!file.isEmpty()) {
        QFile setup(path);
        QVERIFY(setup.open(QIODevice::WriteOnly));
        setup.write(file);
    }
    const Finished run = RunTool(QStringList{"--setup", path} + options);
    // An empty message means stderr must be empty.
    QCOMPARE(run.Err, message.isEmpty() ? QString() : "viveririr-cli: " + message + "\n");
    QCOMPARE(run.Status, status);
}

// A QCoreApplication is enough here, since only child processes and files are used.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
