#pragma once

#include "display_units.h"
#include "main_window_results.h"
#include "planner_settings.h"

#include <QWidget>

#include <memory>
#include <optional>

class EvaporationSection;
class NozzleListEditor;
class NumberField;
class PlanSection;
class QComboBox;
class QLabel;
class QPushButton;
class QSettings;

// The Nozzle Planner: from the flow the engine needs to the nozzles to buy
// for the user's pump and boost, and whether the charge can evaporate that
// flow. Everything updates as the user types. It follows the main window's
// results and remembers its own inputs in the settings it is given. Opened
// from a main window, it closes with it, so that leaving the main window
// still ends the program.
class NozzlePlannerWindow : public QWidget {
    Q_OBJECT
public:
    explicit NozzlePlannerWindow(std::unique_ptr<QSettings> settings, QWidget *parent = nullptr);
    ~NozzlePlannerWindow() override;

    // Takes the main window's new results, or, when they were emptied, marks
    // the figures shown as no longer the main window's.
    void FollowMainWindow(const std::optional<MainWindowResults> &results);

    // The whole plan and the evaporation check as plain text.
    QString Text() const;

    NumberField *FlowNeeded() const { return m_flowNeeded; }
    NumberField *Boost() const { return m_boost; }
    NumberField *PumpPressure() const { return m_pump; }
    NumberField *LineLoss() const { return m_lineLoss; }
    NumberField *Afr() const { return m_afr; }
    NumberField *TankSize() const { return m_tank; }
    QComboBox *FlowUnitChoice() const { return m_flowUnit; }
    QComboBox *PressureUnitChoice() const { return m_pressureUnit; }
    QComboBox *TemperatureUnitChoice() const { return m_temperatureUnit; }
    NozzleListEditor *Nozzles() const { return m_nozzles; }
    PlanSection *Plan() const { return m_plan; }
    EvaporationSection *EvaporationCheck() const { return m_evaporation; }
    QLabel *MainWindowNote() const { return m_note; }
    QPushButton *CopyButton() const { return m_copy; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *BuildInputs();
    QWidget *BuildUnits();
    void ShowSettings();
    void ChangeUnits();
    void Recompute();
    void Remember();
    DisplayUnits Units() const;
    std::optional<double> TankGallons() const;

    std::unique_ptr<QSettings> m_store;
    PlannerSettings m_settings;
    DisplayUnits m_units;
    std::optional<double> m_cfm;
    bool m_followed = false;
    bool m_filling = false;

    QLabel *m_note;
    NumberField *m_flowNeeded;
    NumberField *m_boost;
    NumberField *m_pump;
    NumberField *m_lineLoss;
    NumberField *m_afr;
    NumberField *m_tank;
    QComboBox *m_flowUnit;
    QComboBox *m_pressureUnit;
    QComboBox *m_temperatureUnit;
    NozzleListEditor *m_nozzles;
    PlanSection *m_plan;
    EvaporationSection *m_evaporation;
    QPushButton *m_copy;
    QPushButton *m_close;
};
