/*
 * Judges whether a name can be a file's name and returns a reason the user can read, or an empty
 * string when it can. FileNameProblem refuses NUL under both rule sets. Under Windows rules it
 * then hands the name to WindowsProblem, which tests each character before the reserved device
 * names. Under Posix rules it refuses only the slash.
 */
#include "file_name_rules.h"

#include <QStringList>

namespace {

const QString WindowsForbidden = QStringLiteral("\\/:*?\"<>|");

// Windows reads the part before the first dot, without the blanks that end
// it, as the device name: "con.txt" and "CON .log" both name the console.
QString WindowsDeviceName(const QString &name)
{
    // section(..., 0, 0) keeps everything before the first dot, and a name without a dot is kept
    // whole, so "aux" is tested as "aux" and matches "AUX".
    QString stem = name.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    // Built once, on the first call, and shared by later calls: 4 plain names plus COM and LPT
    // with each of 12 digits, 28 names in all.
    static const QStringList devices = [] {
        QStringList names{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                          QStringLiteral("NUL")};
        // The superscript digits one, two and three count as digits here.
        for (const QChar digit : QStringLiteral("123456789\u00B9\u00B2\u00B3")) {
            names << QStringLiteral("COM") + digit;
            names << QStringLiteral("LPT") + digit;
        }
        return names;
    }();
    // Returns the list's own spelling, so "con.txt" is reported as the device CON.
    for (const QString &device : devices) {
        if (stem.compare(device, Qt::CaseInsensitive) == 0)
            return device;
    }
    return {};
}

QString WindowsProblem(const QString &name)
{
    // Characters are checked before the device name, so "con?.txt" gets the forbidden-character
    // message.
    for (const QChar c : name) {
        if (WindowsForbidden.contains(c))
            return QStringLiteral("A file name cannot contain any of these characters:\r\n\r\n  \\ / : * ? \" < > |");
        // Covers codes 1 to 0x1F here; code 0 never arrives, since FileNameProblem refuses it
        // first.
        if (c.unicode() < 0x20)
            return QStringLiteral("A file name cannot contain a control character such as a tab.");
    }
    const QString device = WindowsDeviceName(name);
    if (!device.isEmpty())
        return QStringLiteral("\"%1\" cannot be a file name: Windows keeps the name %2 for a device.")
            .arg(name, device);
    return {};
}

} // namespace

FileNameRules NativeFileNameRules()
{
#ifdef Q_OS_WIN
    return FileNameRules::Windows;
#else
    return FileNameRules::Posix;
#endif
}

QString FileNameProblem(const QString &name, FileNameRules rules)
{
    if (name.contains(QChar(0)))
        return QStringLiteral("A file name cannot contain a NUL character.");
    if (rules == FileNameRules::Windows)
        return WindowsProblem(name);
    // Under Posix rules only the slash is left to refuse: backslashes, colons and device names all
    // pass.
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("A file name cannot contain \"/\".");
    return {};
}
