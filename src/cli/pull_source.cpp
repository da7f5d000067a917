/*
 * Reads a pull log from the file or standard input that --pull names, and turns a refused read
 * into a message for the user. ColumnsOf copies the column and unit options into the reader's
 * options. ReadSource picks the source and hands it to a read callable. The two ReadPullSource
 * overloads pass the same columns; the second also passes a row sink, so rows go on as they are
 * read. PullSourceError puts "--pull: " before the reader's error and adds the options to give for
 * the remedy it named.
 */
#include "pull_source.h"

#include <filesystem>
#include <iostream>

namespace {

PullFileOptions ColumnsOf(const PullOptions &options)
{
    PullFileOptions columns;
    columns.RpmColumn = options.RpmColumn;
    columns.BoostColumn = options.BoostColumn;
    columns.BoostUnit = options.BoostUnit;
    return columns;
}

// Reads the file, or standard input for "-", with read.
template <typename Read>
PullFileResult ReadSource(const PullOptions &options, Read read)
{
    if (options.File == QStringLiteral("-")) {
        // Reading through C stdio character by character would be slow.
        std::ios::sync_with_stdio(false);
        return read(std::cin, "standard input");
    }
    // UTF-16 to the platform's own file names: UTF-8 on POSIX, wide on Windows.
    return read(std::filesystem::path(options.File.toStdU16String()));
}

} // namespace

PullFileResult ReadPullSource(const PullOptions &options)
{
    const PullFileOptions columns = ColumnsOf(options);
    // The generic lambda forwards either (stream, name) or (path) to ReadPullFile, so one
    // ReadSource serves both sources.
    return ReadSource(options, [&](auto &&...source) { return ReadPullFile(source..., columns); });
}

PullFileResult ReadPullSource(const PullOptions &options, PullRowSink &sink)
{
    const PullFileOptions columns = ColumnsOf(options);
    return ReadSource(options, [&](auto &&...source) { return ReadPullFile(source..., columns, sink); });
}

QString PullSourceError(const PullFileResult &refused)
{
    QString message = QStringLiteral("--pull: ") + QString::fromStdString(refused.Error);
    // Remedy::None leaves the switch and returns the message without a suggestion.
    switch (refused.Fix) {
    case PullFileResult::Remedy::NameColumns:
        return message + QStringLiteral("; name the columns with --rpm-column NAME and --boost-column NAME");
    case PullFileResult::Remedy::NameUnit:
        return message + QStringLiteral("; give the unit with --boost-unit UNIT (one of: %1)")
                             .arg(QString::fromLatin1(BoostUnitChoices.data(), qsizetype(BoostUnitChoices.size())));
    case PullFileResult::Remedy::None:
        break;
    }
    return message;
}
