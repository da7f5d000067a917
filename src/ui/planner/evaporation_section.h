#pragma once

#include "display_units.h"
#include "evaporation/evaporation_check.h"

#include <QGroupBox>

#include <optional>

class LinePlot;
class NumberField;
class QFormLayout;
class QLabel;

// The conditions the evaporation check needs besides the flow, the air flow
// and the boost, in the arithmetic's units; none while a box is marked.
struct EvaporationConditions {
    double ChargeInC = 60;
    double AmbientC = 25;
    double HumidityPercent = 50;
    double MethanolPercent = 50;
};

// The evaporation part of the planner window: its conditions, the model in
// a few lines, what it means in plain sentences with the figures beside, and
// the plot of the share evaporated against the flow.
class EvaporationSection : public QGroupBox {
    Q_OBJECT
public:
    explicit EvaporationSection(QWidget *parent = nullptr);

    void SetConditions(const EvaporationConditions &conditions, TemperatureUnit unit);
    std::optional<EvaporationConditions> Conditions() const;

    // Converts the temperatures shown to the new unit.
    void SetUnits(const DisplayUnits &units);

    // Checks the flow with the conditions shown; a missing figure is named.
    void Show(std::optional<double> flowGph, std::optional<double> cfm, std::optional<double> boostPsi);

    QString Text() const;

    NumberField *ChargeIn() const { return m_chargeIn; }
    NumberField *Ambient() const { return m_ambient; }
    NumberField *Humidity() const { return m_humidity; }
    NumberField *Methanol() const { return m_methanol; }
    LinePlot *Plot() const { return m_plot; }

signals:
    void Edited();

private:
    void ShowNoCheck(const QString &reason);

    DisplayUnits m_units;
    NumberField *m_chargeIn;
    NumberField *m_ambient;
    NumberField *m_humidity;
    NumberField *m_methanol;
    QLabel *m_model;
    QLabel *m_sentences;
    QWidget *m_figures;
    QFormLayout *m_rows;
    LinePlot *m_plot;
    QLabel *m_chargeOut;
    QLabel *m_evaporated;
    QLabel *m_waterEvaporated;
    QLabel *m_saturated;
    QLabel *m_limit;
};
