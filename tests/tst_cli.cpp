#include "viveririr_version.h"

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Runs the command-line tool as a user or a script would and checks what it
// prints and its exit status.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void run_data();
    void run();
    void helpExplainsUsage();
    void jsonPlanMatchesWorkedExample();
    void jsonPicksThatDoNotExistAreNull_data();
    void jsonPicksThatDoNotExistAreNull();
    void jsonEvaporationMatchesAcceptanceExample();
    void jsonEvaporationWithoutWaterHasNulls();
    void jsonReportsWhatCannotBeMade_data();
    void jsonReportsWhatCannotBeMade();
    void machineFormatsIgnoreLocale_data();
    void machineFormatsIgnoreLocale();
    void csv_data();
    void csv();
    void csvReadsFile();
    void fullDiskIsAnError_data();
    void fullDiskIsAnError();
    void closedPipeEndsQuietly();
};

namespace {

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

QProcessEnvironment Environment(const QString &lang)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_NUMERIC"));
    env.insert(QStringLiteral("LANG"), lang);
    return env;
}

Finished RunTool(const QStringList &args, const QString &lang = QStringLiteral("C"),
                 const QByteArray &input = {})
{
    QProcess cli;
    cli.setProcessEnvironment(Environment(lang));
    cli.start(QStringLiteral(VIVERIRIR_CLI), args);
    cli.write(input);
    cli.closeWriteChannel();
    if (!cli.waitForFinished(30000) || cli.exitStatus() != QProcess::NormalExit)
        return {};
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()),
            QString::fromUtf8(cli.readAllStandardError())};
}

QJsonObject JsonOutput(const Finished &finished)
{
    return QJsonDocument::fromJson(finished.Out.toUtf8()).object();
}

// Figures worked by hand carry a few digits; the tool's carry all of them.
bool Near(const QJsonValue &value, double expected, double tolerance)
{
    return value.isDouble() && std::abs(value.toDouble() - expected) <= tolerance;
}

QString Lines(const QStringList &lines)
{
    return lines.join(u'\n') + u'\n';
}

const QString WorkedFigures = QStringLiteral("Nozzle: 3.72 gph\nCFM: 460\nBTU: 536\n");

} // namespace

