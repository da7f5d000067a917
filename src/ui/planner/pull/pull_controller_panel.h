#pragma once

#include "ui/planner/shared/display_units.h"
#include "pull/progressive_suggestion.h"
#include "pull/pull_controller.h"
#include "setup/pull_settings.h"

#include <QWidget>

#include <optional>
#include <vector>

class NumberField;
class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class RatingsField;

// The kit under check: the controller (a boost switch, a two-stage kit or a
// progressive valve) with its set points in the planner's pressure unit, the
// installed nozzles and the second stage's group. The installed nozzles
// follow the plan's one-nozzle pick until the user types others (an emptied
// box follows the pick again).
class PullControllerPanel : public QWidget {
    Q_OBJECT
public:
    explicit PullControllerPanel(QWidget *parent = nullptr);

    void Fill(const PullSettings &settings);
    void Gather(PullSettings &settings) const;
    void SetUnits(const DisplayUnits &units);
    // The plan's one-nozzle pick at or above the need, for the installed
    // nozzles to follow; empty when there is none.
    void FollowPick(const std::vector<double> &ratingsGph);

    // The controller as its boxes set it, or none while one is marked.
    std::optional<PullController> Controller() const;
    // The nozzles, or why there are none.
    std::optional<PullNozzles> Nozzles(QString &problem) const;
    // Fills the progressive points in, or says why there are none.
    void ShowSuggestion(const ProgressiveSuggestion &suggestion);
    // Says why Suggest has nothing to work from.
    void ShowNoSuggestion(const QString &reason);

    QComboBox *Kind() const { return m_kind; }
    NumberField *SwitchOn() const { return m_switchOn; }
    NumberField *Stage1() const { return m_stage1; }
    NumberField *Stage2() const { return m_stage2; }
    NumberField *Start() const { return m_start; }
    NumberField *Full() const { return m_full; }
    RatingsField *Installed() const { return m_installed; }
    RatingsField *Stage2Nozzles() const { return m_stage2Nozzles; }
    QPushButton *SuggestButton() const { return m_suggest; }
    QLabel *SuggestionNote() const { return m_note; }
    // The controller and its points as a line: "a boost switch at 5 psi".
    QString Description() const;

signals:
    void Edited();
    void SuggestRequested();

private:
    ControllerKind Chosen() const;
    void ShowKind();

    DisplayUnits m_units;
    std::vector<double> m_pick;
    bool m_followsPick = true;
    QFormLayout *m_form;
    QComboBox *m_kind;
    NumberField *m_switchOn;
    NumberField *m_stage1;
    NumberField *m_stage2;
    NumberField *m_start;
    NumberField *m_full;
    RatingsField *m_installed;
    RatingsField *m_stage2Nozzles;
    QPushButton *m_suggest;
    QLabel *m_note;
};
