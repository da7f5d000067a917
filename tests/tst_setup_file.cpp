/*
 * Tests writing set-ups to JSON and reading them back, through SetupJson and ReadSetup and, for
 * files on disk, through SaveSetupFile and ReadSetupFile. FullSetup builds a set-up with every
 * part filled in, while File and NozzleSizes build JSON text around the head that every file
 * needs. Each test compares the set-up read back, the exact error text for a refused file, or the
 * list of keys that were replaced by defaults. Errors start with the file name passed in, so every
 * expected message begins with Name. The test of a failed save runs only on Unix, where a file
 * size limit can make a write fail.
 */
#include "setup/setup_file.h"

#include <QtTest>

#include <cmath>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

// Set-up files: what goes in comes back exactly, a file that is not a
// set-up is refused with its name and what is wrong, values out of range
// fall back and are named, keys of other versions stay, and a failed save
// leaves the old file.
class TestSetupFile : public QObject {
    Q_OBJECT
private slots:
    void everythingComesBackExactly();
    void refuses_data();
    void refuses();
    void replacesValuesOutOfRange_data();
    void replacesValuesOutOfRange();
    void keepsKeysItDoesNotKnow();
    void aFailedSaveLeavesTheOldFile();
};

namespace {

// Passed to the readers only to head their messages; it is never opened as a file.
const QString Name = QStringLiteral("car.viveririr");

// A set-up with every value away from its default.
Setup FullSetup()
{
    Setup setup;
    setup.Name = QStringLiteral("Müller – Golf R");
    setup.Notes = QStringLiteral("Customer: A. Müller\nDyno day 2026-12-01");
    // 0.1 + 0.2 gives the double 0.30000000000000004, which the round-trip test searches for to
    // prove that numbers are written exactly.
    setup.Engine = {7200, 0.1 + 0.2, 1.984};
    PlannerSettings &planner = setup.Planner;
    // The middle nozzle has an empty label.
    planner.Nozzles = {{1.585, QStringLiteral("100 mL/min @ 6.89 bar")}, {3, {}}, {4.755, QStringLiteral("300 cc")}};
    planner.PumpPsi = 200;
    planner.LineLossPsi = 12.5;
    planner.Afr = 12.2;
    planner.TankGallons = 1.5;
    planner.ChargeInC = 85;
    planner.AmbientC = 31;
    planner.HumidityPercent = 70;
    planner.MethanolPercent = 40;
    planner.Flow = FlowUnit::MlPerMin;
    planner.Pressure = PressureUnit::Bar;
    planner.Temperature = TemperatureUnit::Fahrenheit;
    planner.Pull.Controller = ControllerKind::TwoStage;
    planner.Pull.Stage1Psi = 4.5;
    planner.Pull.Stage2Psi = 17;
    planner.Pull.StartPsi = 11.9;
    // A figure that needs all fifteen significant digits to come back exactly.
    planner.Pull.FullPsi = 20.9016521383053;
    planner.Pull.SwitchPsi = 6;
    // Installed sizes are optional. Setting them here lets a later test clear them and check that
    // they stay cleared.
    planner.Pull.InstalledGph = std::vector<double>{3, 3};
    planner.Pull.Stage2Gph = {1.585};
    planner.Pull.Against = PlotAxis::Time;
    SetupPull pull;
    pull.Rows = {{2200, -3.1}, {4000, 12.25}, {7200, 21.7}};
    // A NaN time in the middle checks that a missing time survives the round trip.
    pull.TimesSeconds = {0, std::nan(""), 2.5};
    PullFileSummary source;
    source.File = "run 3.csv";
    source.Layout = "csv";
    source.RowsRead = 3;
    source.RowsSkipped = 2;
    source.SkippedLines = {4, 9};
    source.RpmColumn = "Engine Speed (rpm)";
    source.BoostColumn = "MAP";
    source.RpmCandidates = {"RPM#2"};
    source.BoostUnit = "kPa";
    source.BoostUnitInferred = true;
    source.Absolute = true;
    source.Separator = ';';
    source.HasTime = true;
    source.TimeColumn = "Time (s)";
    // Includes an empty column name.
    source.Columns = {"Time (s)", "Engine Speed (rpm)", "MAP", ""};
    pull.Source = source;
    pull.ChosenPull = 2;
    setup.Pull = pull;
    setup.Checks = {true, true, true};
    SetupBefore before;
    before.Inputs = {6500, 20, 2, 3.72, 200, 5, 11.5};
    // The second figure is FullPsi, which the round-trip test reads back as 20.25.
    before.Controller = ProgressiveController{9.5, 20.25};
    before.InstalledGph = {3};
    before.Rows = {{3000, 5}, {6500, 20}};
    before.TimesSeconds = {0.5, 1.5};
    setup.Before = before;
    return setup;
}

// A pull kept for comparison, as a file holds it.
const QByteArray BeforeJson = R"("before": {"max_rpm": 6500, "boost_psi": 20, "liters": 2, "flow_needed_gph": 3.72,
    "pump_psi": 200, "line_loss_psi": 0, "afr": 11.5, "controller": {"type": "switch", "on_psi": 5},
    "installed_gph": [3], "stage2_gph": [], "rows": [[6500, 19]]})";

