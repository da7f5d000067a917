/*
 * Drives FolderBrowserDialog and the BrowseForFolder call over a small folder tree made afresh in
 * a temporary directory before each test. The direct tests build the dialog, show it where
 * scrolling or keys matter, and read its highlighted folder, status text and tree model. browse
 * runs the blocking call and answers the dialog from a handler registered with WhenModalAppears,
 * then checks the returned path. Expected paths carry native separators, the form the dialog and
 * BrowseForFolder are compared in.
 */
#include "gui_helpers.h"
#include "shell/browse_for_folder.h"
#include "shell/folder_browser_dialog.h"

#include <QtTest>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTreeView>

class TestFolderBrowser : public QObject {
    Q_OBJECT
private slots:
    void init();
    void opensOnTheStartFolder();
    void statusFollowsTheHighlight();
    void showsFoldersOnly();
    void missingStartFolderLeavesNothingToAccept();
    void browse_data();
    void browse();

private:
    // Absolute path of an entry in the temporary tree with native separators, the form every
    // expected folder is compared in.
    QString Native(const QString &relative) const
    {
        return QDir::toNativeSeparators(m_tree->filePath(relative));
    }
    // Held by pointer so init can replace the tree before each test; reassigning destroys the
    // previous QTemporaryDir, which removes its files by default.
    std::unique_ptr<QTemporaryDir> m_tree;
};

// Qt Test calls init before every test. It builds two folders under engines plus a file beside
// them, which showsFoldersOnly relies on as the one entry to hide.
void TestFolderBrowser::init()
{
    m_tree = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tree->isValid());
    QDir root(m_tree->path());
    QVERIFY(root.mkpath("engines/turbo/reports"));
    QVERIFY(root.mkpath("engines/supercharged"));
    // Opening for writing creates the empty file; it closes when file goes out of scope.
    QFile file(root.filePath("engines/notes.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestFolderBrowser::opensOnTheStartFolder()
{
    // Enough folders ahead of the start to push it out of an unscrolled view.
    for (int i = 0; i < 60; ++i)
        QVERIFY(QDir(m_tree->path()).mkpath(QStringLiteral("engines/bay%1").arg(i, 2, 10, QLatin1Char('0'))));
    FolderBrowserDialog dialog(nullptr, "Select Folder", m_tree->filePath("engines/turbo"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Folder"));
    QCOMPARE(dialog.HighlightedFolder(), Native("engines/turbo"));
    QCOMPARE(dialog.StatusText(), Native("engines/turbo"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Retried until the current index's rectangle overlaps the viewport, meaning the view has
    // scrolled the start folder into sight after layout.
    QTRY_VERIFY(dialog.Tree()->visualRect(dialog.Tree()->currentIndex()).intersects(dialog.Tree()->viewport()->rect()));
}

void TestFolderBrowser::statusFollowsTheHighlight()
{
    FolderBrowserDialog dialog(nullptr, "Select Folder", m_tree->filePath("engines/turbo"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Left on a closed folder moves the highlight to its parent.
    QTest::keyClick(dialog.Tree(), Qt::Key_Left);
    QCOMPARE(dialog.HighlightedFolder(), Native("engines"));
    QCOMPARE(dialog.StatusText(), Native("engines"));
}

void TestFolderBrowser::showsFoldersOnly()
{
    FolderBrowserDialog dialog(nullptr, "Select Folder", m_tree->filePath("engines"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.Tree(), Qt::Key_Right); // opens the highlighted folder
    auto *model = qobject_cast<QFileSystemModel *>(dialog.Tree()->model());
    QVERIFY(model);
    const QModelIndex engines = model->index(m_tree->filePath("engines"));
    QVERIFY(dialog.Tree()->isExpanded(engines));
    // QFileSystemModel loads rows asynchronously, so the count is polled. Two rows means notes.txt
    // is left out.
    QTRY_COMPARE(model->rowCount(engines), 2);
    QStringList names;
    for (int row = 0; row < model->rowCount(engines); ++row)
        names << model->index(row, 0, engines).data().toString();
    names.sort();
    QCOMPARE(names, (QStringList{"supercharged", "turbo"}));
}

void TestFolderBrowser::missingStartFolderLeavesNothingToAccept()
{
    FolderBrowserDialog dialog(nullptr, "Select Folder", m_tree->filePath("no/such/folder"));
    // A start folder that does not exist leaves nothing highlighted, and OK stays disabled, so the
    // dialog cannot return a path.
    QVERIFY(dialog.HighlightedFolder().isEmpty());
    auto *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    QVERIFY(!ok->isEnabled());
}

void TestFolderBrowser::browse_data()
{
    QTest::addColumn<QString>("start"); // relative to the temporary tree; "/" for the root
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("OK returns the start folder") << "engines/turbo" << "ok" << "engines/turbo";
    QTest::newRow("Cancel returns nothing") << "engines/turbo" << "cancel" << "";
    QTest::newRow("Escape returns nothing") << "engines/turbo" << "escape" << "";
    QTest::newRow("closing returns nothing") << "engines/turbo" << "close" << "";
    QTest::newRow("the root keeps its separator") << "/" << "ok" << "/";
}

void TestFolderBrowser::browse()
{
    QFETCH(QString, start);
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    // The root cannot be reached through m_tree, so "/" maps to QDir::rootPath. Its expected
    // answer is the root in native form, separator kept.
    const QString startPath = start == "/" ? QDir::rootPath() : m_tree->filePath(start);
    // Empty expectations stay empty, since a cancelled dialog must return an empty string.
    if (start != "/" && !expected.isEmpty())
        expected = Native(expected);
    else if (start == "/")
        expected = QDir::toNativeSeparators(QDir::rootPath());

    QWidget owner;
    owner.show();
    // Registered before the call because BrowseForFolder blocks until the dialog closes. The
    // handler checks that the dialog is parented to owner, then answers it in one of four ways.
    WhenModalAppears([&](QWidget *modal) {
        auto *dialog = qobject_cast<FolderBrowserDialog *>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), &owner);
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        if (answer == "ok")
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        else if (answer == "cancel")
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        else if (answer == "escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
    });
    const QString chosen = BrowseForFolder(&owner, "Select Folder", startPath);
    // Fails the row if the wait for the modal dialog ran out, before the returned path is
    // compared.
    QVERIFY(!ModalWaitTimedOut());
    QCOMPARE(chosen, expected);
}

QTEST_MAIN(TestFolderBrowser)
#include "tst_folder_browser.moc"
