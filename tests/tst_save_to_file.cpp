/*
 * Tests the save-report command of the main window. Each test fills the form with a worked
 * example, queues answers for the folder chooser and the name box in the scripted toolkit, and
 * clicks the save button. It then checks the files in a temporary folder, the prompts that were
 * asked and the message boxes that were recorded. init builds a fresh temporary folder, toolkit
 * and window for every test, and cleanup destroys them in the reverse order. The helper classes
 * change state for the whole process (file size limit, folder permissions, home environment) and
 * put it back when they go out of scope. The last test drives the real dialogs instead of the
 * scripted toolkit.
 */
#include "errors/show_error_message.h"
#include "gui_helpers.h"
#include "ordinary_user.h"
#include "report/report_file.h"
#include "report/report_text.h"
#include "scripted_toolkit.h"
#include "shell/folder_browser_dialog.h"
#include "ui/form1.h"

#include <QtTest>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include <csignal>
#include <memory>

#include <sys/resource.h>

namespace {

// Makes every write past a few bytes fail, as a full disk does, for as long
// as it lives. The signal that would end the process is ignored, so the
// write reports the failure instead.
class FileSizeLimit {
public:
    // Only the soft limit is lowered. The hard limit is copied unchanged from the current one, so
    // the destructor can raise the soft limit back. m_set records whether the new limit took hold.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        // By default SIGXFSZ ends the process when a write passes the limit. Ignoring it makes the
        // write return an error (EFBIG), which the code under test must then handle.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    // Restores the limit and the earlier handler, so later tests write without a size limit.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // Copying is deleted so the restore runs once, from a single owner.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    // Callers check this before relying on the limit, because setrlimit can refuse.
    bool IsSet() const { return m_set; }

private:
    rlimit m_old{};
    bool m_set = false;
    void (*m_oldHandler)(int) = nullptr;
};

// A folder whose files the user can change but where no file can be added
// or removed, for as long as it lives.
class ReadOnlyFolder {
public:
    // Every write bit is removed while read and search bits stay. Files already in the folder can
    // still be opened and changed, but no entry can be created, renamed or removed there.
    explicit ReadOnlyFolder(const QString &path)
        : m_path(path)
    {
        m_set = QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                | QFile::ReadOther | QFile::ExeOther);
    }
    // Gives the owner read, write and search again, so the temporary folder and its contents can
    // be deleted afterwards.
    ~ReadOnlyFolder() { QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    // Copying is deleted so the permissions are restored once.
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;
    // True once the folder really refuses a new file.
    bool IsSet() const { return m_set && !QFile(m_path + QStringLiteral("/probe")).open(QIODevice::WriteOnly); }

private:
    // Kept so the destructor restores the same folder.
    QString m_path;
    bool m_set = false;
};

// Points the home folder, and with it the documents folder, somewhere else
// for as long as it lives.
class TemporaryHome {
public:
    // The current values are saved before being overwritten. qgetenv gives a null array for an
    // unset variable, and the destructor uses that to tell unset from empty.
    explicit TemporaryHome(const QString &path)
        : m_home(qgetenv("HOME"))
        , m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(path));
        // The config folder is moved inside the new home too, so lookups that read it resolve
        // there and not in the real home.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path + QStringLiteral("/.config")));
    }
    ~TemporaryHome()
    {
        qputenv("HOME", m_home);
        // An XDG_CONFIG_HOME that was unset before is unset again rather than left empty.
        if (m_config.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

private:
    QByteArray m_home;
    QByteArray m_config;
};

} // namespace