// The engine part every file needs, and the file's head.
QByteArray File(const QByteArray &more = {})
{
    // Holds format, version 1 and the three engine figures. more goes before the closing brace, so
    // it must begin with ", ".
    return R"({"format": "viveririr-setup", "version": 1, "engine": {"rpm": 6500, "boost_psi": 20, "liters": 2})"
        + more + "}";
}

// A list of sizes 1, 2, 3... gph, as a file holds them.
QByteArray NozzleSizes(int count)
{
    // NozzleSizes(2) gives `, "plan": {"nozzles": [{"gph": 1}, {"gph": 2}]}`, ready to pass to
    // File.
    QByteArray sizes = R"(, "plan": {"nozzles": [)";
    for (int size = 1; size <= count; ++size)
        sizes += (size > 1 ? ", " : "") + QByteArray(R"({"gph": )") + QByteArray::number(size) + "}";
    return sizes + "]}";
}

bool SameSummary(const PullFileSummary &a, const PullFileSummary &b)
{
    // Compares field by field, including fields that FullSetup leaves at their defaults.
    return a.File == b.File && a.Layout == b.Layout && a.RowsRead == b.RowsRead && a.RowsSkipped == b.RowsSkipped
        && a.SkippedLines == b.SkippedLines && a.RowsImplausible == b.RowsImplausible
        && a.ImplausibleLines == b.ImplausibleLines && a.RpmColumn == b.RpmColumn && a.BoostColumn == b.BoostColumn
        && a.RpmCandidates == b.RpmCandidates && a.BoostCandidates == b.BoostCandidates
        && a.BoostUnit == b.BoostUnit && a.BoostUnitInferred == b.BoostUnitInferred
        && a.BoostUnitGiven == b.BoostUnitGiven && a.Absolute == b.Absolute && a.Separator == b.Separator
        && a.HasTime == b.HasTime && a.TimeColumn == b.TimeColumn && a.Columns == b.Columns;
}

} // namespace

