/*
 * Connects the window's boxes to the shared calculation. RunCalculate checks the three input texts
 * in the order RPM, boost, litres. On the first text that is not a number, it shows a message,
 * focuses that box and returns, leaving the old results and the save button as they were.
 * Otherwise it writes the three result texts and enables saving. RunEmptyTextBoxes clears the
 * results and disables saving. Both run their work inside RunTrapped under a label naming the
 * handler, so any failure thrown inside reaches the toolkit's trap.
 */
#include "calculate_command.h"

#include "../errors/show_error_message.h"
#include "../toolkit/toolkit.h"
#include "calculation.h"

#include <QAbstractButton>
#include <QLineEdit>

void RunCalculate(const CalculatorBoxes &boxes, QWidget *owner, Toolkit &toolkit)
{
    RunTrapped(toolkit, owner, QStringLiteral("Sub btnCalculate_Click"), [&] {
        const auto nonNumeric = FirstNonNumeric(boxes.txtRPM->text(), boxes.txtBoost->text(),
                                                boxes.txtLiters->text());
        if (nonNumeric) {
            toolkit.ShowMessage(owner, NonNumericMessage(*nonNumeric), NonNumericTitle);
            QLineEdit *box = *nonNumeric == InputBox::Rpm ? boxes.txtRPM
                : *nonNumeric == InputBox::Boost          ? boxes.txtBoost
                                                          : boxes.txtLiters;
            toolkit.GiveFocus(*box);
            toolkit.ProcessEvents();
            return;
        }
        // Reached only when all three texts pass, which CalculateResultTexts requires. A value
        // outside single range still throws here, before any result box is written.
        const ResultTexts results = CalculateResultTexts(boxes.txtRPM->text(), boxes.txtBoost->text(),
                                                         boxes.txtLiters->text());
        boxes.txtresult0->setText(results.Gph);
        boxes.txtresult1->setText(results.Cfm);
        boxes.txtresult2->setText(results.Btu);
        boxes.btnSavetoFile->setEnabled(true);
    });
}

void RunEmptyTextBoxes(const CalculatorBoxes &boxes, QWidget *owner, Toolkit &toolkit)
{
    RunTrapped(toolkit, owner, QStringLiteral("Sub EmptyTextBoxes"), [&] {
        boxes.txtresult0->clear();
        boxes.txtresult1->clear();
        boxes.txtresult2->clear();
        boxes.btnSavetoFile->setEnabled(false);
        toolkit.ProcessEvents();
    });
}
