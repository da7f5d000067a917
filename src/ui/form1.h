#pragma once

#include "../calc/calculate_command.h"

#include <QWidget>

#include <array>

class AccessKeys;
class ClickableLabel;
class NozzlePlannerWindow;
class QLabel;
class QLineEdit;
class QPushButton;
class Toolkit;

// The main window: three inputs, three results and four commands.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Toolkit &toolkit, QWidget *parent = nullptr);

    CalculatorBoxes Boxes() const;

    // Empties the results whenever an input changes.
    void EmptyTextBoxes();

    ClickableLabel *Picture1;
    QLabel *Label1;
    std::array<QLabel *, 6> Label2;
    std::array<ClickableLabel *, 2> Label3;
    QLineEdit *txtRPM;
    QLineEdit *txtBoost;
    QLineEdit *txtLiters;
    QLineEdit *txtresult0;
    QLineEdit *txtresult1;
    QLineEdit *txtresult2;
    QPushButton *btnCalculate;
    QPushButton *btnSavetoFile;
    QPushButton *btnAboutUs;
    QPushButton *Command2;

private:
    void btnCalculate_Click();
    void btnSavetoFile_Click();
    void btnAboutUs_Click();
    void Picture1_Click();
    void Command2_Click();
    void OpenPlanner();
    void ShareResultsWithPlanner();

    void BuildControls();
    // The typefaces and sizes of the layout, each shrunk where its text
    // would not fit its box.
    void SetFonts();
    void NameControls();
    void SetTabOrder();
    void ConnectEvents();
    void AddAccessKeys();

    Toolkit &m_toolkit;
    AccessKeys *m_accessKeys = nullptr;
    NozzlePlannerWindow *m_planner = nullptr; // built when first opened
};

// Places a top-level window in the middle of its screen.
void CentreOnScreen(QWidget &window);
