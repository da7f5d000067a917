#include "pull_source.h"

#include <filesystem>
#include <iostream>

PullFileResult ReadPullSource(const PullOptions &options)
{
    const PullFileOptions columns{options.RpmColumn, options.BoostColumn};
    if (options.File == QStringLiteral("-")) {
        // Reading through C stdio character by character would be slow.
        std::ios::sync_with_stdio(false);
        return ReadPullFile(std::cin, "standard input", columns);
    }
    // UTF-16 to the platform's own file names: UTF-8 on POSIX, wide on Windows.
    return ReadPullFile(std::filesystem::path(options.File.toStdU16String()), columns);
}