void TestCli::run_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("worked example") << "C" << QStringList{"6500", "20", "2.0"} << 0
                                    << "Nozzle: 3.72 gph\nCFM: 460\nBTU: 536\n" << "";
    QTest::newRow("german locale reads and writes commas")
        << "de_DE.UTF-8" << QStringList{"7000", "30", "6,0"} << 0 << "Nozzle: 36,3 gph\nCFM: 1916\nBTU: 5227\n" << "";
    QTest::newRow("german locale refuses a point")
        << "de_DE.UTF-8" << QStringList{"6500", "20", "2.0"} << 2 << ""
        << "Please Enter a Number in the LITERS Textbox\n";
    QTest::newRow("boost is checked before litres")
        << "C" << QStringList{"6500", "abc", ""} << 2 << "" << "Please Enter a Number in the BOOST Textbox\n";
    QTest::newRow("overflow") << "C" << QStringList{"1E39", "20", "2"} << 1 << "" << "Error 6: Overflow\n";
    QTest::newRow("too few arguments") << "C" << QStringList{"6500"} << 2 << "" << "";
    QTest::newRow("version") << "C" << QStringList{"--version"} << 0
                             << QStringLiteral("viveririr-cli %1\n").arg(ViveririrVersion) << "";

    QTest::newRow("-- lets a negative first figure through")
        << "C" << QStringList{"--", "-6500", "20", "2.0"} << 0 << "Nozzle: -1.14 gph\nCFM: -460\nBTU: -164\n" << "";
    QTest::newRow("a negative first figure without -- is explained")
        << "C" << QStringList{"-6500", "20", "2.0"} << 2 << ""
        << "viveririr-cli: -6500 reads as an option; to give a negative number, put -- before the "
           "figures: viveririr-cli [OPTIONS] -- RPM BOOST LITERS\n";

    QTest::newRow("plan of the worked example")
        << "C" << QStringList{"--pump", "200", "--tank", "5", "6500", "20", "2.0"} << 0
        << WorkedFigures + Lines({"Pressure across the nozzle: 180 psi", "Rating needed: 2.77 gph @ 100 psi",
                                  "One nozzle, at or above: 3 gph (4.02 gph, 108 %)",
                                  "One nozzle, below: 2.5 gph (3.35 gph, 90 %)",
                                  "Two nozzles, at or above: 1.5 + 1.5 gph (4.02 gph, 108 %)",
                                  "Two nozzles, below: 1.25 + 1.5 gph (3.69 gph, 99 %)",
                                  "Fuel share: 12.2 % of 30.6 gph fuel at AFR 11.5 (recommended 10-25 %)",
                                  "Tank: 75 minutes"})
        << "";
    QTest::newRow("plan in german, with picks missing and a share above the band")
        << "de_DE.UTF-8"
        << QStringList{"--pump", "200", "--line-loss", "2,5", "--nozzles", "1,5  2,25", "--afr", "12,5",
                       "--tank", "3,5", "7000", "30", "6,0"}
        << 0
        << Lines({"Nozzle: 36,3 gph", "CFM: 1916", "BTU: 5227", "Pressure across the nozzle: 167,5 psi",
                  "Rating needed: 28,05 gph @ 100 psi", "One nozzle, at or above: none in the list",
                  "One nozzle, below: 2,25 gph (2,91 gph, 8 %)", "Two nozzles, at or above: none in the list",
                  "Two nozzles, below: 2,25 + 2,25 gph (5,82 gph, 16 %)",
                  "Fuel share: 31,0 % of 117,3 gph fuel at AFR 12,5 (above the recommended 10-25 %)",
                  "Tank: no pick reaches the flow needed"})
        << "";
    QTest::newRow("a pump too weak for the boost")
        << "C" << QStringList{"--pump", "20", "6500", "20", "2.0"} << 3 << WorkedFigures
        << "viveririr-cli: no plan: the pump cannot spray against this boost\n";
    QTest::newRow("evaporation of the acceptance example")
        << "C" << QStringList{"--evaporation", "6500", "20", "2.0"} << 0
        << WorkedFigures + Lines({"Evaporation check: charge 60 °C, ambient 25 °C at 50 % humidity, 50 % methanol",
                                  "Charge after injection: 36.9 °C",
                                  "Evaporated: 95.9 % of the fluid, 92.7 % of the water",
                                  "About 7 % of the water reaches the port as liquid.",
                                  "Up to 3.50 gph of this mix evaporates fully."})
        << "";
    QTest::newRow("a charge that would freeze")
        << "C" << QStringList{"--charge-temp", "5", "6500", "20", "2.0"} << 3 << WorkedFigures
        << "viveririr-cli: no evaporation check: the charge would fall below freezing, which this "
           "check does not model\n";
    QTest::newRow("json overflow") << "C" << QStringList{"--json", "1E39", "20", "2"} << 1
                                   << "{\"error\":\"Overflow\"}\n" << "Error 6: Overflow\n";

    const QStringList figures{"6500", "20", "2.0"};
    const struct {
        const char *name;
        const char *lang;
        QStringList options;
        const char *err;
    } refused[] = {
        {"pump not a number", "C", {"--pump", "abc"}, "--pump: \"abc\" is not a number"},
        {"pump in another locale's notation", "de_DE.UTF-8", {"--pump", "200.5"},
         "--pump: \"200.5\" is not a number"},
        {"pump too large", "C", {"--pump", "1e999"}, "--pump: 1e999 is too large"},
        {"negative pump", "C", {"--pump", "-5"}, "--pump: must not be negative"},
        {"negative line loss", "C", {"--pump", "200", "--line-loss", "-1"}, "--line-loss: must not be negative"},
        {"empty nozzle list", "C", {"--pump", "200", "--nozzles", " "}, "--nozzles: the list of nozzle sizes is empty"},
        {"nozzle size zero", "C", {"--pump", "200", "--nozzles", "1 0"}, "--nozzles: the size 0 is not above zero"},
        {"nozzle size not a number", "C", {"--pump", "200", "--nozzles", "1 x"}, "--nozzles: \"x\" is not a number"},
        {"afr zero", "C", {"--pump", "200", "--afr", "0"}, "--afr: must be above zero"},
        {"tank without pump", "C", {"--tank", "5"}, "--tank needs --pump"},
        {"nozzles without pump", "C", {"--nozzles", "1"}, "--nozzles needs --pump"},
        {"humidity above 100", "C", {"--humidity", "101"}, "--humidity: must be between 0 and 100"},
        {"methanol below 0", "C", {"--methanol", "-1"}, "--methanol: must be between 0 and 100"},
        {"charge temperature not a number", "C", {"--charge-temp", "hot"}, "--charge-temp: \"hot\" is not a number"},
        {"unknown option", "C", {"--bogus"}, "Unknown option 'bogus'."},
        {"option without its value", "C", {"--afr"}, "Missing value after '--afr'."},
        {"csv with figures", "C", {"--csv", "-"}, "--csv reads the figures from the file; give no RPM BOOST LITERS"},
    };
    // Options may follow the figures; a value-taking option last then lacks its value.
    for (const auto &row : refused) {
        QTest::newRow(row.name) << row.lang << figures + row.options << 2 << ""
                                << QStringLiteral("viveririr-cli: %1\n").arg(QString::fromUtf8(row.err));
    }
    QTest::newRow("csv with a plan")
        << "C" << QStringList{"--csv", "-", "--pump", "200"} << 2 << ""
        << "viveririr-cli: --csv writes the three figures only and takes no other options\n";
    QTest::newRow("missing csv file")
        << "C" << QStringList{"--csv", "/nonexistent/rows.csv"} << 2 << ""
        << "viveririr-cli: cannot open /nonexistent/rows.csv: No such file or directory\n";
}

