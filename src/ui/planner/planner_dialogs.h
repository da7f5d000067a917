#pragma once

#include <QString>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;

// The planner's modal dialogs (printing, exporting a PDF, opening a log,
// opening and saving set-ups), behind a seam that tests answer from a
// script.
class PlannerDialogs {
public:
    virtual ~PlannerDialogs() = default;

    // The PDF file to write, or nothing when the user cancels.
    virtual QString PdfFileName(QWidget *owner, const QString &suggested) = 0;
    // Lets the user choose and set up a printer; false when cancelled.
    virtual bool SetUpPrinter(QWidget *owner, QPrinter &printer) = 0;
    // The log or pull file to open, or nothing when the user cancels.
    virtual QString LogFileName(QWidget *owner, const QString &folder) = 0;
    // The set-up to open, or nothing when the user cancels.
    virtual QString SetupToOpen(QWidget *owner, const QString &folder) = 0;
    // The file to save the set-up to, or nothing when the user cancels.
    virtual QString SetupToSave(QWidget *owner, const QString &suggested) = 0;
    // Asked before a set-up with unsaved changes is closed, or before
    // untitled work is replaced (the name is empty then).
    enum class Unsaved { Save, Discard, Cancel };
    virtual Unsaved AskToSave(QWidget *owner, const QString &name) = 0;
    // The set-up's name and notes as the user edits them, or nothing when
    // the user cancels.
    struct Details {
        QString Name;
        QString Notes;
    };
    virtual std::optional<Details> EditDetails(QWidget *owner, const Details &details) = 0;
};

// The platform's own dialogs.
std::unique_ptr<PlannerDialogs> QtPlannerDialogs();
