#pragma once

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

// The modal dialogs of printing and of exporting a PDF, behind a seam that
// tests answer from a script.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;

    // The PDF file to write, or nothing when the user cancels.
    virtual QString PdfFileName(QWidget *owner, const QString &suggested) = 0;
    // Lets the user choose and set up a printer; false when cancelled.
    virtual bool SetUpPrinter(QWidget *owner, QPrinter &printer) = 0;
};

// The platform's own dialogs.
std::unique_ptr<PrintDialogs> QtPrintDialogs();
