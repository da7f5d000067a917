#include "report_file.h"

#include "../errors/app_error.h"
#include "../errors/error_numbers.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

namespace {

[[noreturn]] void Fail(int number, const QString &description)
{
    throw AppError(number, description.toStdString());
}

QString Shown(const QString &path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

} // namespace

QString ReportFolderPath(const QString &chosenFolder)
{
    QString folder = chosenFolder.trimmed();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

QString ReportFileName(const QString &typedName)
{
    QString name = typedName.trimmed();
    if (!name.isEmpty() && !name.toUpper().endsWith(QLatin1String(".TXT")))
        name += QLatin1String(".txt");
    return name;
}

void WriteReportFile(const QString &target, const QString &reportText)
{
    QStringEncoder toSystem(QStringConverter::System);
    const QByteArray bytes = toSystem.encode(reportText + QLatin1String("\r\n"));

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        const QString folder = QFileInfo(target).absolutePath();
        if (!QFileInfo(folder).isDir())
            Fail(ErrorNumber::PathNotFound, QStringLiteral("Path not found: %1 is not a folder").arg(Shown(folder)));
        Fail(ErrorNumber::PathFileAccessError,
             QStringLiteral("Cannot create %1: %2").arg(Shown(target), file.errorString()));
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        // The text goes to a temporary file first; putting it in place under
        // the target's name is where a refused name shows up.
        const int number = file.error() == QFileDevice::WriteError ? ErrorNumber::DeviceIoError
                                                                    : ErrorNumber::PathFileAccessError;
        Fail(number, QStringLiteral("Cannot save %1: %2").arg(Shown(target), file.errorString()));
    }
}
