/*
 * Implements PrintDialogs with Qt's own modal dialogs: a save-file dialog that gives the PDF path,
 * empty when cancelled, and a print dialog that writes the chosen settings into the given printer.
 */
#include "print_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class QtDialogs : public PrintDialogs {
public:
    QString PdfFileName(QWidget *owner, const QString &suggested) override
    {
        return QFileDialog::getSaveFileName(owner, QStringLiteral("Export PDF"), suggested,
                                            QStringLiteral("PDF files (*.pdf)"));
    }

    bool SetUpPrinter(QWidget *owner, QPrinter &printer) override
    {
        QPrintDialog dialog(&printer, owner);
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace

std::unique_ptr<PrintDialogs> QtPrintDialogs()
{
    return std::make_unique<QtDialogs>();
}
