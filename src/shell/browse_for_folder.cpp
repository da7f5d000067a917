/*
 * Runs the folder chooser modally and returns its highlighted folder only when the user accepts.
 */
#include "browse_for_folder.h"

#include "folder_browser_dialog.h"

QString BrowseForFolder(QWidget *owner, const QString &title, const QString &startFolder)
{
    FolderBrowserDialog dialog(owner, title, startFolder);
    return dialog.exec() == QDialog::Accepted ? dialog.HighlightedFolder() : QString();
}