void TestSetupFile::everythingComesBackExactly()
{
    const Setup written = FullSetup();
    // The written JSON is kept, to check later that saving the read set-up gives the same bytes.
    const QByteArray json = SetupJson(written);
    // Shortest exact numbers, never rounded display texts.
    QVERIFY2(json.contains("0.30000000000000004"), json.constData());
    QVERIFY(json.contains("20.9016521383053"));
    QVERIFY(json.contains("\"version\": 1"));
    const SetupRead read = ReadSetup(json, Name);
    // On failure, the reader's error is printed.
    QVERIFY2(read.Value, qPrintable(read.Error));
    QCOMPARE(read.Replaced, QStringList());
    const Setup &setup = *read.Value;
    QCOMPARE(setup.Name, written.Name);
    QCOMPARE(setup.Notes, written.Notes);
    QVERIFY(setup.Engine == written.Engine);
    QVERIFY(setup.Planner == written.Planner);
    QVERIFY(setup.Checks == written.Checks);
    QVERIFY(!setup.AutoProgressive);
    QVERIFY(setup.Pull);
    QVERIFY(setup.Pull->Rows == written.Pull->Rows);
    QCOMPARE(setup.Pull->ChosenPull, std::size_t(2));
    QCOMPARE(setup.Pull->TimesSeconds.size(), 3u);
    QCOMPARE(setup.Pull->TimesSeconds[2], 2.5);
    // NaN never equals itself, so it is checked with isnan rather than compared.
    QVERIFY(std::isnan(setup.Pull->TimesSeconds[1]));
    QVERIFY(SameSummary(*setup.Pull->Source, *written.Pull->Source));
    QVERIFY(setup.Before);
    QCOMPARE(setup.Before->Inputs.FlowNeededGph, 3.72);
    QCOMPARE(setup.Before->Inputs.LineLossPsi, 5.0);
    QCOMPARE(std::get<ProgressiveController>(setup.Before->Controller).FullPsi, 20.25);
    QVERIFY(setup.Before->Rows == written.Before->Rows);
    QCOMPARE(setup.Before->TimesSeconds, written.Before->TimesSeconds);
    // Saved again, the file is the same.
    QCOMPARE(SetupJson(setup), json);

    // Typed rows have no source; the typical pull no rows; the plan's pick
    // is followed; progressive:auto stays auto.
    Setup other = written;
    other.Pull->Source.reset();
    other.Pull->TimesSeconds.clear();
    other.Planner.Pull.InstalledGph.reset();
    other.AutoProgressive = true;
    other.Planner.Pull.Controller = ControllerKind::Progressive;
    // Each change is read back in one pass, so each optional part can be absent on its own.
    SetupRead again = ReadSetup(SetupJson(other), Name);
    QVERIFY(again.Value && again.Value->Pull && !again.Value->Pull->Source);
    QVERIFY(again.Value->Pull->TimesSeconds.empty());
    QVERIFY(!again.Value->Planner.Pull.InstalledGph);
    QVERIFY(again.Value->AutoProgressive);
    // With no pull and no before, neither may come back.
    other.Pull.reset();
    other.Before.reset();
    again = ReadSetup(SetupJson(other), Name);
    QVERIFY(again.Value && !again.Value->Pull && !again.Value->Before);
}

