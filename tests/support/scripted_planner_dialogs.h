#pragma once

#include "ui/planner/planner_dialogs.h"

#include <QStringList>

// Answers the planner's dialogs from a script, as a user would: the PDF
// dialog with the file name given, the printer dialog with Cancel, the Open
// Log and set-up dialogs with the next name queued (Cancel when none is
// left), the question about unsaved changes with the next answer queued
// (Cancel when none is left), and the name and notes with the answer set.
class ScriptedPlannerDialogs : public PlannerDialogs {
public:
    explicit ScriptedPlannerDialogs(QString pdf = {});

    QString PdfFileName(QWidget *owner, const QString &suggested) override;
    bool SetUpPrinter(QWidget *owner, QPrinter &printer) override;
    QString LogFileName(QWidget *owner, const QString &folder) override;
    QString SetupToOpen(QWidget *owner, const QString &folder) override;
    QString SetupToSave(QWidget *owner, const QString &suggested) override;
    Unsaved AskToSave(QWidget *owner, const QString &name) override;
    std::optional<Details> EditDetails(QWidget *owner, const Details &details) override;

    QString pdfAnswer;
    QStringList suggestedPdfs; // what each PDF dialog suggested
    QStringList printedDocuments; // the document's name each printer dialog was given
    QStringList logAnswers;
    // The folder each Open Log dialog opened in.
    QStringList logFolders;
    QStringList openAnswers;
    QStringList saveAnswers;
    QStringList suggestedSaves; // what each Save dialog suggested
    QList<Unsaved> unsavedAnswers;
    QStringList askedAbout; // the set-up each question named
    std::optional<Details> detailsAnswer; // none: Cancel
};
