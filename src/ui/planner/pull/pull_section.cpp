/*
 * Runs the pull check page, which sets the table's rows and the controller kit against the main
 * window's engine and fuel figures and shows how well the delivered flow covers the need, as
 * sentences, a summary grid, a plot and marks in the table. Update is the way in: Check goes
 * through its preconditions, and the first one that fails ends in ShowNoCheck with its reason;
 * otherwise it measures the rows, checks them against the kit and shows the result, while pulls of
 * BackgroundRows or more go to BackgroundCheck and come back through ShowBackgroundCheck.
 * Measurements, plot order, found pulls and warning tallies are cached against the table model's
 * Revision, so unchanged rows are not gone over again. A log with several pulls is split into
 * pulls that the Show box chooses between, item 0 being the whole log. A check can be kept as
 * Before, checked again with its own kit, and summed up and drawn beside the current one.
 */
#include "ui/planner/pull/pull_section.h"

#include "ui/planner/pull/pull_strip.h"

#include "ui/planner/shared/calm_combo_box.h"
#include "ui/planner/shared/line_plot.h"
#include "ui/planner/shared/number_field.h"
#include "ui/planner/plan/plan_text.h"
#include "datalog_text/pull_warning_text.h"
#include "pull/progressive_suggestion.h"
#include "pull/pull_warnings.h"
#include "ui/planner/pull/pull_controller_panel.h"
#include "ui/planner/pull/pull_plot.h"
#include "ui/planner/pull/pull_rows_model.h"
#include "ui/planner/pull/pull_table_panel.h"
#include "ui/planner/pull/pull_text.h"
#include "ui/planner/pull/printed_rows.h"
#include "ui/planner/shared/ratings_field.h"
#include "ui/planner/shared/text_label.h"

#include <QGridLayout>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

// Copied text lists the rows of a pull up to this many.
constexpr std::size_t CopiedRows = 100;
// A pull this long is checked off the window's thread: a keystroke would
// otherwise wait for every row to be measured and checked.
constexpr std::size_t BackgroundRows = 20000;

// Makes an answer label through TextLabel and names it; it has no parent until a layout takes it.
QLabel *Answer(const char *name)
{
    QLabel *label = TextLabel(nullptr);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Exact comparison of the seven figures; a NaN in any of them makes two inputs differ even from
// themselves, so Measure then measures again on every call.
bool SameInputs(const PullInputs &a, const PullInputs &b)
{
    return a.MaxRpm == b.MaxRpm && a.MaxBoostPsi == b.MaxBoostPsi && a.EngineLitres == b.EngineLitres
        && a.FlowNeededGph == b.FlowNeededGph && a.PumpPsi == b.PumpPsi && a.LineLossPsi == b.LineLossPsi
        && a.Afr == b.Afr;
}

} // namespace

