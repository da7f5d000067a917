#pragma once

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QTreeView;

// A modal folder chooser: a tree of the file system's folders only, opening
// on a start folder, with a status line that shows the full path of the
// highlighted folder.
class FolderBrowserDialog : public QDialog {
    Q_OBJECT
public:
    FolderBrowserDialog(QWidget *owner, const QString &title, const QString &startFolder);

    // The highlighted folder in the platform's native form; a file-system
    // root keeps its separator.
    QString HighlightedFolder() const;
    QString StatusText() const;
    QTreeView *Tree() const { return m_tree; }

private:
    void ShowStatus();

    QFileSystemModel *m_model;
    QTreeView *m_tree;
    QLabel *m_status;
    bool m_keepStartInView = false;
};