// Each private slot is a test or its data table. QtTest runs the _data function first, then init,
// the test and cleanup once per data row.
class TestSaveToFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void folderPath_data();
    void folderPath();
    void savesUnderTheTypedName_data();
    void savesUnderTheTypedName();
    void chooserStartsWhereTheUserCanWrite_data();
    void chooserStartsWhereTheUserCanWrite();
    void savesIntoAFolderWhoseNameEndsInABlank_data();
    void savesIntoAFolderWhoseNameEndsInABlank();
    void aNameWithASlashIsRefusedAndAskedAgain_data();
    void aNameWithASlashIsRefusedAndAskedAgain();
    void confirmationShowsTheCleanAbsolutePath();
    void noReportWithoutFigures_data();
    void noReportWithoutFigures();
    void cancellingEndsQuietly_data();
    void cancellingEndsQuietly();
    void savingTwiceReplacesTheFirstFile();
    void failuresShowTheErrorBoxAndKeepTheEarlierFile_data();
    void failuresShowTheErrorBoxAndKeepTheEarlierFile();
    void aWriteThatFailsPartWayKeepsTheEarlierReport();
    void aReportInAFolderTheUserCannotWriteInIsReplacedInPlace();
    void aFolderTheUserCannotWriteInIsNamedInTheError();
    void endToEndThroughTheRealDialogs();

private:
    // Fills the form with 6500 rpm, 20 psi and 2.0 litres and calculates, so the save button is
    // enabled.
    void CalculateWorkedExample();
    QByteArray Expected(const QString &rpm = "6500") const;
    QStringList FilesInFolder() const;
    // Saves a report named "run" into the folder, made read-only to the user
    // saving; false when the test was skipped or failed on the way.
    bool SaveRunIntoReadOnlyFolder(const QString &path);

    // Owned by pointer so each test gets a new empty folder, which is deleted with its contents on
    // reset.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Takes queued answers (folderAnswers, inputAnswers) and records what the code asked and
    // showed (folderRequests, inputPrompts, inputTexts, messages).
    std::unique_ptr<ScriptedToolkit> m_toolkit;
    std::unique_ptr<Form1> m_window;
};

void TestSaveToFile::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so the tests leave the user's own
    // settings alone.
    QStandardPaths::setTestModeEnabled(true);
    // A fixed locale keeps the number format of the report figures, such as "3.72", the same on
    // every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestSaveToFile::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_toolkit = std::make_unique<ScriptedToolkit>();
    // The chooser starts in the program folder, so by default it opens inside the temporary
    // folder.
    m_toolkit->programFolder = m_folder->path();
    m_window = std::make_unique<Form1>(*m_toolkit);
    m_window->show();
    // Every test starts with figures already calculated.
    CalculateWorkedExample();
}

void TestSaveToFile::cleanup()
{
    // The window was built on the toolkit, so it is destroyed first.
    m_window.reset();
    m_toolkit.reset();
    m_folder.reset();
}

void TestSaveToFile::CalculateWorkedExample()
{
    m_window->txtRPM->setText("6500");
    m_window->txtBoost->setText("20");
    m_window->txtLiters->setText("2.0");
    m_window->btnCalculate->click();
    // A failure here marks the test failed.
    QVERIFY(m_window->btnSavetoFile->isEnabled());
}

QByteArray TestSaveToFile::Expected(const QString &rpm) const
{
    // These are the figures the worked example gives. The rpm text is passed through unchanged: "
    // 6500" with its blank shows that the report keeps the typed text. The report ends with CRLF
    // and is compared as UTF-8 bytes.
    return (BuildReportText({rpm, "20", "2.0", "3.72 gph", "460", "536"}) + "\r\n").toUtf8();
}

QStringList TestSaveToFile::FilesInFolder() const
{
    // Hidden files are included, so a hidden leftover from a save would show up. Folders are
    // excluded, so a folder such as "taken.txt" is not counted.
    return QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden);
}

static QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so it never equals a non-empty expected report.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSaveToFile::folderPath_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("folder");
    // A "/" is appended unless the path is empty or already ends in one, and blanks stay part of
    // the name. "/home/pat/Reports" becomes "/home/pat/Reports/", while "" stays "".
    QTest::newRow("a separator is added") << "/home/pat/Reports" << "/home/pat/Reports/";
    QTest::newRow("the root gets no second separator") << "/" << "/";
    QTest::newRow("an ending separator is kept") << "/home/pat/" << "/home/pat/";
    QTest::newRow("blanks are part of the name") << "/home/pat/reports " << "/home/pat/reports /";
    QTest::newRow("nothing chosen") << "" << "";
    QTest::newRow("a name of blanks") << "/home/pat/   " << "/home/pat/   /";
}

