#pragma once

#include "../calc/calculate_command.h"
#include "ui/planner/planner_dialogs.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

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

    // Opens the Nozzle Planner with the set-up in the file; false when it
    // could not be opened (the planner says why).
    bool OpenSetup(const QString &path);

    // The dialogs the planner will ask through (tests answer them from a
    // script); the platform's own by default.
    void UsePlannerDialogs(std::function<std::unique_ptr<PlannerDialogs>()> make) { m_plannerDialogs = std::move(make); }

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
    void CalculateSetup(double rpm, double boostPsi, double liters);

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
    std::function<std::unique_ptr<PlannerDialogs>()> m_plannerDialogs = QtPlannerDialogs;
};

// Places a top-level window in the middle of its screen.
void CentreOnScreen(QWidget &window);
