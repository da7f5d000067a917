/*
 * Implements each planner dialog by recording what the calling code passed and returning a queued
 * or fixed answer; the owner window is ignored.
 */
#include "scripted_planner_dialogs.h"

#include <QPrinter>

ScriptedPlannerDialogs::ScriptedPlannerDialogs(QString pdf)
    : pdfAnswer(std::move(pdf))
{
}

QString ScriptedPlannerDialogs::PdfFileName(QWidget *, const QString &suggested)
{
    suggestedPdfs << suggested;
    return pdfAnswer;
}

bool ScriptedPlannerDialogs::SetUpPrinter(QWidget *, QPrinter &printer)
{
    printedDocuments << printer.docName();
    // false answers the printer dialog as Cancel, once its document name has been noted.
    return false;
}

QString ScriptedPlannerDialogs::LogFileName(QWidget *, const QString &folder)
{
    logFolders << folder;
    // takeFirst uses the answer up, so each call gets the next one, and an empty list answers with
    // an empty name.
    return logAnswers.isEmpty() ? QString() : logAnswers.takeFirst();
}

QString ScriptedPlannerDialogs::SetupToOpen(QWidget *, const QString &)
{
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString ScriptedPlannerDialogs::SetupToSave(QWidget *, const QString &suggested)
{
    suggestedSaves << suggested;
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

PlannerDialogs::Unsaved ScriptedPlannerDialogs::AskToSave(QWidget *, const QString &name)
{
    askedAbout << name;
    return unsavedAnswers.isEmpty() ? Unsaved::Cancel : unsavedAnswers.takeFirst();
}

std::optional<PlannerDialogs::Details> ScriptedPlannerDialogs::EditDetails(QWidget *, const Details &)
{
    // The same answer every time: unlike the queued answers, it is never used up.
    return detailsAnswer;
}