void TestCli::run()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, args);
    if (lang != QLatin1String("C") && !LangChoosesTheLocale)
        QSKIP("LANG does not choose the locale here");
    const Finished finished = RunTool(args, lang);
    QTEST(finished.Status, "status");
    QTEST(finished.Out, "out");
    QFETCH(QString, err);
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
    for (const char *option : {"--json", "--pump PSI", "--line-loss PSI", "--nozzles \"LIST\"", "--afr N",
                               "--tank GALLONS", "--evaporation", "--charge-temp C", "--ambient-temp C",
                               "--humidity PERCENT", "--methanol PERCENT", "--csv FILE", "--version",
                               "-h, --help", "--  "})
        QVERIFY2(finished.Out.contains(QLatin1String(option)), option);
    for (const char *status : {"0  success", "1  the figures overflow", "2  bad arguments",
                               "3  the plan or the evaporation check", "4  the output could not be written"})
        QVERIFY2(finished.Out.contains(QLatin1String(status)), status);
    QVERIFY(finished.Out.contains("user's locale"));
    QVERIFY(finished.Out.contains("C\nnotation"));
    QCOMPARE(RunTool({QStringLiteral("-h")}).Out, finished.Out);
}

void TestCli::jsonPlanMatchesWorkedExample()
{
    const Finished finished = RunTool({"--json", "--pump", "200", "6500", "20", "2.0"});
    QCOMPARE(finished.Status, 0);
    // The calculator's singles at their shortest, keys in the documented order.
    QVERIFY(finished.Out.startsWith("{\"nozzle_gph\":3.72,\"cfm\":460,\"btu\":536,\"plan\":{\"pump_psi\":200,"
                                    "\"boost_psi\":20,\"line_loss_psi\":0,\"differential_psi\":180,\"flow_factor\":"));
    QVERIFY(finished.Out.contains("\"flow_needed_gph\":3.72,\"rating_needed_gph\":"));
    QVERIFY(finished.Out.indexOf("\"one_nozzle\"") < finished.Out.indexOf("\"two_nozzles\""));
    QVERIFY(finished.Out.indexOf("\"two_nozzles\"") < finished.Out.indexOf("\"fuel_share\""));
    QVERIFY(finished.Out.endsWith("}}\n"));

    const QJsonObject plan = JsonOutput(finished)[QStringLiteral("plan")].toObject();
    QVERIFY(Near(plan["flow_factor"], 1.34164, 1e-5));
    QVERIFY(Near(plan["rating_needed_gph"], 2.77272, 1e-5));
    const QJsonObject one = plan["one_nozzle"].toObject();
    QCOMPARE(one["below"]["nozzles_gph"].toArray(), QJsonArray({2.5}));
    QVERIFY(Near(one["below"]["flow_gph"], 3.35410, 1e-5));
    QVERIFY(Near(one["below"]["percent"], 90.164, 1e-3));
    QCOMPARE(one["at_or_above"]["nozzles_gph"].toArray(), QJsonArray({3}));
    QVERIFY(Near(one["at_or_above"]["flow_gph"], 4.02492, 1e-5));
    QVERIFY(Near(one["at_or_above"]["percent"], 108.197, 1e-3));
    const QJsonObject two = plan["two_nozzles"].toObject();
    QCOMPARE(two["below"]["nozzles_gph"].toArray(), QJsonArray({1.25, 1.5}));
    QCOMPARE(two["at_or_above"]["nozzles_gph"].toArray(), QJsonArray({1.5, 1.5}));
    const QJsonObject fuel = plan["fuel_share"].toObject();
    QVERIFY(Near(fuel["afr"], 11.5, 0));
    QVERIFY(Near(fuel["fuel_gph"], 30.6, 1e-9));
    QVERIFY(Near(fuel["percent"], 12.1569, 1e-4));
    QVERIFY(!plan.contains("tank_minutes"));
}

