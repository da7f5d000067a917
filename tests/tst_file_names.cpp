/*
 * Checks the file-name helpers behind saving with Qt Test's data-driven rows. It covers
 * FileNameProblem's refusal messages under Posix and Windows rules, and a report written into a
 * non-ASCII folder under a non-ASCII name. It also covers SafeFileBaseName's cleaning of arbitrary
 * text and SetupFileBaseName's choice between a set-up's name and its file's name. Each _data
 * method fills a table of named rows, and the slot of the same name fetches one row per run, so a
 * new case needs only a new row. safeBaseNames feeds every non-empty cleaned name back through
 * FileNameProblem under both rule sets, tying the cleaner to the checker.
 */
#include "report/file_name_rules.h"
#include "report/report_file.h"
#include "setup/setup_file_name.h"

#include <QtTest>

// Registers the FileNameRules enum with the meta-type system, which QTest::addColumn and QFETCH
// need before it can be a column type.
Q_DECLARE_METATYPE(FileNameRules)

// The names Save to File refuses under each system's rules, and a report
// saved where the folder and the name are not plain ASCII. Both sets of rules
// are checked on every platform; the saving runs on the platform's own files.
// The names a set-up's files are offered under pass both.
class TestFileNames : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test function and first calls the slot of the same name
    // ending in _data to build its rows.
    void refusedNames_data();
    void refusedNames();
    void savesWhereFolderAndNameAreNotAscii_data();
    void savesWhereFolderAndNameAreNotAscii();
    void safeBaseNames_data();
    void safeBaseNames();
    void setupFilesAreOfferedUnderTheSetupsName_data();
    void setupFilesAreOfferedUnderTheSetupsName();
};

namespace {

// The one message expected for every character Windows forbids: the text is the same whichever
// character appears.
const QString Forbidden =
    QStringLiteral("A file name cannot contain any of these characters:\r\n\r\n  \\ / : * ? \" < > |");

// Builds the expected refusal for a device name: the name quoted as given, then the device word as
// the caller passes it, in capitals, whatever case the name used.
QString Device(const QString &name, const QString &device)
{
    return QStringLiteral("\"%1\" cannot be a file name: Windows keeps the name %2 for a device.").arg(name, device);
}

} // namespace

void TestFileNames::refusedNames_data()
{
    QTest::addColumn<FileNameRules>("rules");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem"); // empty: the name is fine

    const auto posix = FileNameRules::Posix;
    const auto windows = FileNameRules::Windows;
    QTest::newRow("Linux: a plain name") << posix << "run1.txt" << "";
    QTest::newRow("Linux: a slash") << posix << "sub/run.txt" << "A file name cannot contain \"/\".";
    // The NUL is appended as a QChar, because a string literal converted to QString would end at
    // it.
    QTest::newRow("Linux: a NUL") << posix << QString("run") + QChar(0) + ".txt"
                                  << "A file name cannot contain a NUL character.";
    // Under Posix rules only the slash and NUL are refused, so each character Windows forbids and
    // a Windows device word pass unchanged.
    QTest::newRow("Linux: Windows' characters are ordinary") << posix << "a\\b:c*?\"<>|.txt" << "";
    QTest::newRow("Linux: a Windows device name is ordinary") << posix << "con.txt" << "";

    QTest::newRow("Windows: a plain name") << windows << "run1.txt" << "";
    QTest::newRow("Windows: letters beyond ASCII") << windows << "Prüfung Öl 測試.txt" << "";
    // One row per forbidden character, each named after that character and each expecting the same
    // Forbidden text.
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        QTest::addRow("Windows: %s", qPrintable(QString(c))) << windows << "run" + QString(c) + "1.txt" << Forbidden;
    QTest::newRow("Windows: a tab") << windows << "run\t1.txt"
                                    << "A file name cannot contain a control character such as a tab.";
    QTest::newRow("Windows: a NUL") << windows << QString("run") + QChar(0) + ".txt"
                                    << "A file name cannot contain a NUL character.";
    // The device check ignores case, looks only at the text before the first dot, and drops blanks
    // before that dot, so "com1  .txt" counts as COM1.
    QTest::newRow("Windows: CON with an extension") << windows << "con.txt" << Device("con.txt", "CON");
    QTest::newRow("Windows: PRN in capitals") << windows << "PRN.TXT" << Device("PRN.TXT", "PRN");
    QTest::newRow("Windows: AUX alone") << windows << "aux" << Device("aux", "AUX");
    QTest::newRow("Windows: NUL before two extensions") << windows << "Nul.run.txt" << Device("Nul.run.txt", "NUL");
    QTest::newRow("Windows: blanks before the dot") << windows << "com1  .txt" << Device("com1  .txt", "COM1");
    QTest::newRow("Windows: the last printer port") << windows << "lpt9.txt" << Device("lpt9.txt", "LPT9");
    // A superscript digit after COM counts as a port number, and the message keeps the superscript
    // in the device word.
    QTest::newRow("Windows: a superscript port number") << windows << "COM\u00B2.txt" << Device("COM\u00B2.txt", "COM\u00B2");
    // These three accepted names mark where the device check stops: port 0, a longer word and a
    // device word after the first dot.
    QTest::newRow("Windows: port 0 is no device") << windows << "com0.txt" << "";
    QTest::newRow("Windows: a longer word that starts like one") << windows << "console.txt" << "";
    QTest::newRow("Windows: a device name after the dot") << windows << "run.con.txt" << "";
}

void TestFileNames::refusedNames()
{
    QFETCH(FileNameRules, rules);
    QFETCH(QString, name);
    QTEST(FileNameProblem(name, rules), "problem");
}

