// The file-name rules of Save to File: trimming, the ".txt" rule and joining
// the name to the chosen folder.
#include "fuzz_input.h"
#include "report/report_file.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace {

bool EndsInTxt(const QString &name)
{
    if (name.size() < 4)
        return false;
    const QString tail = name.right(4);
    return tail[0] == QLatin1Char('.') && tail[1].toLower() == QLatin1Char('t')
        && tail[2].toLower() == QLatin1Char('x') && tail[3].toLower() == QLatin1Char('t');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzInput input(data, size, 2);
    const QString &chosenFolder = input.texts[0];
    const QString &typedName = input.texts[1];

    const QString folder = ReportFolderPath(chosenFolder);
    FUZZ_CHECK(folder.isEmpty() == chosenFolder.trimmed().isEmpty());
    if (!folder.isEmpty()) {
        FUZZ_CHECK(folder.endsWith(QDir::separator()) || folder.endsWith(QLatin1Char('/')));
        FUZZ_CHECK(folder.startsWith(chosenFolder.trimmed()));
    }

    const QString name = ReportFileName(typedName);
    FUZZ_CHECK(name.isEmpty() == typedName.trimmed().isEmpty());
    if (name.isEmpty())
        return 0;
    FUZZ_CHECK(EndsInTxt(name));
    FUZZ_CHECK(name.startsWith(typedName.trimmed()));
    FUZZ_CHECK(name == typedName.trimmed() || name == typedName.trimmed() + QStringLiteral(".txt"));

    const QString target = folder + name;
    FUZZ_CHECK(target.endsWith(name) && target.startsWith(folder));
    return 0;
}