// Builds the page with nothing checked: the Before column and headings, the axis row, the pull
// choice, the warnings and the strip all start hidden, and later calls show them once they have
// something to show.
PullSection::PullSection(PlannerDialogs &dialogs, QWidget *parent)
    : PlannerPage(QStringLiteral("pull"), QStringLiteral("Pull chec&k"), parent)
    , m_table(new PullTablePanel(dialogs))
    , m_kit(new PullControllerPanel)
    , m_sentences(Answer("pullSentences"))
    , m_warnings(Answer("pullWarnings"))
    , m_figures(new QWidget)
    , m_rowsThatMatter(Answer("rowsThatMatter"))
    , m_worst(Answer("worstCoverage"))
    , m_best(Answer("bestCoverage"))
    , m_below90(Answer("below90"))
    , m_aboveFuelBand(Answer("aboveFuelBand"))
    , m_nowHeading(new QLabel(QStringLiteral("Now")))
    , m_beforeHeading(new QLabel(QStringLiteral("Before")))
    , m_beforeCells{Answer("beforeRowsThatMatter"), Answer("beforeWorst"), Answer("beforeBest"),
                    Answer("beforeBelow90"), Answer("beforeAboveFuelBand")}
    , m_keepBefore(new QPushButton(QStringLiteral("Keep as before")))
    , m_clearBefore(new QPushButton(QStringLiteral("Clear before")))
    , m_againstRow(new QWidget)
    , m_against(new CalmComboBox)
    , m_pullsRow(new QWidget)
    , m_pullChoice(new CalmComboBox)
    , m_strip(new PullStrip)
    , m_background(new BackgroundCheck(this))
{
    // The table takes the spare height of the inputs column (stretch 1), and the controller panel
    // keeps its own size.
    InputsColumn()->addWidget(m_table, 1);
    InputsColumn()->addWidget(m_kit);

    QFont bold = m_sentences->font();
    bold.setBold(true);
    m_sentences->setFont(bold);
    // The summary, with a Before column beside it while a pull is kept for
    // comparison.
    auto *grid = new QGridLayout(m_figures);
    grid->setContentsMargins(0, 0, 0, 0);
    QFont heading = m_nowHeading->font();
    heading.setBold(true);
    for (QLabel *label : {m_nowHeading, m_beforeHeading}) {
        label->setFont(heading);
        label->hide();
    }
    grid->addWidget(m_nowHeading, 0, 1);
    grid->addWidget(m_beforeHeading, 0, 2);
    // Grid row 0 holds the headings, rows 1 to 5 the five figures (name in column 0, now in 1,
    // before in 2), and row 6 the buttons; the loop bound 5 must match this array and
    // m_beforeCells.
    const std::pair<QString, QLabel *> rows[] = {{RowsThatMatterName, m_rowsThatMatter},
                                                 {WorstName, m_worst},
                                                 {BestName, m_best},
                                                 {Below90Name, m_below90},
                                                 {AboveFuelBandName, m_aboveFuelBand}};
    for (int row = 0; row < 5; ++row) {
        auto *name = new QLabel(rows[row].first + QLatin1Char(':'));
        grid->addWidget(name, row + 1, 0, Qt::AlignTop);
        grid->addWidget(rows[row].second, row + 1, 1);
        grid->addWidget(m_beforeCells[static_cast<std::size_t>(row)], row + 1, 2);
        m_beforeCells[static_cast<std::size_t>(row)]->hide();
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    auto *compare = new QHBoxLayout;
    m_keepBefore->setObjectName(QStringLiteral("keepBefore"));
    m_clearBefore->setObjectName(QStringLiteral("clearBefore"));
    m_keepBefore->setToolTip(QStringLiteral("Keep this pull and its results, with the kit they were checked with, "
                                            "to compare the next change against"));
    m_clearBefore->setToolTip(QStringLiteral("Stop comparing with the pull kept before"));
    for (QPushButton *button : {m_keepBefore, m_clearBefore}) {
        button->setAutoDefault(false);
        compare->addWidget(button);
    }
    compare->addStretch();
    // Nothing is kept at first, so there is nothing to clear; SetBefore turns this on and off from
    // then on.
    m_clearBefore->setEnabled(false);
    grid->addLayout(compare, 6, 0, 1, 3);
    m_against->setObjectName(QStringLiteral("plotAgainst"));
    m_against->setAccessibleName(QStringLiteral("Plot against"));
    // The item data is the PlotAxis value, which Fill finds with findData and Gather reads back.
    m_against->addItem(QStringLiteral("RPM"), static_cast<int>(PlotAxis::Rpm));
    m_against->addItem(QStringLiteral("Time"), static_cast<int>(PlotAxis::Time));
    auto *against = new QHBoxLayout(m_againstRow);
    against->setContentsMargins(0, 0, 0, 0);
    auto *againstLabel = new QLabel(QStringLiteral("Plot against:"));
    againstLabel->setBuddy(m_against);
    against->addWidget(againstLabel);
    against->addWidget(m_against);
    against->addStretch();
    // Check shows it only when the rows carry times, because an axis of time needs them.
    m_againstRow->hide();
    m_warnings->hide();
    // The pulls of a drive, for the answer to speak of one.
    m_pullChoice->setObjectName(QStringLiteral("pullChoice"));
    m_pullChoice->setAccessibleName(QStringLiteral("Pull shown"));
    m_pullChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *pulls = new QHBoxLayout(m_pullsRow);
    pulls->setContentsMargins(0, 0, 0, 0);
    auto *pullsLabel = new QLabel(QStringLiteral("Sh&ow:"));
    pullsLabel->setBuddy(m_pullChoice);
    pulls->addWidget(pullsLabel);
    pulls->addWidget(m_pullChoice, 1);
    m_pullsRow->hide();
    m_strip->setObjectName(QStringLiteral("pullStrip"));
    m_strip->hide();
    PlotColumn()->addWidget(m_strip);
    AnswersColumn()->addWidget(m_pullsRow);
    AnswersColumn()->addWidget(m_sentences);
    AnswersColumn()->addWidget(m_warnings);
    AnswersColumn()->addWidget(m_figures);
    AnswersColumn()->addWidget(m_againstRow);
    Plot()->setAccessibleName(QStringLiteral("Need and delivered along the pull"));
    AddExplanation();

    // Edits of the table, the kit and the axis are all passed on as the page's Edited signal and
    // are not checked here.
    connect(m_table, &PullTablePanel::RowsChanged, this, &PlannerPage::Edited);
    connect(m_kit, &PullControllerPanel::Edited, this, &PlannerPage::Edited);
    connect(m_kit, &PullControllerPanel::SuggestRequested, this, &PullSection::Suggest);
    connect(m_against, &QComboBox::currentIndexChanged, this, &PlannerPage::Edited);
    // Item 0 is the whole log and item n is the nth found pull, so m_chosen is 1-based for pulls;
    // an index of -1 (no item) counts as the whole log.
    connect(m_pullChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_chosen = static_cast<std::size_t>(std::max(index, 0));
        ShowPullInTable();
        emit Edited();
    });
    // After a log is opened, its worst pull is chosen once the first check's pull summaries arrive
    // in SumUpPulls.
    connect(m_table, &PullTablePanel::LogOpened, this, [this] { m_chooseWorst = true; });
    connect(m_keepBefore, &QPushButton::clicked, this, &PullSection::KeepAsBefore);
    connect(m_clearBefore, &QPushButton::clicked, this, [this] {
        SetBefore(std::nullopt);
        emit Edited();
    });
    // Passes the starting units on and sets the explanation, then opens the page with an empty
    // check.
    SetUnits(m_units);
    ShowNoCheck({});
}

PullSection::~PullSection() = default;

// The axis box is set under a signal blocker, so filling it does not report an edit.
void PullSection::Fill(const PlannerSettings &settings)
{
    m_kit->Fill(settings.Pull);
    m_table->Fill(settings.Pull);
    const QSignalBlocker quiet(m_against);
    m_against->setCurrentIndex(m_against->findData(static_cast<int>(settings.Pull.Against)));
}

