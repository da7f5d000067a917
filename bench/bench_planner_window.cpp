#include "plan/nozzle_plan.h"
#include "ui/planner/nozzle_planner_window.h"
#include "ui/planner/shared/number_field.h"
#include "ui/planner/pull/pull_section.h"
#include "ui/planner/pull/pull_table_panel.h"
#include "ui/planner/setup/setup_file_commands.h"
#include "setup/setup_file.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

// The Nozzle Planner with a long stored list of nozzle sizes: opening it
// (reading the settings, building and showing the window, the first plan)
// and one keystroke in the pump box (the plan and every page again). Both
// should stay under 100 ms with 10,000 sizes. The plan over the same sizes
// alone, and the same steps with a pump too weak to spray (the plan stops
// before it looks at the sizes), tell the window's share from the
// arithmetic's.
// A drive of 100,000 and 1,000,000 rows: opening it on the Pull tab (read
// and checked off the window's thread) with the longest the window went
// without taking input, the time until its pulls are listed and its peak
// memory; a keystroke in the pump box and in a set point with it loaded.
// A set-up holding a pull of 100,000 rows: opening it in the planner
// (reading and checking the file, filling every tab and the main window's
// figures), which should take under a second.
// Run with QT_QPA_PLATFORM=offscreen where there is no display.

namespace {

std::vector<double> Ratings(std::int64_t count)
{
    std::vector<double> ratings;
    for (std::int64_t i = 1; i <= count; ++i)
        ratings.push_back(0.01 * static_cast<double>(i));
    return ratings;
}

// A settings file holding `count` sizes and a pump pressure, in a folder of its own.
class StoredSizes {
public:
    StoredSizes(std::int64_t count, const QString &pumpPsi)
        : m_file(m_dir.filePath(QStringLiteral("planner.ini")))
    {
        QSettings store(m_file, QSettings::IniFormat);
        QStringList sizes;
        for (const double rating : Ratings(count))
            sizes << QString::number(rating, 'g', 17);
        store.setValue(QStringLiteral("NozzlePlanner/nozzles"), sizes);
        store.setValue(QStringLiteral("NozzlePlanner/pumpPsi"), pumpPsi);
    }

    std::unique_ptr<NozzlePlannerWindow> Open() const
    {
        auto window = std::make_unique<NozzlePlannerWindow>(std::make_unique<QSettings>(m_file, QSettings::IniFormat));
        window->FollowMainWindow(MainWindowResults{3.72f, 20, 460, QStringLiteral("6500"), QStringLiteral("2.0")});
        return window;
    }

private:
    QTemporaryDir m_dir;
    QString m_file;
};

// Each iteration one keystroke in the box and what the window does with it:
// 200 -> 2001 -> 200 -> ... (1 -> 11 -> 1), a character typed or taken back.
// `settle`, when given, runs after each, outside the time measured, with
// the time since the key was pressed.
void TypeAndTakeBack(benchmark::State &state, QLineEdit &box,
                     const std::function<void(const QElapsedTimer &sinceKey)> &settle = {})
{
    bool grow = true;
    for (auto _ : state) {
        QElapsedTimer sinceKey;
        sinceKey.start();
        if (grow)
            box.insert(QStringLiteral("1"));
        else
            box.backspace();
        grow = !grow;
        QApplication::processEvents();
        if (settle) {
            state.PauseTiming();
            settle(sinceKey);
            state.ResumeTiming();
        }
    }
}

// With a pump of 200 psi against 20 psi of boost; with 1 psi, no plan.
QString PumpPsi(const benchmark::State &state)
{
    return state.range(1) ? QStringLiteral("200") : QStringLiteral("1");
}

void BM_OpenPlanner(benchmark::State &state)
{
    const StoredSizes stored(state.range(0), PumpPsi(state));
    for (auto _ : state) {
        auto window = stored.Open();
        window->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.get());
    }
}
BENCHMARK(BM_OpenPlanner)
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->ArgNames({"sizes", "plan"})
    ->Unit(benchmark::kMillisecond);

void BM_KeystrokeInThePumpBox(benchmark::State &state)
{
    const StoredSizes stored(state.range(0), PumpPsi(state));
    auto window = stored.Open();
    window->show();
    QApplication::processEvents();
    TypeAndTakeBack(state, *window->PumpPressure()->Box());
}
BENCHMARK(BM_KeystrokeInThePumpBox)
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->ArgNames({"sizes", "plan"})
    ->Unit(benchmark::kMillisecond);