void TestCli::jsonPicksThatDoNotExistAreNull_data()
{
    QTest::addColumn<QString>("nozzles");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("tankMinutes");

    QTest::newRow("only a larger size") << "10" << "below" << true;
    QTest::newRow("only a smaller size") << "0.5" << "at_or_above" << false;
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
        QVERIFY(plan[picks][missing].isNull());
        QVERIFY(plan[picks].toObject().contains(missing));
    }
    QVERIFY(plan.contains("tank_minutes"));
    QTEST(plan["tank_minutes"].isDouble(), "tankMinutes");
    QCOMPARE(plan["tank_minutes"].isNull(), !plan["tank_minutes"].isDouble());
}

void TestCli::jsonEvaporationMatchesAcceptanceExample()
{
    const Finished finished = RunTool({"--json", "--charge-temp", "60", "--ambient-temp", "25", "--humidity", "50",
                                       "--methanol", "50", "--pump", "200", "6500", "20", "2.0"});
    QCOMPARE(finished.Status, 0);
    QVERIFY(finished.Out.indexOf("\"plan\"") < finished.Out.indexOf("\"evaporation\""));
    QVERIFY(finished.Out.contains("\"evaporation\":{\"charge_in_c\":60,\"ambient_c\":25,\"humidity_percent\":50,"
                                  "\"methanol_percent\":50,\"air_kg_per_min\":"));
    const QJsonObject check = JsonOutput(finished)["evaporation"].toObject();
    const QStringList keys{"charge_in_c", "ambient_c", "humidity_percent", "methanol_percent", "air_kg_per_min",
                           "water_kg_per_min", "methanol_kg_per_min", "charge_out_c", "evaporated_percent",
                           "water_evaporated_percent", "saturated", "full_evaporation_limit_gph"};
    QCOMPARE(check.keys().size(), keys.size());
    qsizetype previous = 0;
    for (const QString &key : keys) {
        const qsizetype at = finished.Out.indexOf(QLatin1Char('"') + key + QLatin1String("\":"));
        QVERIFY2(at > previous, qPrintable(key));
        previous = at;
    }
    QVERIFY(Near(check["air_kg_per_min"], 15.962, 1e-3));
    QVERIFY(Near(check["charge_out_c"], 36.93, 0.005));
    QVERIFY(Near(check["evaporated_percent"], 95.9, 0.05));
    QVERIFY(Near(check["water_evaporated_percent"], 92.7, 0.05));
    QCOMPARE(check["saturated"].toBool(true), true);
    QVERIFY(Near(check["full_evaporation_limit_gph"], 3.50, 0.005));
}