// The reverse of Fill: writes the panels and the axis choice back into the settings.
void PullSection::Gather(PlannerSettings &settings) const
{
    m_kit->Gather(settings.Pull);
    m_table->Gather(settings.Pull);
    settings.Pull.Against = static_cast<PlotAxis>(m_against->currentData().toInt());
}

// The kept pull's texts and plots depend on the units, so CheckBefore rebuilds them; the current
// check is not redone here.
void PullSection::SetUnits(const DisplayUnits &units)
{
    m_units = units;
    m_table->SetUnits(units);
    m_kit->SetUnits(units);
    Explanation()->setText(PullModelLines(units).join(QLatin1Char('\n')));
    CheckBefore();
}

// Reuses the last result while the inputs match exactly and the model's Revision is unchanged. On
// failure m_measured is null and m_measureError holds the reason, and the inputs and revision are
// recorded either way, so a failed measurement is not tried again until one of them changes. A
// shared pointer holds the figures so that a background check can be handed them.
const PullFigures *PullSection::Measure(const PullInputs &inputs)
{
    const std::uint64_t revision = m_table->Model()->Revision();
    if (!m_measuredFor || !SameInputs(*m_measuredFor, inputs) || m_measuredRevision != revision) {
        PullFiguresResult result = MeasurePull(inputs, m_table->Model()->Rows());
        m_measured = result.Figures ? std::make_shared<const PullFigures>(std::move(*result.Figures)) : nullptr;
        m_measureError = std::move(result.Error);
        m_measuredFor = inputs;
        m_measuredRevision = revision;
    }
    return m_measured.get();
}

// Two bases without inputs count as the same, and one with inputs never equals one without;
// revision, installed ratings, no-check reason and pressure unit must also match.
bool PullSection::SuggestionBasis::operator==(const SuggestionBasis &other) const
{
    const bool sameInputs = Inputs && other.Inputs ? SameInputs(*Inputs, *other.Inputs) : !Inputs && !other.Inputs;
    return sameInputs && Revision == other.Revision && InstalledGph == other.InstalledGph
        && NoCheckReason == other.NoCheckReason && Pressure == other.Pressure;
}

// When no suggestion can be made, the inputs and installed ratings are left out, so the basis then
// changes only with the rows, the no-check reason or the pressure unit.
PullSection::SuggestionBasis PullSection::Basis() const
{
    return {m_canSuggest ? m_checkInputs : std::nullopt, m_table->Model()->Revision(),
            m_canSuggest ? m_installedGph : std::vector<double>{}, m_noCheckReason, m_units.Pressure};
}

// Check runs first because it sets m_canSuggest, m_checkInputs, m_installedGph and
// m_noCheckReason, and Basis reads all four.
void PullSection::Update(SharedFigures &figures)
{
    Check(figures);
    // A suggestion speaks of the pull, nozzles, pump and engine it was made
    // for; with any of them changed, it would vouch for points it never
    // weighed.
    if (m_suggestedFor && !(*m_suggestedFor == Basis())) {
        m_suggestedFor.reset();
        m_kit->ShowNoSuggestion({});
    }
}

// The steps before the first test run in every case, so the pick, the engine limits, the axis row,
// the warnings and the found pulls follow the figures even when no check can be made. The tests
// then go from what the main window must supply, through the table and the nozzles, to the
// controller, and the first thing missing is the one named.
void PullSection::Check(SharedFigures &figures)
{
    // A check still under way is of inputs that no longer hold.
    m_background->Cancel();
    // This is set again only after the rows have been measured, and Suggest refuses until then.
    m_canSuggest = false;
    // The plan's one-nozzle pick at or above the need, when there is one, is handed to the kit; an
    // empty list withdraws it.
    const bool pick = figures.Plan && figures.Plan->OneNozzle.AtOrAbove;
    m_kit->FollowPick(pick ? figures.Plan->OneNozzle.AtOrAbove->RatingsGph : std::vector<double>{});
    m_table->FollowEngine(figures.MaxRpm, figures.BoostPsi);
    m_againstRow->setVisible(!m_table->Model()->Times().empty());
    ShowWarnings(figures.BoostPsi);
    FindPullsInRows();

    if (!figures.MaxRpm || !figures.Litres)
        return ShowNoCheck(QStringLiteral("The pull check needs the engine's RPM and litres from the main window: "
                                          "press Calculate there."));
    if (!figures.FlowNeededGph || !figures.BoostPsi || !figures.PumpPsi || !figures.LineLossPsi || !figures.Afr)
        return ShowNoCheck(QStringLiteral("Fill in the marked boxes to see the check."));
    if (m_table->Model()->Rows().empty())
        return ShowNoCheck(QStringLiteral("The pull has no rows: type some, paste them or open a log."));
    QString problem;
    const std::optional<PullNozzles> nozzles = m_kit->Nozzles(problem);
    if (!nozzles)
        return ShowNoCheck(problem);

    const PullInputs inputs{*figures.MaxRpm,     *figures.BoostPsi,    *figures.Litres, *figures.FlowNeededGph,
                            *figures.PumpPsi,    *figures.LineLossPsi, *figures.Afr};
    // The test looks at the row count alone, so a long pull goes to the background even when its
    // measurement is already cached.
    if (m_table->Model()->Rows().size() >= BackgroundRows)
        return CheckInBackground(inputs, *nozzles, m_kit->Controller());
    const PullFigures *measured = Measure(inputs);
    if (!measured)
        return ShowNoCheck(Sentence(m_measureError));
    // A suggestion needs only the measured rows and the installed nozzles, so it is allowed before
    // the controller is looked at.
    m_canSuggest = true;
    m_checkInputs = inputs;
    m_installedGph = nozzles->InstalledGph;

    const std::optional<PullController> controller = m_kit->Controller();
    if (!controller)
        return ShowNoCheck(QStringLiteral("Fill in the controller's marked boxes to see the check."));
    PullCheckResult result = CheckPull(*measured, *nozzles, *controller);
    if (!result.Check)
        return ShowNoCheck(Sentence(result.Error));
    m_check = std::make_shared<const PullCheck>(std::move(*result.Check));
    // Remembered so that Keep as before can copy the setup of the check on screen; its rows and
    // times are filled only by KeepAsBefore.
    m_checkedWith = SetupBefore{inputs, *controller, nozzles->InstalledGph, nozzles->Stage2Gph, {}, {}};
    // The summaries of each found pull come from this check and the measured need; with no pulls
    // found the list is empty, and ShownPart falls back to the whole log.
    SumUpPulls(SummariesOfPulls(*m_check, m_measured->FlowNeededGph, m_found.Pulls));
    // True for any controller that is not progressive; the flag is passed on to the plot.
    ShowCheck(*m_check, !std::holds_alternative<ProgressiveController>(*controller));
}

