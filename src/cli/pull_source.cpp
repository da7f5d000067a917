#include "pull_source.h"

#include <filesystem>
#include <iostream>

PullFileResult ReadPullSource(const PullOptions &options)
{
    PullFileOptions columns;
    columns.RpmColumn = options.RpmColumn;
    columns.BoostColumn = options.BoostColumn;
    columns.BoostUnit = options.BoostUnit;
    if (options.File == QStringLiteral("-")) {
        // Reading through C stdio character by character would be slow.
        std::ios::sync_with_stdio(false);
        return ReadPullFile(std::cin, "standard input", columns);
    }
    // UTF-16 to the platform's own file names: UTF-8 on POSIX, wide on Windows.
    return ReadPullFile(std::filesystem::path(options.File.toStdU16String()), columns);
}

QString PullSourceError(const PullFileResult &refused)
{
    QString message = QStringLiteral("--pull: ") + QString::fromStdString(refused.Error);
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
