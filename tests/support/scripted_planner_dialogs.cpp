#include "scripted_planner_dialogs.h"

ScriptedPlannerDialogs::ScriptedPlannerDialogs(QString pdf)
    : pdfAnswer(std::move(pdf))
{
}

QString ScriptedPlannerDialogs::PdfFileName(QWidget *, const QString &)
{
    return pdfAnswer;
}

bool ScriptedPlannerDialogs::SetUpPrinter(QWidget *, QPrinter &)
{
    return false;
}

QString ScriptedPlannerDialogs::LogFileName(QWidget *, const QString &folder)
{
    logFolders << folder;
    return logAnswers.isEmpty() ? QString() : logAnswers.takeFirst();
}
