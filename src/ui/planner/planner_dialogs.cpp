/*
 * Implements PlannerDialogs with Qt's standard file, print and message dialogs, each run modally
 * until the user answers. A cancelled file dialog returns an empty path, as the QFileDialog static
 * functions do, and the interface passes that straight on. The only state is the set-up filter
 * shared by the open and save dialogs; QtPlannerDialogs hands out a new instance each call.
 */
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
#include <QPushButton>
#include <QShortcut>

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
        // Only an accepted dialog counts; the choices made in it are written into the printer
        // passed in.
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
        // An empty name means untitled work, so the question asks to save it rather than naming a
        // set-up.
        const QString question = name.isEmpty()
            ? QStringLiteral("Save this work as a set-up before it is replaced?")
            : QStringLiteral("Save the changes to the set-up \"%1\"?").arg(name);
        // NoButton leaves only the three buttons added below.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Nozzle Planner"), question, QMessageBox::NoButton,
                        owner);
        QPushButton *save = box.addButton(QStringLiteral("&Save"), QMessageBox::AcceptRole);
        QPushButton *discard = box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
        QPushButton *cancel = box.addButton(QStringLiteral("&Cancel"), QMessageBox::RejectRole);
        // Enter saves and Esc presses Cancel, so neither key can discard work.
        box.setDefaultButton(save);
        box.setEscapeButton(cancel);
        // Each answer's letter answers at once (a button's own mnemonic
        // would click it a moment later); Esc cancels.
        for (QPushButton *button : {save, discard, cancel}) {
            // mnemonic turns "&Save" into Alt+S; clearing the button's own shortcut leaves the
            // QShortcut as the one binding for that key, so the two cannot clash; each QShortcut
            // is a child of the box and goes with it.
            const QKeySequence keys = QKeySequence::mnemonic(button->text());
            button->setShortcut(QKeySequence());
            QObject::connect(new QShortcut(keys, &box), &QShortcut::activated, button, &QPushButton::click);
        }
        box.exec();
        // Any way of closing the box other than Save or Discard ends as Cancel.
        if (box.clickedButton() == save)
            return Unsaved::Save;
        if (box.clickedButton() == discard)
            return Unsaved::Discard;
        return Unsaved::Cancel;
    }

    std::optional<Details> EditDetails(QWidget *owner, const Details &details) override
    {
        QDialog dialog(owner);
        dialog.setWindowTitle(QStringLiteral("Set-up Name and Notes"));
        // The fields are made without a parent and become the dialog's children once added to the
        // form, so they stay alive until after their text is read below.
        auto *form = new QFormLayout(&dialog);
        auto *name = new QLineEdit(details.Name);
        // Selected, so typing straight away replaces the old name.
        name->selectAll();
        auto *notes = new QPlainTextEdit(details.Notes);
        notes->setPlaceholderText(QStringLiteral("Customer, car, date: printed on the set-up's pages"));
        // Tab moves to the buttons instead of typing a tab into the notes.
        notes->setTabChangesFocus(true);
        form->addRow(QStringLiteral("&Name:"), name);
        form->addRow(QStringLiteral("N&otes:"), notes);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        form->addRow(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // The name is trimmed; the notes are kept exactly as typed, line breaks included.
        return Details{name->text().trimmed(), notes->toPlainText()};
    }

private:
    // One filter for both opening and saving, so a saved set-up shows up in the open dialog.
    const QString SetupFilter = QStringLiteral("Set-ups (*.viveririr)");
};

} // namespace

std::unique_ptr<PlannerDialogs> QtPlannerDialogs()
{
    return std::make_unique<QtDialogs>();
}
