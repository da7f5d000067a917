#pragma once

class QAbstractButton;
class QLineEdit;
class QWidget;
class Toolkit;

// The main window's boxes that Calculate reads and writes, and the button
// whose enabled state says whether results are shown.
struct CalculatorBoxes {
    QLineEdit *txtRPM;
    QLineEdit *txtBoost;
    QLineEdit *txtLiters;
    QLineEdit *txtresult0;
    QLineEdit *txtresult1;
    QLineEdit *txtresult2;
    QAbstractButton *btnSavetoFile;
};

// Checks the three inputs in order, asks for a number in the first that is
// not one, otherwise computes and shows the results and enables saving.
void RunCalculate(const CalculatorBoxes &boxes, QWidget *owner, Toolkit &toolkit);

// Empties the results and disables saving: results always belong to the
// inputs on screen.
void RunEmptyTextBoxes(const CalculatorBoxes &boxes, QWidget *owner, Toolkit &toolkit);
