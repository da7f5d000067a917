#pragma once

#include "evaporation/evaporation_check.h"
#include "ui/planner/shared/planner_page.h"

#include <array>
#include <optional>

class NumberField;
class QLabel;

// The conditions the evaporation check needs besides the flow, the air flow
// and the boost, in the arithmetic's units.
struct EvaporationConditions {
    double ChargeInC = 60;
    double AmbientC = 25;
    double HumidityPercent = 50;
    double MethanolPercent = 50;
};

// The Evaporation tab: its conditions; whether the charge can evaporate the
// flow needed and the flows the picks really deliver, in sentences and a
// grid, with a warning for every tab when a pick goes over the
// full-evaporation limit; and the share evaporated against the flow.
class EvaporationSection : public PlannerPage {
    Q_OBJECT
public:
    explicit EvaporationSection(QWidget *parent = nullptr);

    void Fill(const PlannerSettings &settings) override;
    void Gather(PlannerSettings &settings) const override;
    void SetUnits(const DisplayUnits &units) override;
    void Update(SharedFigures &figures) override;
    QStringList TextLines(TextFor use) const override;

    // None while a box is marked.
    std::optional<EvaporationConditions> Conditions() const;

    NumberField *ChargeIn() const { return m_chargeIn; }
    NumberField *Ambient() const { return m_ambient; }
    NumberField *Humidity() const { return m_humidity; }
    NumberField *Methanol() const { return m_methanol; }

private:
    struct FlowRow {
        QLabel *name;
        QLabel *flow;
        QLabel *chargeOut;
        QLabel *evaporated;
        QLabel *waterEvaporated;
    };

    void ShowNoCheck(const QString &reason);
    void ShowRow(FlowRow &row, const QString &name, std::optional<double> flowGph, const EvaporationInputs &inputs);

    DisplayUnits m_units;
    NumberField *m_chargeIn;
    NumberField *m_ambient;
    NumberField *m_humidity;
    NumberField *m_methanol;
    QLabel *m_sentences;
    QWidget *m_figures;
    QLabel *m_limit;
    std::array<FlowRow, 3> m_rows;
};
