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
    // Unbuffered, so that every write reports what the disk took: through
    // the buffer, a disk that fills up part-way is reported as a success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString folder = QFileInfo(target).absolutePath();
        if (!QFileInfo(folder).isDir())
            Fail(ErrorNumber::PathNotFound, QStringLiteral("Path not found: %1 is not a folder").arg(Shown(folder)));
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