void TestSaveToFile::folderPath()
{
    QFETCH(QString, chosen);
    QTEST(ReportFolderPath(chosen), "folder");
}

void TestSaveToFile::savesUnderTheTypedName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("no extension") << "report" << "report.txt";
    QTest::newRow("upper-case extension kept") << "report.TXT" << "report.TXT";
    QTest::newRow("mixed-case extension kept") << "report.Txt" << "report.Txt";
    QTest::newRow("trailing blank trimmed") << "report.txt " << "report.txt";
    QTest::newRow("another extension") << "report.text" << "report.text.txt";
    QTest::newRow("shorter than four") << "txt" << "txt.txt";
    QTest::newRow("blanks around") << "  run1  " << "run1.txt";
    QTest::newRow("a dot stays in the folder") << "." << "..txt";
    QTest::newRow("two dots stay in the folder") << ".." << "...txt";
}

void TestSaveToFile::savesUnderTheTypedName()
{
    QFETCH(QString, typed);
    QFETCH(QString, fileName);
    m_toolkit->folderAnswers << m_folder->path();
    m_toolkit->inputAnswers << typed;
    m_window->btnSavetoFile->click();

    QCOMPARE(FilesInFolder(), QStringList{fileName});
    QCOMPARE(ReadAll(m_folder->filePath(fileName)), Expected());
    // Each prompt is recorded as its title and label joined by "|".
    QCOMPARE(m_toolkit->inputPrompts, QStringList{"Enter Filename|Please Enter the Name for this File"});
    QCOMPARE(m_toolkit->messages.size(), 1);
    QCOMPARE(m_toolkit->messages[0].title, QStringLiteral("File Save Complete"));
    QCOMPARE(m_toolkit->messages[0].text,
             "Your File Was Saved Here:\r\n\r\n  " + QDir::toNativeSeparators(m_folder->filePath(fileName)));
}

void TestSaveToFile::chooserStartsWhereTheUserCanWrite_data()
{
    QTest::addColumn<bool>("programFolderWritable");
    QTest::addColumn<bool>("documentsExist");
    QTest::addColumn<QString>("start"); // relative to the temporary folder
    QTest::newRow("the program's folder when the user can write there") << true << true << "bin";
    QTest::newRow("the documents folder when the program's is read-only") << false << true << "home/Documents";
    QTest::newRow("home when there is no documents folder") << false << false << "home";
}

void TestSaveToFile::chooserStartsWhereTheUserCanWrite()
{
    QFETCH(bool, programFolderWritable);
    QFETCH(bool, documentsExist);
    QFETCH(QString, start);
    // "bin" stands in for the program's folder and "home" for the user's home. The home is set
    // before the click so the chooser looks there.
    QDir folder(m_folder->path());
    QVERIFY(folder.mkpath("bin"));
    QVERIFY(folder.mkpath(documentsExist ? "home/Documents" : "home"));
    m_toolkit->programFolder = folder.filePath("bin");
    TemporaryHome home(folder.filePath("home"));
    // Permission bits only stop writes once the process runs as an ordinary user. When that
    // identity cannot be taken, the test is skipped.
    OrdinaryUser user(m_folder->path());
    if (!user.IsSet())
        QSKIP("cannot take an ordinary user's identity, so folders cannot be made read-only");
    // The read-only folder is declared after the user, so its permissions are restored first on
    // the way out.
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (!programFolderWritable) {
        readOnly = std::make_unique<ReadOnlyFolder>(folder.filePath("bin"));
        QVERIFY(readOnly->IsSet());
    }

    m_window->btnSavetoFile->click();
    // No folder answer is queued. The test only checks where the chooser was asked to open, and
    // the request carries the title and the start folder joined by "|".
    QCOMPARE(m_toolkit->folderRequests, QStringList{"Select Folder|" + folder.filePath(start)});
}

void TestSaveToFile::savesIntoAFolderWhoseNameEndsInABlank_data()
{
    QTest::addColumn<bool>("siblingWithoutTheBlank");
    QTest::newRow("alone") << false;
    QTest::newRow("beside a folder without the blank") << true;
}

