#include "planner_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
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

    QString SetupToOpen(QWidget *owner, const QString &folder) override
    {
        return QFileDialog::getOpenFileName(owner, QStringLiteral("Open Set-up"), folder, SetupFilter);
    }

    QString SetupToSave(QWidget *owner, const QString &suggested) override
    {
        return QFileDialog::getSaveFileName(owner, QStringLiteral("Save Set-up"), suggested, SetupFilter);
    }

    Unsaved AskToSave(QWidget *owner, const QString &name) override
    {
        switch (QMessageBox::question(owner, QStringLiteral("Nozzle Planner"),
                                      QStringLiteral("Save the changes to the set-up \"%1\"?").arg(name),
                                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                      QMessageBox::Save)) {
        case QMessageBox::Save:
            return Unsaved::Save;
        case QMessageBox::Discard:
            return Unsaved::Discard;
        default:
            return Unsaved::Cancel;
        }
    }

private:
    const QString SetupFilter = QStringLiteral("Set-ups (*.viveririr)");
};

} // namespace

std::unique_ptr<PlannerDialogs> QtPlannerDialogs()
{
    return std::make_unique<QtDialogs>();
}
