#pragma once

#include <QString>

class QWidget;

// Shows the modal folder chooser owned by the window and returns the chosen
// folder, or empty text when the user cancels or closes it.
QString BrowseForFolder(QWidget *owner, const QString &title, const QString &startFolder);
