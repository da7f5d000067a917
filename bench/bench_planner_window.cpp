#include "plan/nozzle_plan.h"
#include "ui/planner/nozzle_planner_window.h"
#include "ui/planner/number_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// The Nozzle Planner with a long stored list of nozzle sizes: opening it
// (reading the settings, building and showing the window, the first plan)
// and one keystroke in the pump box (the plan and every page again). Both
// should stay under 100 ms with 10,000 sizes. The plan over the same sizes
// alone, and the same steps with a pump too weak to spray (the plan stops
// before it looks at the sizes), tell the window's share from the
// arithmetic's.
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
    QLineEdit *box = window->PumpPressure()->Box();
    bool grow = true;
    for (auto _ : state) {
        // 200 -> 2001 -> 200 -> ... (1 -> 11 -> 1): one character typed or taken back.
        if (grow)
            box->insert(QStringLiteral("1"));
        else
            box->backspace();
        grow = !grow;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KeystrokeInThePumpBox)
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->ArgNames({"sizes", "plan"})
    ->Unit(benchmark::kMillisecond);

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