void TestSetupFile::refuses_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");

    // Cutting the text at 60 bytes leaves a string open.
    QTest::newRow("cut short") << File().left(60)
                               << "car.viveririr, line 1, column 60: not a set-up file: unterminated string";
    // The third line lacks the ":" after "version".
    QTest::newRow("a second line's fault") << QByteArray("{\n  \"format\": \"viveririr-setup\",\n  \"version\" 1}")
                                           << "car.viveririr, line 3, column 13: not a set-up file: missing name separator";
    QTest::newRow("not JSON") << QByteArray("rpm,boost\n6500,20\n")
                              << "car.viveririr, line 1, column 1: not a set-up file: illegal value";
    QTest::newRow("a list, not an object") << QByteArray("[1, 2]")
                                           << "car.viveririr: not a set-up file: expected one JSON object";
    QTest::newRow("another format") << QByteArray(R"({"format": "other", "version": 1})")
                                    << "car.viveririr: not a set-up: \"format\" is not \"viveririr-setup\"";
    QTest::newRow("a newer version")
        << QByteArray(R"({"format": "viveririr-setup", "version": 2})")
        << "car.viveririr: a set-up of version 2, from a newer Viveririr; this one reads version 1: "
           "update Viveririr to open it";
    // Version 0 and version 2 give different messages. Only a higher version asks for an update.
    QTest::newRow("version 0, older than any") << QByteArray(R"({"format": "viveririr-setup", "version": 0})")
                                               << "car.viveririr: version: expected 1";
    QTest::newRow("no version") << QByteArray(R"({"format": "viveririr-setup"})")
                                << "car.viveririr: version is missing";
    QTest::newRow("no engine") << QByteArray(R"({"format": "viveririr-setup", "version": 1})")
                               << "car.viveririr: engine is missing";
    QTest::newRow("an engine figure missing")
        << QByteArray(R"({"format": "viveririr-setup", "version": 1, "engine": {"rpm": 6500, "liters": 2}})")
        << "car.viveririr: engine.boost_psi is missing";
    QTest::newRow("a figure as text") << File(R"(, "plan": {"afr": "11.5"})")
                                      << "car.viveririr: plan.afr: expected a number";
    // 1e400 is beyond a double, and the JSON parser already refuses it, with a line and column.
    QTest::newRow("a number beyond a double") << File(R"(, "plan": {"pump_psi": 1e400})")
                                              << "car.viveririr, line 1, column 125: not a set-up file: illegal number";
    QTest::newRow("a row of one number") << File(R"(, "pull": {"rows": [[2000, 1], [3000]]})")
                                         << "car.viveririr: pull.rows[1]: expected [rpm, boost_psi]";
    QTest::newRow("a row without the time the first has")
        << File(R"(, "pull": {"rows": [[2000, 1, 0.5], [3000, 4]]})")
        << "car.viveririr: pull.rows[1]: expected [rpm, boost_psi, seconds] as the first row has";
    QTest::newRow("a row below zero rpm") << File(R"(, "pull": {"rows": [[-1, 1]]})")
                                          << "car.viveririr: pull.rows[0]: an RPM below zero";
    QTest::newRow("a pull without rows") << File(R"(, "pull": {})") << "car.viveririr: pull.rows is missing";
    QTest::newRow("a nozzle without its size") << File(R"(, "plan": {"nozzles": [{"label": "3 gph"}]})")
                                               << "car.viveririr: plan.nozzles[0].gph is missing";
    QTest::newRow("a before without the pump it was checked with")
        << File(R"(, "before": {"max_rpm": 6500, "boost_psi": 20, "liters": 2, "flow_needed_gph": 3.72})")
        << "car.viveririr: before.pump_psi is missing";
    QTest::newRow("a before with a controller of no kind")
        << File(R"(, "before": {"max_rpm": 6500, "boost_psi": 20, "liters": 2, "flow_needed_gph": 3.72, "pump_psi": 200,)"
                R"( "line_loss_psi": 0, "afr": 11.5, "controller": {"type": "ramp"}, "rows": []})")
        << "car.viveririr: before.controller.type: expected \"switch\", \"two-stage\" or \"progressive\"";
    QTest::newRow("checks as text") << File(R"(, "checks": {"plan": "yes"})")
                                    << "car.viveririr: checks.plan: expected true or false";
    // Lines count from 1, as a file's reader says them.
    QTest::newRow("a skipped line 0") << File(R"(, "pull": {"rows": [], "source": {"skipped_lines": [0, 4]}})")
                                      << "car.viveririr: pull.source.skipped_lines: expected a list of line numbers";
    QTest::newRow("a separator of two") << File(R"(, "pull": {"rows": [], "source": {"separator": ";;"}})")
                                        << "car.viveririr: pull.source.separator: expected \",\", \";\" or a tab";
}

void TestSetupFile::refuses()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    const SetupRead read = ReadSetup(file, Name);
    QVERIFY(!read.Value);
    QCOMPARE(read.Error, message);
}