// Makes the tests of Check that need no rows, in the same order, then hands BackgroundCheck a
// snapshot of the rows and times along with any cached measurement and plot order that still hold.
// The callback keeps the nozzles and a copy of the controller, so the result is shown with the kit
// it was checked with.
void PullSection::CheckInBackground(const PullInputs &inputs, const PullNozzles &nozzles,
                                    const std::optional<PullController> &controller)
{
    // What can be told without the rows is told at once.
    if (!RowMeasure::For(inputs))
        return ShowNoCheck(Sentence(NoFlowAtTopMessage));
    // As in Check, suggesting is allowed before the controller is looked at, here as soon as the
    // flow at the top can be measured.
    m_canSuggest = true;
    m_checkInputs = inputs;
    m_installedGph = nozzles.InstalledGph;
    if (!controller)
        return ShowNoCheck(QStringLiteral("Fill in the controller's marked boxes to see the check."));
    if (const std::optional<std::string> problem = ControllerProblem(*controller))
        return ShowNoCheck(Sentence(*problem));

    const PullRowsModel *model = m_table->Model();
    const std::uint64_t revision = model->Revision();
    // The answer shown speaks of other rows: it goes until the new one comes.
    if (!m_check || m_measuredRevision != revision)
        ShowNoCheck(QStringLiteral("Checking the %1 rows\u2026")
                        .arg(m_units.Locale.toString(static_cast<qulonglong>(model->Rows().size()))));
    // Without times the axis box is hidden and its value is ignored, and the rows are ordered by
    // RPM.
    const PlotAxis axis =
        m_againstRow->isVisibleTo(this) ? static_cast<PlotAxis>(m_against->currentData().toInt()) : PlotAxis::Rpm;
    // A cached measurement or plot order is passed on only when it belongs to exactly these
    // inputs, this axis and this revision; otherwise null goes in and the output brings new ones.
    const bool measured = m_measured && m_measuredFor && SameInputs(*m_measuredFor, inputs)
        && m_measuredRevision == revision;
    const bool ordered = m_order && m_orderAxis == axis && m_orderRevision == revision;
    BackgroundCheckInput input{{revision, model->SharedRows(), model->SharedTimes()},
                               inputs,
                               nozzles,
                               *controller,
                               measured ? m_measured : nullptr,
                               axis,
                               ordered ? m_order : nullptr,
                               m_found};
    m_background->Run(std::move(input), [this, nozzles, controller = *controller](BackgroundCheckOutput output) {
        ShowBackgroundCheck(std::move(output), nozzles, controller);
    });
}

// Takes the thread's measurement and plot order as the caches that Measure and ShowCheck reuse,
// stamped with the revision the thread read, so the same rows and inputs are not worked over
// again. It then shows the check just as Check does.
void PullSection::ShowBackgroundCheck(BackgroundCheckOutput output, const PullNozzles &nozzles,
                                      const PullController &controller)
{
    m_measured = output.Measured;
    m_measuredFor = output.Inputs;
    m_measuredRevision = output.Revision;
    m_measureError.clear();
    m_order = output.Order;
    m_orderAxis = output.Axis;
    m_orderRevision = output.Revision;
    m_check = output.Check;
    m_checkedWith = SetupBefore{output.Inputs, controller, nozzles.InstalledGph, nozzles.Stage2Gph, {}, {}};
    SumUpPulls(std::move(output.PullSummaries));
    ShowCheck(*m_check, !std::holds_alternative<ProgressiveController>(controller));
}

// Warnings apply only to rows opened from a file. The tally walks every row and is redone only
// when the revision changes; the boost the setup was sized for only picks the texts, so a change
// of boost alone costs no walk, and without that boost nothing is shown.
void PullSection::ShowWarnings(std::optional<double> sizedBoostPsi)
{
    QStringList lines;
    const std::uint64_t revision = m_table->Model()->Revision();
    if (m_table->FromFile() && (!m_warnedRevision || *m_warnedRevision != revision)) {
        m_warningTally = WarningTally();
        for (const PullRow &row : m_table->Model()->Rows())
            m_warningTally.Add(row);
        m_warnedRevision = revision;
    }
    if (m_table->FromFile() && sizedBoostPsi)
        for (const PullWarningText &warning : PullWarningTexts(m_warningTally.Result(*sizedBoostPsi), m_units.Locale))
            lines << QStringLiteral("Warning: ") + warning.Text;
    m_warnings->setText(lines.join(QLatin1Char('\n')));
    m_warnings->setVisible(!lines.isEmpty());
}

