#pragma once

#include <QObject>

#include <memory>
#include <thread>
#include <utility>
#include <vector>

// Work on threads of its own whose results come back on an owner's thread,
// where only the latest is wanted: starting another, or Cancel, sets the
// one under way's Cancelled flag and forgets it. Job is the work's shared
// state, with at least `std::atomic<bool> Cancelled`. Every thread is joined
// as it hands back, and any left when this goes.
template <typename Job>
class LatestJob {
public:
    LatestJob() = default;
    LatestJob(const LatestJob &) = delete;
    LatestJob &operator=(const LatestJob &) = delete;
    ~LatestJob()
    {
        for (auto &[job, thread] : m_threads) {
            job->Cancelled = true;
            thread.join();
        }
    }

    // Runs work(job) on a thread of its own; take(result) runs on owner's
    // thread unless another job was started, or Cancel called, first.
    template <typename Work, typename Take>
    void Start(QObject *owner, std::shared_ptr<Job> job, Work work, Take take)
    {
        Cancel();
        m_job = job;
        m_threads.emplace_back(job, std::thread([this, owner, job, work = std::move(work),
                                                 take = std::move(take)]() mutable {
            auto result = work(*job);
            QMetaObject::invokeMethod(
                owner,
                [this, job, result = std::move(result), take = std::move(take)]() mutable {
                    Join(job);
                    if (job != m_job)
                        return;
                    m_job.reset();
                    take(std::move(result));
                },
                Qt::QueuedConnection);
        }));
    }

    void Cancel()
    {
        if (m_job)
            m_job->Cancelled = true;
        m_job.reset();
    }

    // The job under way and still wanted, if any.
    const std::shared_ptr<Job> &Current() const { return m_job; }
    // Jobs whose threads have not handed back yet, forgotten ones included.
    std::size_t ThreadsRunning() const { return m_threads.size(); }

private:
    void Join(const std::shared_ptr<Job> &job)
    {
        for (auto entry = m_threads.begin(); entry != m_threads.end(); ++entry) {
            if (entry->first == job) {
                entry->second.join();
                m_threads.erase(entry);
                return;
            }
        }
    }

    std::shared_ptr<Job> m_job;
    std::vector<std::pair<std::shared_ptr<Job>, std::thread>> m_threads;
};
