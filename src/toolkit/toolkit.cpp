#include "toolkit.h"

#include "../shell/browse_for_folder.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>

void Toolkit::GiveFocus(QWidget &widget)
{
    widget.setFocus(Qt::OtherFocusReason);
}

void Toolkit::ProcessEvents()
{
    // Painting and other queued work, but not the user's next keystroke: that
    // would run a box's key handling again from inside its own change event.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtToolkit::ShowMessage(QWidget *owner, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                    QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString QtToolkit::InputBox(QWidget *owner, const QString &prompt, const QString &title)
{
    return QInputDialog::getText(owner, title, prompt);
}

QString QtToolkit::BrowseForFolder(QWidget *owner, const QString &title, const QString &startFolder)
{
    return ::BrowseForFolder(owner, title, startFolder);
}

bool QtToolkit::OpenUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

QString QtToolkit::ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}
