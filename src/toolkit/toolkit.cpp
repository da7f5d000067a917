#include "toolkit.h"

#include "../shell/browse_for_folder.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

namespace {

// A path has no blanks to wrap at: a long one ran off the box's edge and hid
// the end of the file name. In words too long for a line, zero-width spaces
// offer a line break after each separator and, in a part between separators
// that is itself too long, after every character. Shorter texts stay as
// they are.
QString WithLineBreakChances(const QString &text)
{
    constexpr qsizetype LongWord = 40;
    const QChar breakChance(0x200B);
    QString wrappable;
    wrappable.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text[i].isSpace()) {
            wrappable += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        const QStringView word = QStringView(text).sliced(i, end - i);
        i = end;
        if (word.size() <= LongWord) {
            wrappable += word;
            continue;
        }
        bool first = true;
        for (const QStringView part : word.split(QLatin1Char('/'))) {
            if (!first) {
                wrappable += QLatin1Char('/');
                wrappable += breakChance;
            }
            first = false;
            if (part.size() <= LongWord) {
                wrappable += part;
                continue;
            }
            for (const QChar c : part) {
                wrappable += c;
                wrappable += breakChance;
            }
        }
    }
    return wrappable;
}

} // namespace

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
    const QString lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(QMessageBox::NoIcon, title, WithLineBreakChances(lines), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    // Not selectable, so the break chances never reach the clipboard.
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    box.exec();
}

QString QtToolkit::InputBox(QWidget *owner, const QString &prompt, const QString &title, const QString &text)
{
    return QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, text);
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
