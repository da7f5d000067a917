#pragma once

#include "ui/planner/shared/display_units.h"
#include "ui/planner/shared/planner_page.h"
#include "ui/planner/main_window_results.h"
#include "setup/planner_settings.h"
#include "ui/planner/planner_dialogs.h"
#include "setup/setup.h"
#include "setup/untitled_work.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class EvaporationSection;
class NozzleListEditor;
class NumberField;
class PlanSection;
class PullSection;
class PlannerPage;
class QComboBox;
class QLabel;
class QPushButton;
class QSettings;
class QStatusBar;
class QTabWidget;
class SetupFileCommands;

// The Nozzle Planner: from the flow the engine needs to the nozzles to buy
// for the user's pump and boost, whether the charge can evaporate that
// flow, and whether the installed kit delivers what the engine needs all
// along a pull. The shared inputs sit in one panel above the tabs (Plan,
// Evaporation, Pull check); everything updates as the user types. It follows the main
// window's results, remembers its inputs, size, place and tab in the
// settings it is given, and opens beside the main window where the screen
// has room. Opened from a main window, it closes with it, so that leaving
// the main window still ends the program.
class NozzlePlannerWindow : public QWidget {
    Q_OBJECT
public:
    explicit NozzlePlannerWindow(std::unique_ptr<QSettings> settings, QWidget *parent = nullptr,
                                 std::unique_ptr<PlannerDialogs> dialogs = QtPlannerDialogs());
    ~NozzlePlannerWindow() override;

    // Takes the main window's new results, or, when they were emptied, marks
    // the figures shown as no longer the main window's.
    void FollowMainWindow(const std::optional<MainWindowResults> &results);

    // The whole plan, the evaporation check and the pull check as plain text.
    QString Text() const;
    // The document the printer and the PDF get, laid out in pages for the
    // paper's device: for the customer, without the screen's hints.
    void BuildPrintedPlan(class QTextDocument &document, class QPagedPaintDevice &paper) const;
    // Its title: the set-up's name, else its file's, else "Nozzle plan".
    QString PrintedTitle() const;

    // The car's set-up as the planner and the main window show it (none
    // before the main window has results), and a set-up shown in the
    // planner: its engine figures go to the main window (EngineFromSetup),
    // which calculates and sends its results back.
    std::optional<Setup> CurrentSetup() const;
    void ShowSetup(const Setup &setup);
    SetupFileCommands *Setups() const { return m_setups; }

signals:
    void EngineFromSetup(double rpm, double boostPsi, double liters);

public:

    NumberField *FlowNeeded() const { return m_flowNeeded; }
    NumberField *Boost() const { return m_boost; }
    NumberField *PumpPressure() const { return m_pump; }
    NumberField *LineLoss() const { return m_lineLoss; }
    NumberField *Afr() const;
    NumberField *TankSize() const;
    QComboBox *FlowUnitChoice() const { return m_flowUnit; }
    QComboBox *PressureUnitChoice() const { return m_pressureUnit; }
    QComboBox *TemperatureUnitChoice() const { return m_temperatureUnit; }
    NozzleListEditor *Nozzles() const;
    PlanSection *Plan() const { return m_plan; }
    EvaporationSection *EvaporationCheck() const { return m_evaporation; }
    PullSection *Pull() const { return m_pull; }
    QTabWidget *Tabs() const { return m_tabs; }
    QLabel *MainWindowNote() const { return m_note; }
    QLabel *Warnings() const { return m_warnings; }
    QPushButton *CopyButton() const { return m_copy; }
    QPushButton *PrintButton() const { return m_print; }
    QPushButton *ExportPdfButton() const { return m_exportPdf; }
    QStatusBar *StatusArea() const { return m_status; }

protected:
    // Status tips (a box's problem, a hovered control's tip) go to the
    // status area.
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *BuildSharedInputs();
    QWidget *BuildButtons();
    void ShowSettings(const PlannerSettings &settings);
    PlannerSettings Gathered() const;
    void PlaceWindow(const QWidget *mainWindow);
    void ChangeUnits();
    void Recompute();
    void Remember();
    void ForgetUntitled();
    // Writes what changed since the last time, and says whether the settings
    // can be saved.
    void Store(PlannerSettings settings, const UntitledWork &work);
    bool ShowsNew() const;
    DisplayUnits Units() const;
    QString Title() const;
    // The engine, the shared inputs and the warnings, as lines; paper gets
    // no word of the screen.
    QStringList SharedLines(PlannerPage::TextFor use) const;
    void Print();
    void ExportPdf();
    void PrintTo(class QPrinter &printer) const;
    void Notify(QLabel *label, const QString &text);

    std::unique_ptr<QSettings> m_store;
    std::unique_ptr<PlannerDialogs> m_dialogs;
    PlannerSettings m_settings; // the untitled work's, as last read or written
    UntitledWork m_work;
    DisplayUnits m_units;
    std::optional<MainWindowResults> m_mainWindow;
    bool m_followed = false;
    bool m_resultsCurrent = false; // the main window shows the results followed
    bool m_filling = false;
    bool m_saveProblemShown = false;
    bool m_shown = false; // since when its size and place are the user's

    QLabel *m_note;
    QLabel *m_settingsNote;
    QLabel *m_setupNote;
    QLabel *m_printNote;
    QLabel *m_warnings;
    NumberField *m_flowNeeded;
    NumberField *m_boost;
    NumberField *m_pump;
    NumberField *m_lineLoss;
    QComboBox *m_flowUnit;
    QComboBox *m_pressureUnit;
    QComboBox *m_temperatureUnit;
    QTabWidget *m_tabs;
    PlanSection *m_plan;
    EvaporationSection *m_evaporation;
    PullSection *m_pull;
    std::vector<PlannerPage *> m_pages;
    QPushButton *m_copy;
    QPushButton *m_print;
    QPushButton *m_exportPdf;
    QStatusBar *m_status;
    SetupFileCommands *m_setups;
};
