#pragma once

#include "display_units.h"
#include "plan/nozzle_plan.h"

#include <QGroupBox>

class LinePlot;
class QFormLayout;
class QLabel;

// The plan part of the planner window: the physics, the figures and picks
// in plain lines, and the plot of flow against boost.
class PlanSection : public QGroupBox {
    Q_OBJECT
public:
    explicit PlanSection(QWidget *parent = nullptr);

    void ShowPlan(const NozzlePlan &plan, const NozzlePlanInputs &inputs, const DisplayUnits &units);
    // Says why there is no plan, in place of one.
    void ShowNoPlan(const QString &reason);
    void SetUnits(const DisplayUnits &units);

    // What the section shows, as plain text.
    QString Text() const;

    LinePlot *Plot() const { return m_plot; }

private:

    QLabel *m_physics;
    QLabel *m_message;
    QWidget *m_figures;
    QFormLayout *m_rows;
    QLabel *m_assumptions;
    LinePlot *m_plot;
    QLabel *m_differential;
    QLabel *m_ratingNeeded;
    QLabel *m_oneAtOrAbove;
    QLabel *m_oneBelow;
    QLabel *m_twoAtOrAbove;
    QLabel *m_twoBelow;
    QLabel *m_fuelShare;
    QLabel *m_tank;
};
