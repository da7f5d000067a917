#pragma once

#include "pull/pull_check.h"
#include "pull/pull_figures.h"
#include "pull/pull_row.h"
#include "pull/session_pulls.h"
#include "ui/planner/pull/latest_job.h"
#include "ui/planner/pull/pull_plot.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The rows of a pull as they were at one revision, shared by the checks
// made of them off the window's thread.
struct RowsSnapshot {
    std::uint64_t Revision = 0;
    std::shared_ptr<const std::vector<PullRow>> Rows;
    std::shared_ptr<const std::vector<double>> Times;
};

// What a check of a long pull works from: the rows, the engine, the kit,
// and what an earlier check already worked out for the same rows.
struct BackgroundCheckInput {
    RowsSnapshot Rows;
    PullInputs Inputs;
    PullNozzles Nozzles;
    PullController Controller;
    std::shared_ptr<const PullFigures> Measured; // for these inputs and rows; none to measure them
    PlotAxis Axis = PlotAxis::Rpm;
    std::shared_ptr<const std::vector<std::size_t>> Order; // for this axis and rows; none to sort them
    FoundPulls Found;
};

struct BackgroundCheckOutput {
    std::uint64_t Revision = 0; // of the rows checked
    PullInputs Inputs;
    std::shared_ptr<const PullFigures> Measured;
    std::shared_ptr<const PullCheck> Check; // none only for a check no longer wanted
    std::vector<PullSummary> PullSummaries; // beside the input's pulls
    std::optional<std::size_t> WorstPull;
    PlotAxis Axis = PlotAxis::Rpm;
    std::shared_ptr<const std::vector<std::size_t>> Order;
};

// Checks a long pull on a thread of its own, so that the window takes input
// while a million rows are measured and checked: the answer comes back on
// this object's thread, unless a newer check was asked for first. A newer
// check, or Cancel, tells the one under way to stop.
class BackgroundCheck : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(BackgroundCheckOutput output)>;

    explicit BackgroundCheck(QObject *parent = nullptr) : QObject(parent) {}

    void Run(BackgroundCheckInput input, Done done);
    void Cancel() { m_jobs.Cancel(); }
    bool IsChecking() const { return m_jobs.Current() != nullptr; }

private:
    struct Job {
        std::atomic<bool> Cancelled{false};
    };
    LatestJob<Job> m_jobs;
};