void TestSaveToFile::savesIntoAFolderWhoseNameEndsInABlank()
{
    QFETCH(bool, siblingWithoutTheBlank);
    QDir folder(m_folder->path());
    QVERIFY(folder.mkdir("reports "));
    if (siblingWithoutTheBlank)
        QVERIFY(folder.mkdir("reports"));
    m_toolkit->folderAnswers << folder.filePath("reports ");
    m_toolkit->inputAnswers << "run";
    m_window->btnSavetoFile->click();

    const QString target = folder.filePath("reports /run.txt");
    QCOMPARE(ReadAll(target), Expected());
    QCOMPARE(m_toolkit->messages.size(), 1);
    QCOMPARE(m_toolkit->messages[0].text, "Your File Was Saved Here:\r\n\r\n  " + QDir::toNativeSeparators(target));
    if (siblingWithoutTheBlank)
        QVERIFY(QDir(folder.filePath("reports")).isEmpty());
}

void TestSaveToFile::aNameWithASlashIsRefusedAndAskedAgain_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("refusal");
    const QString slash = "A file name cannot contain \"/\".";
    QTest::newRow("one level up, then a name") << "../escape" << "run" << slash;
    QTest::newRow("into a subfolder, then a name") << "sub/x" << "run" << slash;
    // A single "/" is refused like any name that contains a slash.
    QTest::newRow("only a slash, then a name") << "/" << "run" << slash;
    QTest::newRow("a NUL, then a name") << QString("run") + QChar(0) + "x" << "run"
                                        << "A file name cannot contain a NUL character.";
    QTest::newRow("a slash, then Cancel") << "sub/x" << "" << slash;
}

void TestSaveToFile::aNameWithASlashIsRefusedAndAskedAgain()
{
    QFETCH(QString, typed);
    QFETCH(QString, then);
    QFETCH(QString, refusal);
    QDir folder(m_folder->path());
    QVERIFY(folder.mkdir("chosen"));
    // The subfolder exists, so a name such as "sub/x" would have a place to go if it were not
    // refused.
    QVERIFY(folder.mkdir("chosen/sub"));
    m_toolkit->folderAnswers << folder.filePath("chosen");
    // Two answers are queued: one for the first box and one for the box opened after the refusal.
    m_toolkit->inputAnswers << typed << then;
    m_window->btnSavetoFile->click();

    QCOMPARE(m_toolkit->inputPrompts.size(), 2);
    // The second box opens on the refused text, to mend rather than retype.
    QCOMPARE(m_toolkit->inputTexts, (QStringList{QString(), typed}));
    QVERIFY(!m_toolkit->messages.isEmpty());
    QCOMPARE(m_toolkit->messages[0].title, QStringLiteral("Invalid Filename"));
    QCOMPARE(m_toolkit->messages[0].text, refusal);
    // Nothing was written anywhere but under the second name.
    QCOMPARE(FilesInFolder(), QStringList{});
    QCOMPARE(QDir(folder.filePath("chosen/sub")).entryList(QDir::Files | QDir::Hidden), QStringList{});
    const QStringList saved = QDir(folder.filePath("chosen")).entryList(QDir::Files | QDir::Hidden);
    // After a Cancel only the refusal box has been shown. After a valid name, the confirmation
    // follows it.
    if (then.isEmpty()) {
        QCOMPARE(m_toolkit->messages.size(), 1);
        QCOMPARE(saved, QStringList{});
    } else {
        QCOMPARE(m_toolkit->messages.size(), 2);
        QCOMPARE(m_toolkit->messages[1].title, QStringLiteral("File Save Complete"));
        QCOMPARE(saved, QStringList{"run.txt"});
    }
}

void TestSaveToFile::confirmationShowsTheCleanAbsolutePath()
{
    QVERIFY(QDir(m_folder->path()).mkdir("sub"));
    // The answer holds "./", "sub/.." and a trailing slash, and all of them must be resolved away
    // in the confirmation.
    m_toolkit->folderAnswers << m_folder->path() + "/./sub/../";
    m_toolkit->inputAnswers << "run";
    m_window->btnSavetoFile->click();
    QCOMPARE(m_toolkit->messages.size(), 1);
    QCOMPARE(m_toolkit->messages[0].text,
             "Your File Was Saved Here:\r\n\r\n  " + QDir::toNativeSeparators(m_folder->filePath("run.txt")));
    QCOMPARE(ReadAll(m_folder->filePath("run.txt")), Expected());
}

