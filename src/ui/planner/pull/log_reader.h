#pragma once

#include "datalog/pull_file.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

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
    bool IsReading() const { return m_job != nullptr; }
    // Reads whose threads have not handed back yet, forgotten ones included.
    std::size_t ThreadsRunning() const { return m_threads.size(); }
    // The share of the file read so far, 0 to 1.
    double Progress() const;

private:
    struct Job;
    void Finish(const std::shared_ptr<Job> &job, PullFileResult result);

    std::shared_ptr<Job> m_job;
    std::vector<std::pair<std::shared_ptr<Job>, std::thread>> m_threads;
};
