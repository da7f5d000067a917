/*
 * Records each modal request and answers it from the queues without blocking.
 */
#include "scripted_toolkit.h"

void ScriptedToolkit::ShowMessage(QWidget *, const QString &text, const QString &title)
{
    messages.append({text, title});
}

QString ScriptedToolkit::InputBox(QWidget *, const QString &prompt, const QString &title, const QString &text)
{
    // Kept as "title|prompt", with the box's starting text in the parallel list at the same index.
    inputPrompts.append(title + QLatin1Char('|') + prompt);
    inputTexts.append(text);
    return inputAnswers.isEmpty() ? QString() : inputAnswers.dequeue();
}

QString ScriptedToolkit::BrowseForFolder(QWidget *, const QString &title, const QString &startFolder)
{
    folderRequests.append(title + QLatin1Char('|') + startFolder);
    return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
}

bool ScriptedToolkit::OpenUrl(const QUrl &url)
{
    // The URL is recorded even when browserStarts is false and the open is reported as failed.
    openedUrls.append(url);
    return browserStarts;
}