void TestSaveToFile::cancellingEndsQuietly_data()
{
    // The _data function runs before init creates the temporary folder, so "<folder>" stands for
    // it and is replaced during the test.
    QTest::addColumn<QString>("folderAnswer");
    QTest::addColumn<QString>("nameAnswer");
    QTest::addColumn<int>("namePrompts");
    QTest::newRow("cancel the folder dialog") << "" << "report" << 0;
    QTest::newRow("cancel the name box") << "<folder>" << "" << 1;
    // A name of nothing but blanks ends the save like a Cancel: one prompt, no message and no
    // file.
    QTest::newRow("a name of blanks") << "<folder>" << "    " << 1;
}

void TestSaveToFile::cancellingEndsQuietly()
{
    QFETCH(QString, folderAnswer);
    QFETCH(QString, nameAnswer);
    // QString::replace changes folderAnswer in place and returns it.
    m_toolkit->folderAnswers << folderAnswer.replace("<folder>", m_folder->path());
    m_toolkit->inputAnswers << nameAnswer;
    m_window->btnSavetoFile->click();
    QTEST(int(m_toolkit->inputPrompts.size()), "namePrompts");
    QVERIFY(m_toolkit->messages.isEmpty());
    QVERIFY(FilesInFolder().isEmpty());
}

void TestSaveToFile::noReportWithoutFigures_data()
{
    QTest::addColumn<QString>("emptied");
    // An empty value means "edit the RPM", which clears every result. The other rows clear one
    // result field, found by its object name.
    QTest::newRow("all results emptied by an edit") << QString();
    QTest::newRow("the nozzle figure alone empty") << "txtresult0";
    QTest::newRow("the CFM figure alone empty") << "txtresult1";
    QTest::newRow("the BTU figure alone empty") << "txtresult2";
}

// The command refuses by itself: a click that arrives while the button is
// still enabled, or a button state gone wrong, must not save empty figures.
void TestSaveToFile::noReportWithoutFigures()
{
    QFETCH(QString, emptied);
    if (emptied.isEmpty())
        m_window->txtRPM->setText("6500 "); // any edit empties every result
    else
        m_window->findChild<QLineEdit *>(emptied)->clear();
    // The button is enabled by force, so the click reaches the command even without figures.
    m_window->btnSavetoFile->setEnabled(true);
    m_toolkit->folderAnswers.enqueue(m_folder->path());
    m_toolkit->inputAnswers.enqueue("empty");

    m_window->btnSavetoFile->click();

    // The command must stop before even asking for a folder.
    QVERIFY(m_toolkit->folderRequests.isEmpty());
    QVERIFY(m_toolkit->messages.isEmpty());
    QCOMPARE(FilesInFolder(), QStringList());
}

void TestSaveToFile::savingTwiceReplacesTheFirstFile()
{
    // Two pairs of answers are queued, one per save. "run" and "run.txt" both name the same file.
    m_toolkit->folderAnswers << m_folder->path() << m_folder->path();
    m_toolkit->inputAnswers << "run" << "run.txt";
    m_window->btnSavetoFile->click();
    // The leading blank makes the second report differ from the first, so the file's content shows
    // which save wrote it last.
    m_window->txtRPM->setText(" 6500");
    m_window->btnCalculate->click();
    m_window->btnSavetoFile->click();
    QCOMPARE(FilesInFolder(), QStringList{"run.txt"});
    QCOMPARE(ReadAll(m_folder->filePath("run.txt")), Expected(" 6500"));
    QCOMPARE(m_toolkit->messages.size(), 2);
}

void TestSaveToFile::failuresShowTheErrorBoxAndKeepTheEarlierFile_data()
{
    QTest::addColumn<QString>("folder"); // relative to the temporary folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the folder is a regular file") << "earlier.txt" << "run" << "76" << "is not a folder";
    QTest::newRow("the folder does not exist") << "missing/deeper" << "run" << "76" << "is not a folder";
    QTest::newRow("a name too long for the file system") << "." << QString(300, 'n') << "75" << "name too long";
    QTest::newRow("the name is taken by a folder") << "." << "taken.txt" << "75" << "directory";
}

