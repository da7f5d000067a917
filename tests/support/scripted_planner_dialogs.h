#pragma once

#include "ui/planner/planner_dialogs.h"

#include <QStringList>

// Answers the planner's dialogs from a script, as a user would: the PDF
// dialog with the file name given, the printer dialog with Cancel, and the
// Open Log dialog with the next name queued (Cancel when none is left).
class ScriptedPlannerDialogs : public PlannerDialogs {
public:
    explicit ScriptedPlannerDialogs(QString pdf = {});

    QString PdfFileName(QWidget *owner, const QString &suggested) override;
    bool SetUpPrinter(QWidget *owner, QPrinter &printer) override;
    QString LogFileName(QWidget *owner, const QString &folder) override;

    QString pdfAnswer;
    QStringList logAnswers;
    // The folder each Open Log dialog opened in.
    QStringList logFolders;
};