void TestCli::jsonEvaporationWithoutWaterHasNulls()
{
    const Finished finished = RunTool({"--json", "--methanol", "100", "6500", "20", "2.0"});
    QCOMPARE(finished.Status, 0);
    const QJsonObject check = JsonOutput(finished)["evaporation"].toObject();
    QVERIFY(check["water_evaporated_percent"].isNull());
    QVERIFY(check["full_evaporation_limit_gph"].isNull());
    QCOMPARE(check["saturated"].toBool(true), false);
}

void TestCli::jsonReportsWhatCannotBeMade_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");

    QTest::newRow("pump too weak")
        << QStringList{"--pump", "20", "6500", "20", "2.0"}
        << "{\"nozzle_gph\":3.72,\"cfm\":460,\"btu\":536,\"plan\":{\"error\":\"the pump cannot spray against this boost\"}}\n";
    QTest::newRow("no flow to plan for or check")
        << QStringList{"--pump", "200", "--evaporation", "0", "20", "2.0"}
        << "{\"nozzle_gph\":0,\"cfm\":0,\"btu\":0,\"plan\":{\"error\":\"no flow to plan for\"},"
           "\"evaporation\":{\"error\":\"no flow to check\"}}\n";
    QTest::newRow("charge would freeze")
        << QStringList{"--charge-temp", "5", "6500", "20", "2.0"}
        << "{\"nozzle_gph\":3.72,\"cfm\":460,\"btu\":536,\"evaporation\":{\"error\":\"the charge would fall below "
           "freezing, which this check does not model\"}}\n";
}

void TestCli::jsonReportsWhatCannotBeMade()
{
    QFETCH(QStringList, args);
    const Finished finished = RunTool(QStringList{"--json"} + args);
    QCOMPARE(finished.Status, 3);
    QTEST(finished.Out, "out");
    QVERIFY(finished.Err.startsWith("viveririr-cli: no "));
}

void TestCli::machineFormatsIgnoreLocale_data()
{
    QTest::addColumn<QStringList>("cArgs");
    QTest::addColumn<QStringList>("germanArgs");
    QTest::addColumn<QByteArray>("input");

    QTest::newRow("json")
        << QStringList{"--json", "--pump", "200.5", "--nozzles", "1.25 2.5", "--tank", "4.5", "--humidity", "42.5",
                       "6500", "20.5", "2.4"}
        << QStringList{"--json", "--pump", "200,5", "--nozzles", "1,25 2,5", "--tank", "4,5", "--humidity", "42,5",
                       "6500", "20,5", "2,4"}
        << QByteArray();
    QTest::newRow("csv") << QStringList{"--csv", "-"} << QStringList{"--csv", "-"}
                         << QByteArray("6500,20.5,2.4\n7000,30,6.0\n4000,10,5.6\n");
}

void TestCli::machineFormatsIgnoreLocale()
{
    QFETCH(QStringList, cArgs);
    QFETCH(QStringList, germanArgs);
    QFETCH(QByteArray, input);
    if (!LangChoosesTheLocale)
        QSKIP("LANG does not choose the locale here");
    const Finished c = RunTool(cArgs, QStringLiteral("C"), input);
    const Finished german = RunTool(germanArgs, QStringLiteral("de_DE.UTF-8"), input);
    QCOMPARE(c.Status, 0);
    QCOMPARE(german.Status, 0);
    QVERIFY(c.Out.contains(QLatin1String(".5")));
    QCOMPARE(german.Out, c.Out);
}