// Splits the rows into pulls once per revision. The old summaries and worst pull belong to the old
// split, so they are dropped until the next check sums up again. Because m_chosen is 1-based, a
// value equal to the number of pulls is still the last pull; beyond that the choice goes back to
// the whole log. A choice made through ChoosePull is scrolled to here, once the pulls are found
// again.
void PullSection::FindPullsInRows()
{
    const std::uint64_t revision = m_table->Model()->Revision();
    if (m_foundRevision && *m_foundRevision == revision)
        return;
    m_found = FindPulls(m_table->Model()->Rows(), m_table->Model()->Times());
    m_foundRevision = revision;
    m_pullSummaries.clear();
    m_worstPull.reset();
    if (m_chosen > m_found.Pulls.size())
        m_chosen = 0;
    if (m_showChosen) {
        m_showChosen = false;
        ShowPullInTable();
    }
    ShowPullChoice();
}

// WorstPull gives a 0-based index. Only the first summing up after a log is opened picks that
// pull, as item index + 1 (0 when there is none), and scrolls the table to it; clearing the flag
// leaves the user's later choices alone.
void PullSection::SumUpPulls(std::vector<PullSummary> summaries)
{
    m_pullSummaries = std::move(summaries);
    m_worstPull = WorstPull(m_pullSummaries);
    if (m_chooseWorst) {
        m_chooseWorst = false;
        m_chosen = m_worstPull ? *m_worstPull + 1 : 0;
        ShowPullInTable();
    }
    ShowPullChoice();
}

// "Pull 2 of 5, worst: 3,100–6,900 rpm, 21.4 psi at 12:03.4", the time
// since the log's start; "at row 150" without times.
QString PullSection::PullLabel(std::size_t pull) const
{
    const std::vector<PullRow> &rows = m_table->Model()->Rows();
    const std::vector<double> &times = m_table->Model()->Times();
    const PullFacts facts = FactsOf(rows, m_found.Pulls[pull]);
    const QLocale &locale = m_units.Locale;
    QString at;
    const std::size_t first = facts.Span.First;
    // The time is counted from the first row's time; with no times, or NaN at either end, the
    // 1-based row number is shown.
    if (!times.empty() && !std::isnan(times[first]) && !std::isnan(times.front())) {
        // A first time earlier than the pull's start would give a negative span, which shows as
        // 0:00.0.
        const double since = std::max(0.0, times[first] - times.front());
        // Example: since = 723.4 s gives minutes = 12 and seconds "3.4", which is under 10 and so
        // gets the locale's zero digit in front: "12:03.4".
        const auto minutes = static_cast<qlonglong>(since / 60);
        const QString seconds = locale.toString(since - 60.0 * double(minutes), 'f', 1);
        at = QStringLiteral("%1:%2").arg(locale.toString(minutes), since - 60.0 * double(minutes) < 10
                                                                      ? locale.zeroDigit() + seconds
                                                                      : seconds);
    } else {
        at = QStringLiteral("row %1").arg(locale.toString(static_cast<qulonglong>(first) + 1));
    }
    // The pull number is 1-based, the locale formats every number, and ", worst" is added only for
    // the pull WorstPull chose.
    return QStringLiteral("Pull %1 of %2%3: %4\u2013%5, %6 at %7")
        .arg(locale.toString(static_cast<qulonglong>(pull) + 1),
             locale.toString(static_cast<qulonglong>(m_found.Pulls.size())),
             m_worstPull && *m_worstPull == pull ? QStringLiteral(", worst") : QString(),
             WholeNumberText(facts.RpmFrom, locale),
             WithUnit(WholeNumberText(facts.RpmTo, locale), QStringLiteral("rpm")),
             PressureText(facts.PeakBoostPsi, m_units), at);
}

// Items are replaced only when their texts change, so a check that leaves the labels as they were
// leaves the box alone. Signals are blocked throughout, so setting the index does not come back as
// a user choice and an Edited. The row and strip hide when no pulls are found, and the strip gets
// the chosen pull 0-based, or none for the whole log.
void PullSection::ShowPullChoice()
{
    QStringList items{QStringLiteral("Whole log")};
    for (std::size_t pull = 0; pull < m_found.Pulls.size(); ++pull)
        items << PullLabel(pull);
    QStringList shown;
    for (int i = 0; i < m_pullChoice->count(); ++i)
        shown << m_pullChoice->itemText(i);
    const QSignalBlocker quiet(m_pullChoice);
    if (shown != items) {
        m_pullChoice->clear();
        m_pullChoice->addItems(items);
    }
    m_pullChoice->setCurrentIndex(static_cast<int>(m_chosen));
    m_pullsRow->setVisible(!m_found.Pulls.empty());
    m_strip->setVisible(!m_found.Pulls.empty());
    m_strip->SetPulls(m_table->Model()->Rows().size(), m_found.Pulls,
                      m_chosen > 0 ? std::optional<std::size_t>(m_chosen - 1) : std::nullopt);
}

