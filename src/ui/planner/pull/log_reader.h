#pragma once

#include "datalog/pull_file.h"
#include "ui/planner/pull/latest_job.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// Reads a log or pull file on a thread of its own, so that the window takes
// input while a long log is read: what was read comes back on the window's
// thread, and the share of the file read so far can be asked at any time.
// Reading again, or Cancel, forgets a read still under way.
class LogReader : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(PullFileResult result)>;

    explicit LogReader(QObject *parent = nullptr);
    ~LogReader() override;

    // Reads the file; `done` runs on this object's thread with what was
    // read, unless another read or Cancel came first. Messages name the file
    // by its name without the folder.
    void Read(const QString &path, const PullFileOptions &options, Done done);
    void Cancel();
    bool IsReading() const { return m_jobs.Current() != nullptr; }
    // Reads whose threads have not handed back yet, forgotten ones included.
    std::size_t ThreadsRunning() const { return m_jobs.ThreadsRunning(); }
    // The share of the file read so far, 0 to 1.
    double Progress() const;

    // One read: the file, how far it got and whether it is still wanted.
    struct Job;

private:
    LatestJob<Job> m_jobs;
};
