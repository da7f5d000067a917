/*
 * Reads a set-up file from disk and hands its bytes to the JSON reader, and saves a set-up through
 * the JSON writer. Each failure becomes one message that names the file by its last part. Reading
 * checks for a folder, then opening, then size, then reading, and only then parses a byte.
 */
#include "setup_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString Shown(const QString &path)
{
    // "/a/b/car.json" shows as "car.json"; a path with no file-name part, such as one ending in a
    // separator, is shown whole.
    return QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
}

// The system's reason, to go inside a sentence of ours: Windows ends its
// own with a full stop.
QString Reason(const QFileDevice &file)
{
    QString reason = file.errorString();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

} // namespace

SetupRead ReadSetupFile(const QString &path)
{
    QFile file(path);
    if (QFileInfo(path).isDir())
        return {std::nullopt, QStringLiteral("%1: is a folder, not a set-up file").arg(Shown(path)), {}};
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("%1: cannot be opened: %2").arg(Shown(path), Reason(file)), {}};
    // Checked after opening and before readAll, so an oversized file is never loaded; the shift
    // turns the limit into 512 for the message.
    if (file.size() > MaxSetupFileBytes)
        return {std::nullopt,
                QStringLiteral("%1: not a set-up file: larger than %2 MB").arg(Shown(path)).arg(MaxSetupFileBytes >> 20),
                {}};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, QStringLiteral("%1: cannot be read: %2").arg(Shown(path), Reason(file)), {}};
    return ReadSetup(bytes, Shown(path));
}

QString SaveSetupFile(const QString &path, const Setup &setup)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1: cannot be saved: %2").arg(Shown(path), Reason(file));
    const QByteArray bytes = SetupJson(setup);
    // A short write skips the commit, and an uncommitted save file is discarded, so the old file
    // stays as it was.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("%1: cannot be saved: %2").arg(Shown(path), Reason(file));
    return {};
}
