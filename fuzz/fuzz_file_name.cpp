// The file-name rules of Save to File: the folder as chosen, trimming the
// name, the ".txt" rule, refusing names that leave the folder and joining the
// name to the folder.
#include "fuzz_input.h"
#include "report/file_name_rules.h"
#include "report/report_file.h"

#include <QDir>
#include <QFileInfo>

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
    FUZZ_CHECK(folder.isEmpty() == chosenFolder.isEmpty());
    if (!folder.isEmpty()) {
        FUZZ_CHECK(folder.endsWith(QDir::separator()) || folder.endsWith(QLatin1Char('/')));
        FUZZ_CHECK(folder.startsWith(chosenFolder));
    }

    const QString name = ReportFileName(typedName);
    FUZZ_CHECK(name.isEmpty() == typedName.trimmed().isEmpty());
    if (name.isEmpty())
        return 0;
    FUZZ_CHECK(EndsInTxt(name));
    FUZZ_CHECK(name.startsWith(typedName.trimmed()));
    FUZZ_CHECK(name == typedName.trimmed() || name == typedName.trimmed() + QStringLiteral(".txt"));

    const bool leavesTheFolder = name.contains(QLatin1Char('/')) || name.contains(QChar(0));
    FUZZ_CHECK(FileNameProblem(name).isEmpty() == !leavesTheFolder);
    if (leavesTheFolder || folder.isEmpty())
        return 0;

    // The file lands in the chosen folder under exactly that name.
    const QString target = ReportTargetPath(folder, name);
    FUZZ_CHECK(QDir::isAbsolutePath(target));
    FUZZ_CHECK(QFileInfo(target).fileName() == name);
    return 0;
}