// Peak resident memory of the process so far, in MB.
double PeakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

// Takes input until `ready`: how long it took, and the longest the window's
// thread went without a timer ticking every 10 ms, both in milliseconds.
struct Waited {
    double TookMs = 0;
    double LongestWaitMs = 0;
};

template <typename Ready>
Waited WaitTakingInput(Ready ready)
{
    QElapsedTimer took;
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    took.start();
    sinceTick.start();
    tick.start();
    while (!ready())
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    longest = std::max(longest, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
    return {static_cast<double>(took.nsecsElapsed()) / 1e6, longest};
}

// A settings file with the default sizes and a 200 psi pump, and a drive of
// `rows` rows of ten columns at 100 rows a second, in a folder of their own:
// every 40 s idle, a climb from 850 to 6,850 rpm and 35 to 275 kPa, which
// is on boost for its last 25 s.
class LongLog {
public:
    explicit LongLog(std::int64_t rows)
        : m_settings(m_dir.filePath(QStringLiteral("planner.ini")))
        , m_log(m_dir.filePath(QStringLiteral("run3.csv")))
    {
        QSettings store(m_settings, QSettings::IniFormat);
        store.setValue(QStringLiteral("NozzlePlanner/pumpPsi"), QStringLiteral("200"));
        store.setValue(QStringLiteral("NozzlePlanner/tab"), QStringLiteral("pull"));
        QFile file(m_log);
        if (!file.open(QIODevice::WriteOnly))
            return;
        QByteArray text = "Time (s),Engine Speed (rpm),MAP (kPa),IAT (C),ECT (C),Throttle (%),AFR,Knock,Timing,Speed\n";
        for (std::int64_t row = 0; row < rows; ++row) {
            const auto phase = static_cast<double>(row % 4000);
            text += QByteArray::number(0.01 * static_cast<double>(row), 'f', 2) + ','
                + QByteArray::number(850 + phase * 1.5, 'f', 0) + ',' + QByteArray::number(35 + phase * 0.06, 'f', 1)
                + ",35,90,100,11.5,0,18," + QByteArray::number(phase / 20, 'f', 1) + '\n';
        }
        file.write(text);
    }

    std::unique_ptr<NozzlePlannerWindow> Open() const
    {
        auto window =
            std::make_unique<NozzlePlannerWindow>(std::make_unique<QSettings>(m_settings, QSettings::IniFormat));
        window->FollowMainWindow(
            MainWindowResults{3.72f, 20, 460, QStringLiteral("6500"), QStringLiteral("2.0"), 6500, 2});
        window->show();
        QApplication::processEvents();
        return window;
    }

    // Reads the log into the window's table, taking input all the while,
    // until the pulls found are listed, then until the answer shows.
    struct Opened {
        Waited Pulls;
        Waited Answer;
    };
    Opened Read(NozzlePlannerWindow &window) const
    {
        PullSection *pull = window.Pull();
        pull->Table()->ReadLog(m_log);
        Opened opened;
        opened.Pulls =
            WaitTakingInput([pull] { return !pull->Table()->IsReading() && pull->PullChoice()->count() > 1; });
        opened.Answer = WaitTakingInput([pull] { return !pull->Table()->IsReading() && !pull->IsChecking(); });
        opened.Answer.TookMs += opened.Pulls.TookMs;
        opened.Answer.LongestWaitMs = std::max(opened.Answer.LongestWaitMs, opened.Pulls.LongestWaitMs);
        return opened;
    }

private:
    QTemporaryDir m_dir;
    QString m_settings;
    QString m_log;
};

// Goals with 1,000,000 rows: the window's thread never busy for more than
// 100 ms at a time while the log loads, the pulls listed within 2 s of
// choosing the file, under 300 MB.
void BM_OpenALongLog(benchmark::State &state)
{
    const LongLog log(state.range(0));
    auto window = log.Open();
    LongLog::Opened worst;
    for (auto _ : state) {
        const LongLog::Opened opened = log.Read(*window);
        worst.Pulls.TookMs = std::max(worst.Pulls.TookMs, opened.Pulls.TookMs);
        worst.Answer.TookMs = std::max(worst.Answer.TookMs, opened.Answer.TookMs);
        worst.Answer.LongestWaitMs = std::max(worst.Answer.LongestWaitMs, opened.Answer.LongestWaitMs);
    }
    state.counters["pulls_listed_ms"] = worst.Pulls.TookMs;
    state.counters["answer_ms"] = worst.Answer.TookMs;
    state.counters["longest_wait_ms"] = worst.Answer.LongestWaitMs;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_OpenALongLog)->ArgName("rows")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A keystroke in the pump box measures every row again; one in the switch's
// set point checks the rows already measured. The time is the keystroke's,
// until the box shows it (goal: 100 ms); answer_ms the longest until the
// answer shows too.
void BM_KeystrokeWithALongLog(benchmark::State &state)
{
    const LongLog log(state.range(0));
    auto window = log.Open();
    log.Read(*window);
    QLineEdit &box = state.range(1) ? *window->PumpPressure()->Box()
                                    : *window->findChild<NumberField *>(QStringLiteral("switchOn"))->Box();
    PullSection *pull = window->Pull();
    double answer = 0;
    TypeAndTakeBack(state, box, [&](const QElapsedTimer &sinceKey) {
        WaitTakingInput([pull] { return !pull->IsChecking(); });
        answer = std::max(answer, static_cast<double>(sinceKey.nsecsElapsed()) / 1e6);
    });
    state.counters["answer_ms"] = answer;
}
BENCHMARK(BM_KeystrokeWithALongLog)
    ->ArgsProduct({{100000, 1000000}, {1, 0}})
    ->ArgNames({"rows", "pump"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A set-up file with the worked example's figures, a 200 psi pump and a
// pull of `rows` rows with their times, as a log gives them.
class LongSetup {
public:
    explicit LongSetup(std::int64_t rows)
        : m_settings(m_dir.filePath(QStringLiteral("planner.ini")))
        , m_file(m_dir.filePath(QStringLiteral("car.viveririr")))
    {
        Setup setup;
        setup.Engine = {6500, 20, 2};
        setup.Planner.PumpPsi = 200;
        SetupPull pull;
        for (std::int64_t row = 0; row < rows; ++row) {
            const double share = static_cast<double>(row) / static_cast<double>(rows);
            pull.Rows.push_back({2000 + 4500 * share, std::min(1.0, share * 2) * 20});
            pull.TimesSeconds.push_back(0.01 * static_cast<double>(row));
        }
        pull.Source = PullFileSummary{};
        pull.Source->File = "run3.csv";
        pull.Source->RowsRead = pull.Rows.size();
        setup.Pull = std::move(pull);
        setup.Checks = {true, true, true};
        SaveSetupFile(m_file, setup);
    }

    // The planner the main window would send the set-up's results back to.
    std::unique_ptr<NozzlePlannerWindow> Planner() const
    {
        auto window =
            std::make_unique<NozzlePlannerWindow>(std::make_unique<QSettings>(m_settings, QSettings::IniFormat));
        NozzlePlannerWindow *planner = window.get();
        QObject::connect(planner, &NozzlePlannerWindow::EngineFromSetup, planner, [planner] {
            planner->FollowMainWindow(
                MainWindowResults{3.72f, 20, 460, QStringLiteral("6500"), QStringLiteral("2"), 6500, 2, QStringLiteral("20")});
        });
        window->show();
        QApplication::processEvents();
        return window;
    }

    QString File() const { return m_file; }

private:
    QTemporaryDir m_dir;
    QString m_settings;
    QString m_file;
};

void BM_OpenASetupWithALongPull(benchmark::State &state)
{
    const LongSetup setup(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto window = setup.Planner();
        state.ResumeTiming();
        window->Setups()->Open(setup.File());
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenASetupWithALongPull)->ArgName("rows")->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlanOverTheSameSizes(benchmark::State &state)
{
    NozzlePlanInputs inputs;
    inputs.FlowNeededGph = 3.72;
    inputs.BoostPsi = 20;
    inputs.PumpPsi = 200;
    inputs.Cfm = 460;
    inputs.NozzleRatingsGph = Ratings(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeNozzlePlan(inputs));
}
BENCHMARK(BM_PlanOverTheSameSizes)->ArgName("sizes")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