// Gives the whole log when nothing is chosen or when the summaries do not reach the choice, as
// after ShowNoCheck or while a long pull's check is under way; m_check must be set.
PullPart PullSection::ShownPart() const
{
    if (m_chosen == 0 || m_chosen > m_pullSummaries.size())
        return WholePull(*m_check);
    const RowSpan &span = m_found.Pulls[m_chosen - 1];
    return {span.First, span.Last, m_pullSummaries[m_chosen - 1]};
}

// Only a chosen pull is scrolled to; the whole log leaves the table where it is.
void PullSection::ShowPullInTable()
{
    if (m_chosen == 0 || m_chosen > m_found.Pulls.size())
        return;
    m_table->ShowRows(m_found.Pulls[m_chosen - 1].First, m_found.Pulls[m_chosen - 1].Last);
}

// Records a choice that FindPullsInRows scrolls to, and stops SumUpPulls from putting the worst
// pull in its place.
void PullSection::ChoosePull(std::size_t pull)
{
    m_chosen = pull;
    m_chooseWorst = false;
    m_showChosen = true;
}

// Rows that matter are those needing at least RowsThatMatterShareOfTop times the measured
// FlowNeededGph, and the table marks, sentences, cells and plot all use that same threshold;
// m_measured must be set.
void PullSection::ShowCheck(const PullCheck &check, bool switched)
{
    const double mattersFrom = RowsThatMatterShareOfTop * m_measured->FlowNeededGph;
    PullRowsModel *model = m_table->Model();
    model->SetCheck(m_check, mattersFrom);
    const std::vector<PullRow> &rows = model->Rows();
    const PullPart part = ShownPart();
    m_sentences->setText(PullSentences(rows, check, part, mattersFrom, m_units));
    const PullSummaryCells cells = DescribePullSummary(rows, check, part, mattersFrom, m_units);
    m_rowsThatMatter->setText(cells.RowsThatMatter);
    m_worst->setText(cells.Worst);
    m_best->setText(cells.Best);
    m_below90->setText(cells.Below90);
    m_aboveFuelBand->setText(cells.AboveFuelBand);
    ShowBefore();
    m_figures->show();

    const PlotAxis axis =
        m_againstRow->isVisibleTo(this) ? static_cast<PlotAxis>(m_against->currentData().toInt()) : PlotAxis::Rpm;
    PlotData plot;
    // When the part covers every row, the plot uses the cached plot order, which is made again
    // only for another axis or revision.
    if (part.First == 0 && part.Last + 1 == rows.size()) {
        if (!m_order || !m_orderAxis || *m_orderAxis != axis || m_orderRevision != model->Revision()) {
            m_order = std::make_shared<const std::vector<std::size_t>>(PlotOrder(rows, model->Times(), axis));
            m_orderAxis = axis;
            m_orderRevision = model->Revision();
        }
        plot = PullPlot(rows, model->Times(), *m_order, check, mattersFrom, axis, m_units, switched);
    } else {
        // A pull of a drive: its own rows, a few hundred at most.
        const auto from = static_cast<std::ptrdiff_t>(part.First);
        const auto to = static_cast<std::ptrdiff_t>(part.Last + 1);
        const std::vector<PullRow> partRows(rows.begin() + from, rows.begin() + to);
        const std::vector<double> partTimes = model->Times().empty()
            ? std::vector<double>()
            : std::vector<double>(model->Times().begin() + from, model->Times().begin() + to);
        // The part's check holds only its own rows' results, so plot indexes start at 0 with the
        // part's first row; the summary is the part's own.
        PullCheck partCheck{{check.Rows.begin() + from, check.Rows.begin() + to}, part.Summary};
        plot = PullPlot(partRows, partTimes, PlotOrder(partRows, partTimes, axis), partCheck, mattersFrom, axis,
                        m_units, switched);
    }
    // The kept pull goes in before the data is handed to the plot, so its curves share the plot's
    // ranges.
    AddBeforeToPlot(plot, axis);
    Plot()->SetData(std::move(plot));
}

// Keeps only the rows shown, a single pull when one is chosen, together with the setup of the
// check on screen; nothing happens without a check.
void PullSection::KeepAsBefore()
{
    if (!m_check || !m_checkedWith)
        return;
    SetupBefore before = *m_checkedWith;
    const PullPart part = ShownPart();
    const auto from = static_cast<std::ptrdiff_t>(part.First);
    const auto to = static_cast<std::ptrdiff_t>(part.Last + 1);
    const std::vector<PullRow> &rows = m_table->Model()->Rows();
    const std::vector<double> &times = m_table->Model()->Times();
    before.Rows.assign(rows.begin() + from, rows.begin() + to);
    if (!times.empty())
        before.TimesSeconds.assign(times.begin() + from, times.begin() + to);
    SetBefore(std::move(before));
    emit Edited();
}

// Every change of the kept pull passes through here: the clear button follows it, the kept pull is
// checked again, and the Before column is shown or hidden.
void PullSection::SetBefore(std::optional<SetupBefore> before)
{
    m_before = std::move(before);
    m_clearBefore->setEnabled(m_before.has_value());
    CheckBefore();
    ShowBefore();
}

