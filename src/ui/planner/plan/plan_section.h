#pragma once

#include "ui/planner/plan/plan_text.h"
#include "ui/planner/shared/planner_page.h"

#include <array>
#include <optional>

class NozzleListEditor;
class NumberField;
class QGridLayout;
class QLabel;

// The Plan tab: the air/fuel ratio, the tank and the nozzle sizes to choose
// from; the rating needed, the picks on either side of the flow needed as a
// grid (nozzles, flow, share of the need, the pump pressure that would give
// exactly the need), the fuel share and the tank; and flow against boost.
class PlanSection : public PlannerPage {
    Q_OBJECT
public:
    explicit PlanSection(QWidget *parent = nullptr);

    void Fill(const PlannerSettings &settings) override;
    void Gather(PlannerSettings &settings) const override;
    void SetUnits(const DisplayUnits &units) override;
    void Update(SharedFigures &figures) override;
    void Settle(const SharedFigures &figures) override;
    QStringList TextLines(TextFor use) const override;

    NumberField *Afr() const { return m_afr; }
    NumberField *TankSize() const { return m_tank; }
    NozzleListEditor *Nozzles() const { return m_nozzles; }

private:
    struct PickRow {
        QString name;
        QLabel *nozzles;
        QLabel *flow;
        QLabel *percent;
        QLabel *pump;
    };

    void ShowNoPlan(const QString &reason);
    std::optional<double> TankGallons() const;
    QString NozzleText(const std::vector<double> &ratingsGph, const DisplayUnits &units) const;

    DisplayUnits m_units;
    NumberField *m_afr;
    NumberField *m_tank;
    NozzleListEditor *m_nozzles;
    QLabel *m_message;
    QLabel *m_pickToBuy;
    std::optional<PickToBuy> m_buy;
    QWidget *m_figures;
    QLabel *m_differential;
    QLabel *m_ratingNeeded;
    QWidget *m_picks;
    QLabel *m_emptyList;
    std::array<PickRow, 4> m_pickRows;
    QLabel *m_fuelShare;
    QLabel *m_tankMinutes;
};
