#pragma once

#include "ui/planner/shared/planner_page.h"
#include "pull/pull_check.h"
#include "pull/pull_figures.h"
#include "pull/pull_warnings.h"
#include "pull/session_pulls.h"
#include "ui/planner/pull/background_check.h"
#include "ui/planner/pull/pull_text.h"
#include "ui/planner/shared/line_plot.h"
#include "setup/setup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class PlannerDialogs;
class PullControllerPanel;
class PullStrip;
class PullTablePanel;
class QComboBox;
class QLabel;
class QPushButton;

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
    PaperGrid RowsOnPaper() const override;

    PullTablePanel *Table() const { return m_table; }
    PullControllerPanel *Kit() const { return m_kit; }
    QComboBox *PlotAgainst() const { return m_against; }
    QComboBox *PullChoice() const { return m_pullChoice; }
    PullStrip *Strip() const { return m_strip; }
    // Whether a long pull's check is still under way off the window's thread.
    bool IsChecking() const { return m_background->IsChecking(); }

    // The pull of a drive the answer, the plot, Copy and the printout speak
    // of: 0 for the whole log, else its number from 1 among the pulls found.
    // The worst is chosen when a log opens; a set-up keeps the choice.
    std::size_t ChosenPull() const { return m_chosen; }
    void ChoosePull(std::size_t pull);

    // Sets the progressive points the check suggests, as Suggest does.
    void Suggest();

    // The pull kept for comparison, frozen with the kit it was checked with
    // (Keep as before), none until then or after Clear before. The summary
    // gets a Before column, the plot the before pull dotted, the text its
    // lines; later edits change the current check only.
    const std::optional<SetupBefore> &Before() const { return m_before; }
    void SetBefore(std::optional<SetupBefore> before);
    QPushButton *KeepBeforeButton() const { return m_keepBefore; }
    QPushButton *ClearBeforeButton() const { return m_clearBefore; }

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
    // A long pull is checked off the window's thread; the answer shown stays
    // until the new one comes, unless the rows changed.
    void CheckInBackground(const PullInputs &inputs, const PullNozzles &nozzles,
                           const std::optional<PullController> &controller);
    void ShowBackgroundCheck(BackgroundCheckOutput output, const PullNozzles &nozzles,
                             const PullController &controller);
    // The pulls of the rows as they are, found again when they change.
    void FindPullsInRows();
    // Their summaries and the worst, from the check just made.
    void SumUpPulls(std::vector<PullSummary> summaries);
    void ShowPullChoice();
    QString PullLabel(std::size_t pull) const;
    // The rows the answer speaks of, with their summary.
    PullPart ShownPart() const;
    // The chosen pull's rows selected in the table, the first in sight.
    void ShowPullInTable();
    SuggestionBasis Basis() const;
    void ShowNoCheck(const QString &reason);
    // Where the log read does not fit the engine sized: under the answer.
    void ShowWarnings(std::optional<double> sizedBoostPsi);
    // `switched`: a switch or two stages, whose flow changes in steps.
    void ShowCheck(const PullCheck &check, bool switched);
    void KeepAsBefore();
    // Checks the pull kept for comparison with its own kit, and its plot.
    void CheckBefore();
    void ShowBefore();
    void AddBeforeToPlot(PlotData &plot, PlotAxis axis) const;
    QString InstalledText() const;
    // The rows' figures, measured again only when their inputs changed.
    const PullFigures *Measure(const PullInputs &inputs);

    DisplayUnits m_units;
    PullTablePanel *m_table;
    PullControllerPanel *m_kit;
    QLabel *m_sentences;
    QLabel *m_warnings; // where a log does not fit the engine
    QWidget *m_figures;
    QLabel *m_rowsThatMatter;
    QLabel *m_worst;
    QLabel *m_best;
    QLabel *m_below90;
    QLabel *m_aboveFuelBand;
    QLabel *m_nowHeading;
    QLabel *m_beforeHeading;
    std::vector<QLabel *> m_beforeCells; // rows that matter, worst, best, below 90 %, above the band
    QPushButton *m_keepBefore;
    QPushButton *m_clearBefore;
    QWidget *m_againstRow;
    QComboBox *m_against;
    QWidget *m_pullsRow;
    QComboBox *m_pullChoice;
    PullStrip *m_strip;

    FoundPulls m_found;
    std::optional<std::uint64_t> m_foundRevision;
    std::vector<PullSummary> m_pullSummaries; // beside m_found.Pulls, from the last check
    std::optional<std::size_t> m_worstPull;
    std::size_t m_chosen = 0;
    bool m_chooseWorst = false; // a log was opened: the worst pull is shown first
    bool m_showChosen = false;  // a set-up chose a pull: the table shows it once found

    BackgroundCheck *m_background;
    std::optional<PullInputs> m_measuredFor;
    std::uint64_t m_measuredRevision = 0;
    std::shared_ptr<const PullFigures> m_measured;
    // The warnings' counts over the rows of a revision.
    std::optional<std::uint64_t> m_warnedRevision;
    WarningTally m_warningTally;
    std::string m_measureError;
    // What Suggest works from: the figures and nozzles of the last Update,
    // or why there are none.
    bool m_canSuggest = false;
    std::optional<PullInputs> m_checkInputs;
    std::vector<double> m_installedGph;
    QString m_noCheckReason;
    std::optional<SuggestionBasis> m_suggestedFor;
    std::shared_ptr<const PullCheck> m_check;
    std::shared_ptr<const std::vector<std::size_t>> m_order;
    std::uint64_t m_orderRevision = 0;
    std::optional<PlotAxis> m_orderAxis;
    // The kit of the current check, for Keep as before.
    std::optional<SetupBefore> m_checkedWith;
    std::optional<SetupBefore> m_before;
    std::optional<PullCheck> m_beforeCheck;
    double m_beforeMattersFrom = 0;
    QString m_beforeProblem;
    std::optional<PlotData> m_beforePlot;     // in the flow unit of the moment
    std::optional<PlotData> m_beforeTimePlot; // the same against time, for rows with times
};