void TestSaveToFile::failuresShowTheErrorBoxAndKeepTheEarlierFile()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, reason);
    QFile earlier(m_folder->filePath("earlier.txt"));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier report\r\n");
    earlier.close();
    // A folder called "taken.txt" occupies the name "taken" would be saved under.
    QVERIFY(QDir(m_folder->path()).mkdir("taken.txt"));

    // cleanPath turns "." into the temporary folder itself.
    m_toolkit->folderAnswers << QDir::cleanPath(m_folder->filePath(folder));
    m_toolkit->inputAnswers << name;
    m_window->btnSavetoFile->click();

    QCOMPARE(m_toolkit->messages.size(), 1);
    const auto &box = m_toolkit->messages[0];
    QCOMPARE(box.title, QStringLiteral("Warning - Error"));
    // Only the head of the error text is compared: the text from ErrorMessageText without its last
    // two characters, for the given number and an empty description.
    QVERIFY2(box.text.startsWith(ErrorMessageText("Sub btnSavetoFile_Click", number, "").chopped(2)),
             qPrintable(box.text));
    QVERIFY2(box.text.contains(reason, Qt::CaseInsensitive), qPrintable(box.text));
    QCOMPARE(ReadAll(m_folder->filePath("earlier.txt")), QByteArray("earlier report\r\n"));
    // Only earlier.txt is left. The "taken.txt" folder is not listed, and no new or partial file
    // may remain.
    QCOMPARE(FilesInFolder(), QStringList{"earlier.txt"});
}