void TestCli::csv_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("rows");

    QTest::newRow("a header is not echoed") << QByteArray("rpm,boost,liters\n6500,20,2.0\n") << 0
                                            << "6500,20,2.0,3.72,460,536,\n";
    QTest::newRow("no header") << QByteArray("6500,20,2.0\n7000,30,6.0\n") << 0
                               << "6500,20,2.0,3.72,460,536,\n7000,30,6.0,36.3,1916,5227,\n";
    QTest::newRow("CRLF and blank lines") << QByteArray("RPM, Boost, Liters\r\n\r\n6500,20,2.0\r\n \r\n") << 0
                                          << "6500,20,2.0,3.72,460,536,\n";
    QTest::newRow("fields trimmed, no final line end") << QByteArray(" 7000 ,\t30 , 6.0") << 0
                                                       << "7000,30,6.0,36.3,1916,5227,\n";
    QTest::newRow("bad rows keep the good ones")
        << QByteArray("6500,20,2.0\nabc,1,2\n1,2\n6500,20,2,0\n,,\n6500,20,2.0\n") << 1
        << "6500,20,2.0,3.72,460,536,\nabc,1,2,,,,not a number\n1,2,,,,,expected 3 fields\n"
           "6500,20,2,,,,expected 3 fields\n,,,,,,not a number\n6500,20,2.0,3.72,460,536,\n";
    QTest::newRow("overflow rows") << QByteArray("1E39,20,2\n1e400,1,1\n6500,20,2.0\n") << 1
                                   << "1E39,20,2,,,,overflow\n1e400,1,1,,,,overflow\n6500,20,2.0,3.72,460,536,\n";
    QTest::newRow("a first row with a number is data") << QByteArray("6500,x,2\n") << 1
                                                       << "6500,x,2,,,,not a number\n";
    QTest::newRow("empty input") << QByteArray() << 0 << "";
}

void TestCli::csv()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, rows);
    const Finished finished = RunTool({"--csv", "-"}, QStringLiteral("C"), input);
    QTEST(finished.Status, "status");
    QCOMPARE(finished.Out, QStringLiteral("rpm,boost,liters,nozzle_gph,cfm,btu,error\n") + rows);
    QCOMPARE(finished.Err, QString());
}

void TestCli::csvReadsFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile rows(dir.filePath(QStringLiteral("rows.csv")));
    QVERIFY(rows.open(QIODevice::WriteOnly));
    rows.write("rpm,boost,liters\n6500,20,2.0\n");
    rows.close();
    const Finished finished = RunTool({"--csv", rows.fileName()});
    QCOMPARE(finished.Status, 0);
    QCOMPARE(finished.Out, QStringLiteral("rpm,boost,liters,nozzle_gph,cfm,btu,error\n6500,20,2.0,3.72,460,536,\n"));
}

void TestCli::fullDiskIsAnError_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");

    QTest::newRow("figures") << QStringList{"6500", "20", "2.0"} << QByteArray();
    QTest::newRow("json") << QStringList{"--json", "--pump", "200", "6500", "20", "2.0"} << QByteArray();
    QTest::newRow("csv") << QStringList{"--csv", "-"} << QByteArray("6500,20,2.0\n");
    QTest::newRow("help") << QStringList{"--help"} << QByteArray();
    QTest::newRow("version") << QStringList{"--version"} << QByteArray();
}

void TestCli::fullDiskIsAnError()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QProcess cli;
    cli.setProcessEnvironment(Environment(QStringLiteral("C")));
    cli.setStandardOutputFile(QStringLiteral("/dev/full"));
    cli.start(QStringLiteral(VIVERIRIR_CLI), args);
    cli.write(input);
    cli.closeWriteChannel();
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 4);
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
    shell.start(QStringLiteral("bash"), {QStringLiteral("-c"),
                                         QStringLiteral("\"$0\" --csv - | head -c 0; exit \"${PIPESTATUS[0]}\""),
                                         QStringLiteral(VIVERIRIR_CLI)});
    shell.write(QByteArray("6500,20,2.0\n").repeated(20000));
    shell.closeWriteChannel();
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.exitCode(), 4);
    QCOMPARE(shell.readAllStandardError(), QByteArray());
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
