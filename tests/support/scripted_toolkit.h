#pragma once

#include "toolkit/toolkit.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QUrl>

// A toolkit whose modal boxes answer from a script and never block. Focus
// and event processing stay real.
class ScriptedToolkit : public Toolkit {
public:
    struct Message {
        QString text;
        QString title;
    };

    void ShowMessage(QWidget *owner, const QString &text, const QString &title) override;
    QString InputBox(QWidget *owner, const QString &prompt, const QString &title,
                     const QString &text) override;
    QString BrowseForFolder(QWidget *owner, const QString &title, const QString &startFolder) override;
    bool OpenUrl(const QUrl &url) override;
    QString ProgramFolder() override { return programFolder; }

    // What the commands asked for, in order.
    QList<Message> messages;
    QStringList inputPrompts;
    QStringList inputTexts; // what each input box opened with
    QStringList folderRequests; // "title|start folder"
    QList<QUrl> openedUrls;

    // The answers, taken in order; an empty queue answers as Cancel does.
    QQueue<QString> inputAnswers;
    QQueue<QString> folderAnswers;
    bool browserStarts = true;
    QString programFolder;
};
