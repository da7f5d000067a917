/*
 * Reads a log file on a worker thread run by LatestJob. Read fills a shared Job with the path, the
 * bare file name and the options, and ReadOff opens the file and passes it to ReadPullFile through
 * a CountingBuffer. The buffer adds each chunk's bytes to the job's BytesRead, and Progress
 * divides that by the Size recorded before reading, from the owner's thread. Cancel sets
 * Cancelled; the buffer then reports end of file, the parse finishes early, and LatestJob drops
 * its result.
 */
#include "ui/planner/pull/log_reader.h"

#include <QFileInfo>

#include <array>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <streambuf>
#include <system_error>

// The counters and flag are atomic because the reading thread writes them while Progress and
// Cancel use them on the owner's thread; a Size of 0 means the size is unknown.
struct LogReader::Job {
    std::filesystem::path Path;
    std::string Name;
    PullFileOptions Options;
    std::atomic<std::uint64_t> BytesRead{0};
    std::atomic<std::uint64_t> Size{0};
    std::atomic<bool> Cancelled{false};
};

namespace {

// A file's bytes for the reader, counted as they go, and an end of the file
// as soon as the read is cancelled.
class CountingBuffer : public std::streambuf {
public:
    CountingBuffer(std::ifstream &file, std::atomic<std::uint64_t> &count, const std::atomic<bool> &cancelled)
        : m_file(file)
        , m_count(count)
        , m_cancelled(cancelled)
    {
    }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        // A cancelled read looks like a file that ends here, so the parser returns normally rather
        // than being interrupted.
        if (m_cancelled.load())
            return traits_type::eof();
        m_file.read(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
        const std::streamsize got = m_file.gcount();
        // A read that yields nothing, at end of file or on failure, ends the stream.
        if (got <= 0)
            return traits_type::eof();
        m_count += static_cast<std::uint64_t>(got);
        setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + got);
        return traits_type::to_int_type(*gptr());
    }

private:
    // Each refill reads up to 65536 bytes.
    static constexpr std::size_t Chunk = std::size_t{1} << 16;
    std::ifstream &m_file;
    std::atomic<std::uint64_t> &m_count;
    const std::atomic<bool> &m_cancelled;
    std::array<char, Chunk> m_buffer{};
};

PullFileResult CannotRead(const std::string &name, const std::string &reason)
{
    PullFileResult result;
    // The reason is added in parentheses; an empty reason leaves the parentheses out.
    result.Error = name + ": cannot be read" + (reason.empty() ? std::string() : " (" + reason + ")");
    return result;
}

// Reads the job's file, on the job's thread.
PullFileResult ReadOff(LogReader::Job &job)
{
    // Passing an error_code makes the filesystem calls report failure there instead of throwing.
    std::error_code status;
    if (std::filesystem::is_directory(job.Path, status))
        return CannotRead(job.Name, std::make_error_code(std::errc::is_a_directory).message());
    // errno is cleared first so that only an error set while opening becomes the reason; an open
    // that fails without setting it gives a message with no reason.
    errno = 0;
    std::ifstream file(job.Path, std::ios::binary);
    const int reason = errno;
    if (!file.is_open())
        return CannotRead(job.Name, reason != 0 ? std::generic_category().message(reason) : std::string());
    const std::uintmax_t size = std::filesystem::file_size(job.Path, status);
    // A size that cannot be read is stored as 0, which makes Progress report 0.
    job.Size = status ? 0 : size;
    CountingBuffer counted(file, job.BytesRead, job.Cancelled);
    std::istream input(&counted);
    return ReadPullFile(input, job.Name, job.Options);
}

} // namespace

LogReader::LogReader(QObject *parent)
    : QObject(parent)
{
}

LogReader::~LogReader() = default;

void LogReader::Read(const QString &path, const PullFileOptions &options, Done done)
{
    auto job = std::make_shared<Job>();
    // The path is built from UTF-16 text, so its characters do not pass through a narrow encoding.
    job->Path = std::filesystem::path(path.toStdU16String());
    job->Name = QFileInfo(path).fileName().toStdString();
    job->Options = options;
    m_jobs.Start(this, std::move(job), ReadOff, std::move(done));
}

void LogReader::Cancel()
{
    m_jobs.Cancel();
}

double LogReader::Progress() const
{
    const std::shared_ptr<Job> &job = m_jobs.Current();
    // No read under way, or an unknown or empty size, gives 0.
    if (!job || job->Size.load() == 0)
        return 0;
    // Capped at 1, since bytes read can pass the size taken before reading if the file grows.
    return std::min(1.0, static_cast<double>(job->BytesRead.load()) / static_cast<double>(job->Size.load()));
}