void TestSetupFile::replacesValuesOutOfRange_data()
{
    QTest::addColumn<QByteArray>("more");
    QTest::addColumn<QStringList>("replaced");

    QTest::newRow("none") << QByteArray(R"(, "plan": {"pump_psi": 0, "afr": 14.7})") << QStringList();
    QTest::newRow("an AFR of zero and a pump below zero")
        << QByteArray(R"(, "plan": {"pump_psi": -5, "afr": 0})") << QStringList{"plan.pump_psi", "plan.afr"};
    QTest::newRow("humidity above 100") << QByteArray(R"(, "evaporation": {"humidity_percent": 101})")
                                        << QStringList{"evaporation.humidity_percent"};
    QTest::newRow("a charge below absolute zero") << QByteArray(R"(, "evaporation": {"charge_c": -300})")
                                                  << QStringList{"evaporation.charge_c"};
    QTest::newRow("a unit of another program") << QByteArray(R"(, "display": {"flow": "furlongs"})")
                                               << QStringList{"display.flow"};
    QTest::newRow("a nozzle of no size") << QByteArray(R"(, "plan": {"nozzles": [{"gph": 0}, {"gph": 3}]})")
                                         << QStringList{"plan.nozzles"};
    QTest::newRow("installed nozzles below zero") << QByteArray(R"(, "controller": {"installed_gph": [3, -1]})")
                                                  << QStringList{"controller.installed_gph"};
    QTest::newRow("a controller this version lacks") << QByteArray(R"(, "controller": {"type": "ramp"})")
                                                     << QStringList{"controller.type"};
    // Exactly 100 % is still in range.
    QTest::newRow("humidity and methanol of exactly 100 %")
        << QByteArray(R"(, "evaporation": {"humidity_percent": 100, "methanol_percent": 100})") << QStringList();
    // A log from a standstill starts at 0 rpm: a row like any other.
    QTest::newRow("a pull from 0 rpm, with a source")
        << QByteArray(R"(, "pull": {"rows": [[0, -10.5], [3000, 5], [6500, 20]], "source": {"file": "run.csv", "rows_read": 3}})")
        << QStringList();
    // 10,000 sizes are accepted. One more is reported as replaced, and the list keeps
    // MaxNozzleSizes entries.
    QTest::newRow("10,000 nozzle sizes") << NozzleSizes(10000) << QStringList();
    QTest::newRow("10,001 nozzle sizes, one more than the planner works with")
        << NozzleSizes(10001) << QStringList{"plan.nozzles"};
}

void TestSetupFile::replacesValuesOutOfRange()
{
    QFETCH(QByteArray, more);
    QFETCH(QStringList, replaced);
    const SetupRead read = ReadSetup(File(more), Name);
    QVERIFY2(read.Value, qPrintable(read.Error));
    QCOMPARE(read.Replaced, replaced);
    // What was replaced takes what a fresh planner has.
    const PlannerSettings defaults;
    const PlannerSettings &planner = read.Value->Planner;
    if (replaced.contains(QStringLiteral("plan.afr")))
        QCOMPARE(planner.Afr, defaults.Afr);
    if (replaced.contains(QStringLiteral("plan.pump_psi")))
        QVERIFY(!planner.PumpPsi);
    if (replaced.contains(QStringLiteral("evaporation.humidity_percent")))
        QCOMPARE(planner.HumidityPercent, defaults.HumidityPercent);
    if (replaced.contains(QStringLiteral("display.flow")))
        QCOMPARE(planner.Flow, FlowUnit::Gph);
    // A list with a zero size keeps one nozzle, and an overlong list is cut to MaxNozzleSizes.
    // Otherwise every size in the text must come through.
    if (replaced.contains(QStringLiteral("plan.nozzles")))
        QCOMPARE(planner.Nozzles.size(), more.count("\"gph\": 0") ? 1u : MaxNozzleSizes);
    else if (more.contains("nozzles"))
        QCOMPARE(planner.Nozzles.size(), std::size_t(more.count("\"gph\"")));
    // Only the exactly-100 % row has a humidity and no replacement.
    if (more.contains("humidity_percent") && replaced.isEmpty()) {
        QCOMPARE(planner.HumidityPercent, 100.0);
        QCOMPARE(planner.MethanolPercent, 100.0);
    }
    // Only the row with a pull from 0 rpm gets here. Its first row must keep 0 rpm through a
    // second save and read.
    if (more.contains("\"pull\"") && replaced.isEmpty()) {
        QVERIFY(read.Value->Pull);
        QCOMPARE(read.Value->Pull->Rows.front().Rpm, 0.0);
        // Saved again, it reads back the same.
        const SetupRead again = ReadSetup(SetupJson(*read.Value), Name);
        QVERIFY2(again.Value && again.Value->Pull, qPrintable(again.Error));
        QVERIFY(again.Value->Pull->Rows == read.Value->Pull->Rows);
    }
    if (replaced.contains(QStringLiteral("controller.installed_gph")))
        QVERIFY(!planner.Pull.InstalledGph);
}