// Checks the kept rows with their own inputs, nozzles and controller, whatever the kit is now, and
// builds their plots once, so ShowCheck only has to add them. A failed measurement or check leaves
// a sentence in m_beforeProblem and no plots. After a successful check the RPM plot always exists,
// but the time plot exists only when ordering by time gives any rows.
void PullSection::CheckBefore()
{
    m_beforeCheck.reset();
    m_beforePlot.reset();
    m_beforeTimePlot.reset();
    m_beforeProblem.clear();
    if (!m_before)
        return;
    PullFiguresResult measured = MeasurePull(m_before->Inputs, m_before->Rows);
    if (!measured.Figures) {
        m_beforeProblem = Sentence(measured.Error);
        return;
    }
    PullCheckResult result =
        CheckPull(*measured.Figures, {m_before->InstalledGph, m_before->Stage2Gph}, m_before->Controller);
    if (!result.Check) {
        m_beforeProblem = Sentence(result.Error);
        return;
    }
    m_beforeCheck = std::move(*result.Check);
    m_beforeMattersFrom = RowsThatMatterShareOfTop * measured.Figures->FlowNeededGph;
    const bool switched = !std::holds_alternative<ProgressiveController>(m_before->Controller);
    const std::vector<std::size_t> order = PlotOrder(m_before->Rows, {}, PlotAxis::Rpm);
    m_beforePlot = PullPlot(m_before->Rows, {}, order, *m_beforeCheck, m_beforeMattersFrom, PlotAxis::Rpm, m_units,
                            switched);
    const std::vector<double> &times = m_before->TimesSeconds;
    if (const std::vector<std::size_t> byTime = PlotOrder(m_before->Rows, times, PlotAxis::Time); !byTime.empty())
        m_beforeTimePlot = PullPlot(m_before->Rows, times, byTime, *m_beforeCheck, m_beforeMattersFrom,
                                    PlotAxis::Time, m_units, switched);
}

void PullSection::ShowBefore()
{
    // The Keep button is enabled only while a check is shown.
    const bool shown = m_before.has_value();
    for (QLabel *label : m_beforeCells)
        label->setVisible(shown);
    m_nowHeading->setVisible(shown);
    m_beforeHeading->setVisible(shown);
    m_keepBefore->setEnabled(m_check != nullptr);
    // The current column takes the room the Before column leaves.
    static_cast<QGridLayout *>(m_figures->layout())->setColumnStretch(2, shown ? 1 : 0);
    if (!shown)
        return;
    m_beforeHeading->setToolTip(BeforeKitText(*m_before, m_units));
    // When the kept pull's check failed, every cell shows NoPercent and the first one then shows
    // the reason.
    if (!m_beforeCheck) {
        for (QLabel *label : m_beforeCells)
            label->setText(NoPercent);
        m_beforeCells.front()->setText(m_beforeProblem);
        return;
    }
    // The kept pull is always summed up as a whole, since only the shown part was kept.
    const PullSummaryCells cells = DescribePullSummary(m_before->Rows, *m_beforeCheck, WholePull(*m_beforeCheck),
                                                       m_beforeMattersFrom, m_units);
    const QString texts[] = {cells.RowsThatMatter, cells.Worst, cells.Best, cells.Below90, cells.AboveFuelBand};
    for (std::size_t i = 0; i < m_beforeCells.size(); ++i)
        m_beforeCells[i]->setText(texts[i]);
}

// The need and the delivered flow of the pull kept before, dotted beside
// the current ones. Against time the pull before starts where this one
// does, as the legend says; one without times is said not to be drawn.
void PullSection::AddBeforeToPlot(PlotData &plot, PlotAxis axis) const
{
    const bool byTime = axis == PlotAxis::Time;
    // Against time the kept pull's time plot is used, and otherwise its RPM plot.
    const std::optional<PlotData> &before = byTime ? m_beforeTimePlot : m_beforePlot;
    if (!before) {
        // The note appears only when the kept pull was checked but has no time plot.
        if (byTime && m_beforePlot)
            plot.Notes << QStringLiteral("Before: not drawn, its rows have no times");
        return;
    }
    // Example: this pull starts at 300 s and the kept one at 40 s, so the shift is 260 and the
    // kept curves also start at 300; against RPM the shift is 0.
    const double shift = byTime ? plot.XMin - before->XMin : 0;
    // Only the kept plot's first two curves are copied, renamed and dotted; inserting at 2 + i
    // puts them right after the current plot's first two.
    for (std::size_t i = 0; i < 2 && i < before->Curves.size(); ++i) {
        PlotData::Curve curve = before->Curves[i];
        curve.Name += QStringLiteral(" before");
        curve.Style = Qt::DotLine;
        for (QPointF &point : curve.Points)
            point.rx() += shift;
        plot.Curves.insert(plot.Curves.begin() + static_cast<std::ptrdiff_t>(2 + i), std::move(curve));
    }
    if (shift != 0)
        plot.Notes << QStringLiteral("Before: moved to this pull's start");
    // The x range widens to hold both pulls after the shift; YMax takes the larger of the two,
    // since the shift moves along x only.
    plot.XMin = std::min(plot.XMin, before->XMin + shift);
    plot.XMax = std::max(plot.XMax, before->XMax + shift);
    plot.YMax = std::max(plot.YMax, before->YMax);
}

// Clears all that came from the last check: the summaries (before ShowPullChoice, so no label
// keeps ", worst"), the model's marks, and the setup Keep as before would copy. The reason stays
// in m_noCheckReason for Basis and Suggest.
void PullSection::ShowNoCheck(const QString &reason)
{
    m_noCheckReason = reason;
    m_pullSummaries.clear();
    m_worstPull.reset();
    ShowPullChoice();
    m_check.reset();
    m_checkedWith.reset();
    m_keepBefore->setEnabled(false);
    m_table->Model()->SetCheck(nullptr, 0);
    m_sentences->setText(reason);
    m_figures->hide();
    Plot()->SetEmpty(reason);
}

