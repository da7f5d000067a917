#include "report_file.h"

#include "../errors/app_error.h"
#include "../errors/error_numbers.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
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

QString ReportStartFolder(const QString &programFolder)
{
    const QFileInfo program(programFolder);
    if (program.isDir() && program.isWritable())
        return programFolder;
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString ReportFolderPath(const QString &chosenFolder)
{
    QString folder = chosenFolder;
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

QString ReportTargetPath(const QString &folderPath, const QString &fileName)
{
    return QDir::cleanPath(QFileInfo(folderPath + fileName).absoluteFilePath());
}

void WriteReportFile(const QString &target, const QString &reportText)
{
    QStringEncoder toSystem(QStringConverter::System);
    const QByteArray bytes = toSystem.encode(reportText + QLatin1String("\r\n"));

    QSaveFile file(target);
    // The temporary file needs a folder the user can write in; where it
    // cannot be made, the earlier file is overwritten in place, as a plain
    // "create or truncate" would.
    file.setDirectWriteFallback(true);
    // Unbuffered, so that every write reports what the disk took: through
    // the buffer, a disk that fills up part-way is reported as a success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QFileInfo folder(QFileInfo(target).absolutePath());
        if (!folder.isDir())
            Fail(ErrorNumber::PathNotFound,
                 QStringLiteral("Path not found: %1 is not a folder").arg(Shown(folder.filePath())));
        if (!QFileInfo::exists(target) && !folder.isWritable())
            Fail(ErrorNumber::PathFileAccessError,
                 QStringLiteral("Cannot write in the folder %1: %2").arg(Shown(folder.filePath()), file.errorString()));
        Fail(ErrorNumber::PathFileAccessError,
             QStringLiteral("Cannot create %1: %2").arg(Shown(target), file.errorString()));
    }
    // A short write is retried, so that a refusal comes back with its reason.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            Fail(ErrorNumber::DeviceIoError, QStringLiteral("Cannot save %1: %2").arg(Shown(target), file.errorString()));
        written += count;
    }
    // The text goes to a temporary file first; putting it in place under the
    // target's name is where a refused name shows up.
    if (!file.commit())
        Fail(ErrorNumber::PathFileAccessError,
             QStringLiteral("Cannot save %1: %2").arg(Shown(target), file.errorString()));
}