void TestSetupFile::keepsKeysItDoesNotKnow()
{
    // Unknown keys sit at the top level, inside plan and inside pull, and a before block is kept
    // beside them.
    const QByteArray file =
        File(R"(, "shop": {"bay": 3}, "plan": {"pump_psi": 150, "pump_model": "X-200"},)"
             R"( "pull": {"rows": [[6500, 20]], "logger": "v2"}, )" + BeforeJson);
    SetupRead read = ReadSetup(file, Name);
    QVERIFY2(read.Value, qPrintable(read.Error));
    // A known value is changed before saving, to show that changed values are written while
    // unknown keys beside them stay.
    read.Value->Planner.PumpPsi = 250;
    const QJsonObject saved = QJsonDocument::fromJson(SetupJson(*read.Value)).object();
    QCOMPARE(saved.value("shop").toObject().value("bay").toInt(), 3);
    QCOMPARE(saved.value("plan").toObject().value("pump_model").toString(), QStringLiteral("X-200"));
    QCOMPARE(saved.value("plan").toObject().value("pump_psi").toDouble(), 250.0);
    QCOMPARE(saved.value("before").toObject().value("rows").toArray().size(), 1);
    QCOMPARE(saved.value("pull").toObject().value("logger").toString(), QStringLiteral("v2"));
}

void TestSetupFile::aFailedSaveLeavesTheOldFile()
{
#ifdef Q_OS_UNIX
    QTemporaryDir folder;
    const QString path = folder.filePath(Name);
    Setup small = FullSetup();
    // An empty string means the save succeeded.
    QCOMPARE(SaveSetupFile(path, small), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QCOMPARE(ReadSetupFile(path).Value->Name, small.Name);

    // A disk that fills up halfway: files may grow no larger than the old one.
    Setup large = small;
    // 20,000 rows make the new file larger than the old one.
    large.Pull->Rows.assign(20000, {6500, 20});
    large.Pull->TimesSeconds.assign(20000, 1);
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit unchanged = limit;
    // The soft limit becomes the old file's size, so the new file can never be written in full.
    limit.rlim_cur = static_cast<rlim_t>(before.size());
    // Ignoring SIGXFSZ turns the overflow into a failed write instead of ending the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const QString error = SaveSetupFile(path, large);
    // The limit and the handler are restored at once, before any check can return early and leave
    // them in place.
    setrlimit(RLIMIT_FSIZE, &unchanged);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY2(error.startsWith(QStringLiteral("car.viveririr: cannot be saved: ")), qPrintable(error));

    QVERIFY(file.open(QIODevice::ReadOnly));
    // The old file must be unchanged, and no other file may be left in the folder.
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{Name});

    // A folder in the file's place is named as such.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.viveririr")));
    // Reading a folder in place of a file gives its own message.
    QCOMPARE(ReadSetupFile(folder.filePath(QStringLiteral("folder.viveririr"))).Error,
             QStringLiteral("folder.viveririr: is a folder, not a set-up file"));
#else
    QSKIP("needs a file size limit to fail a write");
#endif
}

QTEST_GUILESS_MAIN(TestSetupFile)
#include "tst_setup_file.moc"
