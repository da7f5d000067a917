/*
 * Makes a set-up's name usable as a file name. SafeFileBaseName works in a fixed order: it
 * replaces characters, trims, cuts to length and guards device names. SetupFileBaseName passes its
 * candidates through it in turn and keeps the first that comes out non-empty.
 */
#include "setup/setup_file_name.h"

#include <QFileInfo>
#include <QStringList>

namespace {

const QString Forbidden = QStringLiteral("\\/:*?\"<>|");

// Room for the extension and a copy's number within the 255 bytes a name
// may take, at up to four bytes a character.
constexpr qsizetype LongestBase = 60;

bool IsWindowsDevice(const QString &name)
{
    static const QStringList devices = [] {
        QStringList names{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"), QStringLiteral("NUL")};
        // Superscript digits are listed because Windows reserves COM¹ to COM³ and LPT¹ to LPT³ as
        // it does COM1.
        for (const QChar digit : QStringLiteral("123456789\u00B9\u00B2\u00B3"))
            names << QStringLiteral("COM") + digit << QStringLiteral("LPT") + digit;
        return names;
    }();
    // Only the part before the first dot counts, trimmed and with case ignored: "con.txt" and "Nul
    // " both match.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed();
    return devices.contains(stem, Qt::CaseInsensitive);
}

QString TrimmedOfBlanksAndDots(QString text)
{
    const auto trimmable = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
    while (!text.isEmpty() && trimmable(text.back()))
        text.chop(1);
    qsizetype first = 0;
    while (first < text.size() && trimmable(text[first]))
        ++first;
    return text.mid(first);
}

} // namespace

QString SafeFileBaseName(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text)
        safe += Forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f ? QLatin1Char('-') : c;
    safe = TrimmedOfBlanksAndDots(safe);
    if (safe.size() > LongestBase) {
        qsizetype cut = LongestBase;
        // A surrogate pair is never split: when the 60th UTF-16 unit is a high surrogate, the cut
        // falls one earlier. Trimming again drops any blank or dot left at the new end.
        if (safe[cut - 1].isHighSurrogate())
            --cut;
        safe = TrimmedOfBlanksAndDots(safe.left(cut));
    }
    if (IsWindowsDevice(safe))
        safe.prepend(QLatin1Char('_'));
    return safe;
}

QString SetupFileBaseName(const QString &name, const QString &path)
{
    // The path is used only when the name leaves nothing; "/x/blue.car.json" offers "blue.car".
    for (const QString &candidate : {name, path.isEmpty() ? QString() : QFileInfo(path).completeBaseName()}) {
        QString safe = SafeFileBaseName(candidate);
        if (!safe.isEmpty())
            return safe;
    }
    return QStringLiteral("nozzle-plan");
}