void TestSaveToFile::aWriteThatFailsPartWayKeepsTheEarlierReport()
{
    // The earlier report uses 7000 rpm, so it can be told apart from the new one.
    const QByteArray earlier = Expected("7000");
    QFile file(m_folder->filePath("run.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(earlier), earlier.size());
    file.close();

    m_toolkit->folderAnswers << m_folder->path();
    m_toolkit->inputAnswers << "run";
    {
        // The new report cannot be written past 100 bytes, so the save fails partway.
        FileSizeLimit limit(100);
        QVERIFY(limit.IsSet());
        m_window->btnSavetoFile->click();
    }
    QCOMPARE(m_toolkit->messages.size(), 1);
    const QString text = m_toolkit->messages[0].text;
    QVERIFY2(text.startsWith(ErrorMessageText("Sub btnSavetoFile_Click", "57", "").chopped(2)), qPrintable(text));
    QVERIFY2(text.contains("too large", Qt::CaseInsensitive), qPrintable(text));
    // The earlier report must still be whole, and no partial or leftover file may stay beside it.
    QCOMPARE(ReadAll(m_folder->filePath("run.txt")), earlier);
    QCOMPARE(FilesInFolder(), QStringList{"run.txt"});
}

bool TestSaveToFile::SaveRunIntoReadOnlyFolder(const QString &path)
{
    // QSKIP and QVERIFY return without a value and cannot be used in a function that returns bool.
    // qSkip and qVerify are called directly instead, and false tells the caller to stop.
    OrdinaryUser user(m_folder->path());
    if (!user.IsSet()) {
        QTest::qSkip("cannot take an ordinary user's identity, so folders cannot be made read-only", __FILE__,
                     __LINE__);
        return false;
    }
    // The user and the locked folder live until this function returns, so the click runs with both
    // in force. Permissions are restored before the caller checks the files.
    ReadOnlyFolder locked(path);
    if (!QTest::qVerify(locked.IsSet(), "locked.IsSet()", "", __FILE__, __LINE__))
        return false;

    m_toolkit->folderAnswers << path;
    m_toolkit->inputAnswers << "run";
    m_window->btnSavetoFile->click();
    return true;
}

void TestSaveToFile::aReportInAFolderTheUserCannotWriteInIsReplacedInPlace()
{
    QDir folder(m_folder->path());
    QVERIFY(folder.mkdir("locked"));
    QFile earlier(folder.filePath("locked/run.txt"));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write(Expected("7000"));
    earlier.close();
    if (!SaveRunIntoReadOnlyFolder(folder.filePath("locked")))
        return;

    QCOMPARE(m_toolkit->messages.size(), 1);
    QCOMPARE(m_toolkit->messages[0].title, QStringLiteral("File Save Complete"));
    QCOMPARE(ReadAll(folder.filePath("locked/run.txt")), Expected());
    // No second file, whether temporary or a copy, may remain next to the report.
    QCOMPARE(QDir(folder.filePath("locked")).entryList(QDir::Files | QDir::Hidden), QStringList{"run.txt"});
}

void TestSaveToFile::aFolderTheUserCannotWriteInIsNamedInTheError()
{
    QDir folder(m_folder->path());
    QVERIFY(folder.mkdir("locked"));
    if (!SaveRunIntoReadOnlyFolder(folder.filePath("locked")))
        return;

    QCOMPARE(m_toolkit->messages.size(), 1);
    const QString text = m_toolkit->messages[0].text;
    // The error names the folder with native separators and the system's reason.
    QVERIFY2(text.startsWith(ErrorMessageText("Sub btnSavetoFile_Click", "75", "").chopped(2)), qPrintable(text));
    QVERIFY2(text.contains("Cannot write in the folder \"" + QDir::toNativeSeparators(folder.filePath("locked"))
                           + "\": Permission denied"),
             qPrintable(text));
    // Nothing may be created in the locked folder.
    QVERIFY(QDir(folder.filePath("locked")).isEmpty());
}

void TestSaveToFile::endToEndThroughTheRealDialogs()
{
    QtToolkit toolkit;
    Form1 window(toolkit);
    QVERIFY(ShowActive(window));
    Type(window.txtRPM, "6500");
    Type(window.txtBoost, "20");
    Type(window.txtLiters, "2.0");
    // Alt+C presses Calculate, and later Alt+F presses Save to File.
    PressAccessKey(&window, Qt::Key_C);
    QCOMPARE(window.txtresult0->text(), QStringLiteral("3.72 gph"));

    QString startFolder, confirmation;
    const QString target = m_folder->filePath("run1.txt");
    const auto confirm = [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("File Save Complete"));
        confirmation = box->text().remove(QChar(0x200B)); // line-break chances, which show nothing
        QTest::keyClick(box, Qt::Key_Return);
    };
    const auto name = [&](QWidget *modal) {
        auto *input = qobject_cast<QInputDialog *>(modal);
        QVERIFY(input);
        QCOMPARE(input->windowTitle(), QStringLiteral("Enter Filename"));
        QCOMPARE(input->labelText(), QStringLiteral("Please Enter the Name for this File"));
        QTest::keyClicks(input->findChild<QLineEdit *>(), "run1");
        // The confirmation handler is registered before Return closes the name box, because the
        // confirmation opens at once.
        WhenModalAppears(confirm);
        QTest::keyClick(input->findChild<QLineEdit *>(), Qt::Key_Return);
    };
    WhenModalAppears([&](QWidget *modal) {
        auto *dialog = qobject_cast<FolderBrowserDialog *>(modal);
        QVERIFY(dialog);
        startFolder = dialog->HighlightedFolder();
        auto *model = qobject_cast<QFileSystemModel *>(dialog->Tree()->model());
        // Picks the temporary folder in the chooser's tree, then presses OK.
        dialog->Tree()->setCurrentIndex(model->index(m_folder->path()));
        WhenModalAppears(name);
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    PressAccessKey(&window, Qt::Key_F);
    // Fails if any expected modal never appeared.
    QVERIFY(!ModalWaitTimedOut());

    // The real toolkit opens the chooser on the application's own folder.
    QCOMPARE(startFolder, QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    // The real box shows LF line breaks rather than the CRLF recorded by the scripted toolkit.
    QCOMPARE(confirmation, "Your File Was Saved Here:\n\n  " + QDir::toNativeSeparators(target));
    QCOMPARE(ReadAll(target), Expected());
}

QTEST_MAIN(TestSaveToFile)
#include "tst_save_to_file.moc"
