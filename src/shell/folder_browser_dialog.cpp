/*
 * Builds a folder chooser over a read-only QFileSystemModel of folders and drives, shown as a
 * one-column tree under a status line, with OK and Cancel below. The tree's current-index signal
 * keeps the OK button and the status line in step with the highlight. While m_keepStartInView is
 * set, each growth of the scroll range recentres the highlighted start folder; the first change of
 * highlight or scroll-bar action clears it for good.
 */
#include "folder_browser_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

FolderBrowserDialog::FolderBrowserDialog(QWidget *owner, const QString &title, const QString &startFolder)
    : QDialog(owner)
    , m_model(new QFileSystemModel(this))
    , m_tree(new QTreeView(this))
    , m_status(new QLabel(this))
{
    setWindowTitle(title);
    resize(420, 460);

    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_model->setReadOnly(true);
    m_model->setRootPath(QDir::rootPath());

    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    // Column 0 holds the name; the size, type and date columns are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->setAccessibleName(tr("Folders"));

    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_tree, 1);
    layout->addWidget(buttons);

    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(m_tree->currentIndex().isValid());
        m_keepStartInView = false;
        ShowStatus();
    });

    // A path the model does not hold gives an invalid index: nothing is highlighted and OK stays
    // disabled.
    const QModelIndex start = m_model->index(QDir::cleanPath(QDir(startFolder).absolutePath()));
    if (start.isValid()) {
        // This emits currentChanged, whose handler clears m_keepStartInView, so the flag must be
        // set after this call or it would be cleared at once.
        m_tree->setCurrentIndex(start);
        // Folders load in the background and the tree grows as they do: keep
        // the start in view until the user moves or scrolls. Queued, so that
        // the tree has finished laying out the new rows.
        m_keepStartInView = true;
        connect(m_tree->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
            if (m_keepStartInView)
                m_tree->scrollTo(m_tree->currentIndex(), QAbstractItemView::PositionAtCenter);
        }, Qt::QueuedConnection);
        // Only the user's scroll-bar actions trigger this; scrollTo sets the value directly, so
        // the recentring does not end its own tracking.
        connect(m_tree->verticalScrollBar(), &QScrollBar::actionTriggered, this,
                [this] { m_keepStartInView = false; });
    }
    // Needed here as well, since with no valid start the currentChanged handler never ran.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(m_tree->currentIndex().isValid());
    ShowStatus();
    m_tree->setFocus();
}

QString FolderBrowserDialog::HighlightedFolder() const
{
    const QModelIndex current = m_tree->currentIndex();
    return current.isValid() ? QDir::toNativeSeparators(m_model->filePath(current)) : QString();
}

QString FolderBrowserDialog::StatusText() const
{
    return m_status->text();
}

void FolderBrowserDialog::ShowStatus()
{
    // A highlight the file system gives no path for leaves the last text.
    const QString path = HighlightedFolder();
    if (!path.isEmpty())
        m_status->setText(path);
}
