#include "planner_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class QtDialogs : public PlannerDialogs {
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

    QString LogFileName(QWidget *owner, const QString &folder) override
    {
        return QFileDialog::getOpenFileName(owner, QStringLiteral("Open Log"), folder,
                                            QStringLiteral("Logs and pulls (*.csv *.tsv *.txt *.log *.msl);;All files (*)"));
    }
};

} // namespace

std::unique_ptr<PlannerDialogs> QtPlannerDialogs()
{
    return std::make_unique<QtDialogs>();
}
