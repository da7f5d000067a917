#pragma once

#include "planner_page.h"
#include "pull/pull_check.h"
#include "pull/pull_figures.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class PlannerDialogs;
class PullControllerPanel;
class PullTablePanel;
class QComboBox;
class QLabel;

// The Pull tab: whether the installed nozzles, switched or ramped by boost,
// deliver what the engine needs all along a pull. The pull's table and the
// kit on the left; the answer in a sentence or two and a grid; need and
// delivered plotted against RPM, or against time for a log that has it.
//
// Typing stays quick with a long log: each row's need is measured again
// only when the engine, the pump or the rows change, not when only the
// controller or the nozzles do; the plot is thinned and its order kept.
class PullSection : public PlannerPage {
    Q_OBJECT
public:
    explicit PullSection(PlannerDialogs &dialogs, QWidget *parent = nullptr);
    ~PullSection() override;

    void Fill(const PlannerSettings &settings) override;
    void Gather(PlannerSettings &settings) const override;
    void SetUnits(const DisplayUnits &units) override;
    void Update(SharedFigures &figures) override;
    QStringList TextLines(TextFor use) const override;

    PullTablePanel *Table() const { return m_table; }
    PullControllerPanel *Kit() const { return m_kit; }
    QComboBox *PlotAgainst() const { return m_against; }

    // Sets the progressive points the check suggests, as Suggest does.
    void Suggest();

private:
    // What a suggestion was worked out from; the note goes when it changes.
    struct SuggestionBasis {
        std::optional<PullInputs> Inputs;
        std::uint64_t Revision = 0;
        std::vector<double> InstalledGph;
        QString NoCheckReason;
        PressureUnit Pressure = PressureUnit::Psi;

        bool operator==(const SuggestionBasis &other) const;
    };

    void Check(SharedFigures &figures);
    SuggestionBasis Basis() const;
    void ShowNoCheck(const QString &reason);
    // `switched`: a switch or two stages, whose flow changes in steps.
    void ShowCheck(const PullCheck &check, bool switched);
    QString InstalledText() const;
    // The rows' figures, measured again only when their inputs changed.
    const PullFigures *Measure(const PullInputs &inputs);

    DisplayUnits m_units;
    PullTablePanel *m_table;
    PullControllerPanel *m_kit;
    QLabel *m_sentences;
    QWidget *m_figures;
    QLabel *m_rowsThatMatter;
    QLabel *m_worst;
    QLabel *m_best;
    QLabel *m_below90;
    QLabel *m_aboveFuelBand;
    QWidget *m_againstRow;
    QComboBox *m_against;

    std::optional<PullInputs> m_measuredFor;
    std::uint64_t m_measuredRevision = 0;
    std::optional<PullFigures> m_measured;
    std::string m_measureError;
    // What Suggest works from: the figures and nozzles of the last Update,
    // or why there are none.
    bool m_canSuggest = false;
    std::vector<double> m_installedGph;
    QString m_noCheckReason;
    std::optional<SuggestionBasis> m_suggestedFor;
    std::shared_ptr<const PullCheck> m_check;
    std::vector<std::size_t> m_order;
    std::uint64_t m_orderRevision = 0;
    std::optional<PlotAxis> m_orderAxis;
};