void TestFileNames::savesWhereFolderAndNameAreNotAscii_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("Latin letters with marks") << "Berichte für Öl" << "Lauf é ñ.txt";
    QTest::newRow("Chinese and Greek") << "報告" << "αβγ 測試.txt";
}

// The folder is made inside a fresh temporary directory and handed over with native separators, as
// a chosen folder would be. The name is checked first under the default rules, so a failure
// further down points at saving rather than at naming.
void TestFileNames::savesWhereFolderAndNameAreNotAscii()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    QVERIFY(QDir(temporary.path()).mkdir(folder));
    const QString chosen = QDir::toNativeSeparators(temporary.filePath(folder));
    QVERIFY(FileNameProblem(name).isEmpty());

    // The text is written with no line break at the end, so the comparison below sees whether
    // WriteReportFile adds one.
    const QString target = ReportTargetPath(ReportFolderPath(chosen), name);
    WriteReportFile(target, QStringLiteral("line one\r\nline two"));

    // The file is there under exactly the name given, one line break after
    // the text.
    const QDir saved(temporary.filePath(folder));
    // Exactly one entry is allowed, and it must equal the name; a file written under a differently
    // encoded name would show here as a different entry.
    QCOMPARE(saved.entryList(QDir::Files), QStringList{name});
    QFile file(saved.filePath(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("line one\r\nline two\r\n"));
}

void TestFileNames::safeBaseNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("safe");
    QTest::newRow("a plain name stays") << "Golf R 2.0T" << "Golf R 2.0T";
    QTest::newRow("letters beyond ASCII stay") << "Prüfung Öl 測試" << "Prüfung Öl 測試";
    // Each forbidden character becomes one hyphen. The blank after the colon stays, so "A/B: Golf"
    // gives "A-B- Golf".
    QTest::newRow("a slash and a colon") << "A/B: Golf" << "A-B- Golf";
    QTest::newRow("every character Windows forbids") << "a\\b*c?d\"e<f>g|h" << "a-b-c-d-e-f-g-h";
    // Control characters, here a tab and a line feed, are replaced with hyphens one for one, the
    // same as forbidden characters.
    QTest::newRow("a tab and a line break") << "Golf\tR\nA. Muller" << "Golf-R-A. Muller";
    QTest::newRow("a leading dot would hide the file") << ".golf" << "golf";
    // Blanks and dots are stripped from both ends: "  Golf R. . " loses its two leading blanks and
    // the trailing ". . ", leaving "Golf R".
    QTest::newRow("blanks and dots at the ends go") << "  Golf R. . " << "Golf R";
    // A device word, alone or before a dot, gets an underscore in front. A longer word that only
    // starts like one, such as "Console", is left alone.
    QTest::newRow("a device name of Windows") << "CON" << "_CON";
    QTest::newRow("a device name before an extension") << "lpt1.car" << "_lpt1.car";
    QTest::newRow("a longer word that starts like one") << "Console" << "Console";
    // Text made only of dots cleans to empty. The slot then returns before the extension checks,
    // since an empty base has nothing to check.
    QTest::newRow("nothing but dots") << "..." << "";
    QTest::newRow("a long name is cut short") << QString(80, QLatin1Char('x')) << QString(60, QLatin1Char('x'));
    // Fifty-nine x's and two characters outside the Basic Multilingual Plane make 63 UTF-16 units.
    // Cutting at 60 would split the first surrogate pair, so the whole character goes and 59 x's
    // remain.
    QTest::newRow("a cut never splits a character")
        << QString(59, QLatin1Char('x')) + QStringLiteral("\U0001F697\U0001F697") << QString(59, QLatin1Char('x'));
}

void TestFileNames::safeBaseNames()
{
    QFETCH(QString, text);
    QFETCH(QString, safe);
    QCOMPARE(SafeFileBaseName(text), safe);
    if (safe.isEmpty())
        return;
    // Every non-empty result, with either extension appended, must draw no problem under both rule
    // sets, so the cleaner never offers a name the checker refuses.
    for (const QString &extension : {QStringLiteral(".viveririr"), QStringLiteral(".pdf")}) {
        QCOMPARE(FileNameProblem(safe + extension, FileNameRules::Windows), QString());
        QCOMPARE(FileNameProblem(safe + extension, FileNameRules::Posix), QString());
    }
}

void TestFileNames::setupFilesAreOfferedUnderTheSetupsName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    // With neither a name nor a path, the base falls back to "nozzle-plan".
    QTest::newRow("untitled, no name") << "" << "" << "nozzle-plan";
    QTest::newRow("untitled, named") << "Golf R" << "" << "Golf R";
    QTest::newRow("a file without a name") << "" << "/shop/van.viveririr" << "van";
    // A set-up's name wins over its file's base name. The file's base name is taken without its
    // folder or extension.
    QTest::newRow("the name over the file's") << "Golf R" << "/shop/van.viveririr" << "Golf R";
    // The slash becomes a hyphen as in safeBaseNames, and the blanks around it stay.
    QTest::newRow("a name made safe") << "A. Muller / Golf R" << "" << "A. Muller - Golf R";
    // A name that cleans to nothing counts as no name, so the file's base name is used.
    QTest::newRow("a name with nothing safe in it") << " . " << "/shop/van.viveririr" << "van";
}

void TestFileNames::setupFilesAreOfferedUnderTheSetupsName()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QTEST(SetupFileBaseName(name, path), "base");
}

// No QApplication is created, since nothing in these tests opens a window.
QTEST_APPLESS_MAIN(TestFileNames)
#include "tst_file_names.moc"
