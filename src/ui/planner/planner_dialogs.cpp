#include "ui/planner/planner_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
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
        return QFileDialog::getOpenFileName(
            owner, QStringLiteral("Open Log"), folder,
            QStringLiteral("Logs and pulls (*.csv *.tsv *.txt *.log *.msl *.mlg);;All files (*)"));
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
        const QString question = name.isEmpty()
            ? QStringLiteral("Save this work as a set-up before it is replaced?")
            : QStringLiteral("Save the changes to the set-up \"%1\"?").arg(name);
        switch (QMessageBox::question(owner, QStringLiteral("Nozzle Planner"), question,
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

    std::optional<Details> EditDetails(QWidget *owner, const Details &details) override
    {
        QDialog dialog(owner);
        dialog.setWindowTitle(QStringLiteral("Set-up Name and Notes"));
        auto *form = new QFormLayout(&dialog);
        auto *name = new QLineEdit(details.Name);
        name->selectAll();
        auto *notes = new QPlainTextEdit(details.Notes);
        notes->setPlaceholderText(QStringLiteral("Customer, car, date: printed on the set-up's pages"));
        notes->setTabChangesFocus(true);
        form->addRow(QStringLiteral("&Name:"), name);
        form->addRow(QStringLiteral("N&otes:"), notes);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        form->addRow(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return Details{name->text().trimmed(), notes->toPlainText()};
    }

private:
    const QString SetupFilter = QStringLiteral("Set-ups (*.viveririr)");
};

} // namespace

std::unique_ptr<PlannerDialogs> QtPlannerDialogs()
{
    return std::make_unique<QtDialogs>();
}