void PullSection::Suggest()
{
    // The basis is recorded even for a refusal, so that Update withdraws the note once it no
    // longer holds.
    m_suggestedFor = Basis();
    // A long pull's check may still be under way with its figures.
    if (!m_canSuggest || !Measure(*m_checkInputs)) {
        // A refusal reuses the no-check reason with its first letter lowered to follow "No
        // suggestion: ".
        QString reason = m_noCheckReason;
        if (!reason.isEmpty())
            reason[0] = reason[0].toLower();
        return m_kit->ShowNoSuggestion(QStringLiteral("No suggestion: %1").arg(reason));
    }
    // In a drive of several pulls, lift-offs and part throttle between them
    // would pull the points away from what the pulls need.
    m_kit->ShowSuggestion(SuggestProgressivePoints(
        m_found.Pulls.size() >= 2 ? FiguresOfPulls(*m_measured, m_found.Pulls) : *m_measured, m_installedGph));
}

// The nozzles the check sprays through, named also when the box is left
// empty for the plan's pick.
QString PullSection::InstalledText() const
{
    // A filled box wins and is repeated as typed, with its unit; an empty box falls back to the
    // kit's nozzles, which then come from the plan's pick.
    const RatingsField *box = m_kit->Installed();
    const QString typed = box->Box()->text().trimmed();
    if (!typed.isEmpty())
        return typed + QLatin1Char(' ') + box->Unit();
    QString problem;
    const std::optional<PullNozzles> nozzles = m_kit->Nozzles(problem);
    if (!nozzles)
        return QStringLiteral("none: the plan has no pick to start from");
    return QStringLiteral("%1 %2, the plan's pick").arg(RatingNumbers(nozzles->InstalledGph, m_units), box->Unit());
}

// Paper drops the hints that point to the on-screen table and leaves the rows to RowsOnPaper.
// Copied text lists the shown part's rows, each with its check result, when they are at most
// CopiedRows; otherwise it says where to copy them. Without a check, only the descriptions, the
// reason, any warnings and the model's explanation are given.
QStringList PullSection::TextLines(TextFor use) const
{
    const bool paper = use == TextFor::Paper;
    QStringList lines;
    QString pull = m_table->Description();
    if (paper)
        pull.remove(AssumedPullHint);
    lines << QStringLiteral("Pull: %1").arg(pull);
    if (m_chosen > 0 && m_chosen <= m_found.Pulls.size())
        lines << QStringLiteral("Shown: %1").arg(PullLabel(m_chosen - 1));
    lines << QStringLiteral("Controller: %1").arg(m_kit->Description());
    lines << QStringLiteral("Installed nozzles: %1").arg(InstalledText());
    if (!m_kit->SuggestionNote()->text().isEmpty())
        lines << m_kit->SuggestionNote()->text();
    lines << m_sentences->text();
    if (!m_warnings->text().isEmpty())
        lines << m_warnings->text().split(QLatin1Char('\n'));
    if (!m_check)
        return lines << PullModelLines(m_units);
    lines << RowsThatMatterName + QStringLiteral(": ") + m_rowsThatMatter->text();
    lines << WorstName + QStringLiteral(": ") + m_worst->text();
    lines << BestName + QStringLiteral(": ") + m_best->text();
    lines << Below90Name + QStringLiteral(": ") + m_below90->text();
    QString aboveFuelBand = m_aboveFuelBand->text();
    if (paper)
        aboveFuelBand.remove(MarkedInTheTable);
    lines << AboveFuelBandName + QStringLiteral(": ") + aboveFuelBand;
    if (m_before) {
        lines << QStringLiteral("Before: %1").arg(BeforeKitText(*m_before, m_units));
        const QString names[] = {RowsThatMatterName, WorstName, BestName, Below90Name, AboveFuelBandName};
        for (std::size_t i = 0; i < m_beforeCells.size(); ++i) {
            QString cell = m_beforeCells[i]->text();
            if (paper)
                cell.remove(MarkedInTheTable);
            lines << QStringLiteral("Before, %1: %2").arg(names[i].toLower(), cell);
        }
    }
    // Paper lists the rows as a grid of their own (RowsOnPaper).
    if (paper)
        return lines << PullModelLines(m_units);
    const std::vector<PullRow> &rows = m_table->Model()->Rows();
    const PullPart part = ShownPart();
    // Example: a chosen pull on rows 150 to 249 is 100 rows and is listed, but a whole log of
    // 5,000 rows is not; the row numbers are 1-based.
    if (part.Last - part.First + 1 <= CopiedRows) {
        for (std::size_t i = part.First; i <= part.Last && i < rows.size(); ++i)
            lines << QStringLiteral("Row %1: %2").arg(i + 1).arg(PullRowLine(rows[i], m_check->Rows[i], m_units));
    } else {
        lines << QStringLiteral("The %1 rows are in the table: select them there and press Ctrl+C to copy them.")
                     .arg(m_units.Locale.toString(static_cast<qulonglong>(rows.size())));
    }
    return lines << PullModelLines(m_units);
}

// Uses the same threshold for rows that matter as the screen; it is empty when there is no check
// or measurement.
PaperGrid PullSection::RowsOnPaper() const
{
    if (!m_check || !m_measured)
        return {};
    return PrintedPullRows(m_table->Model()->Rows(), *m_check, ShownPart(),
                           RowsThatMatterShareOfTop * m_measured->FlowNeededGph, m_units);
}
