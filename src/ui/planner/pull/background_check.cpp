#include "ui/planner/pull/background_check.h"

namespace {

// Rows between two looks at whether the check is still wanted.
constexpr std::size_t RowsBetweenLooks = 1 << 15;

bool Wanted(std::size_t row, const std::atomic<bool> &cancelled)
{
    return row % RowsBetweenLooks != 0 || !cancelled;
}

// MeasurePull, stopping once the check is no longer wanted.
std::shared_ptr<const PullFigures> MeasureOff(const RowMeasure &measure, const PullInputs &inputs,
                                              const std::vector<PullRow> &rows, const std::atomic<bool> &cancelled)
{
    auto figures = std::make_shared<PullFigures>();
    figures->FlowNeededGph = inputs.FlowNeededGph;
    figures->Rows.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!Wanted(i, cancelled))
            return nullptr;
        figures->Rows.push_back(measure.Of(rows[i]));
    }
    return figures;
}

// CheckPull, the same way.
std::shared_ptr<const PullCheck> CheckOf(const PullFigures &figures, const RowChecker &checker,
                                         const std::atomic<bool> &cancelled)
{
    auto check = std::make_shared<PullCheck>();
    check->Rows.reserve(figures.Rows.size());
    for (std::size_t i = 0; i < figures.Rows.size(); ++i) {
        if (!Wanted(i, cancelled))
            return nullptr;
        check->Rows.push_back(checker.Of(figures.Rows[i]));
    }
    check->Summary = SummariseRows(check->Rows, figures.FlowNeededGph, 1);
    return check;
}

// The check in its steps; one no longer wanted stops where it is. The
// inputs have been found fit to check: the engine needs flow at the top of
// the pull, the controller has no problem.
BackgroundCheckOutput CheckOff(BackgroundCheckInput input, const std::atomic<bool> &cancelled)
{
    BackgroundCheckOutput output;
    output.Revision = input.Rows.Revision;
    output.Inputs = input.Inputs;
    output.Axis = input.Axis;
    output.Measured = std::move(input.Measured);
    const std::optional<RowMeasure> measure = RowMeasure::For(input.Inputs);
    if (!output.Measured && measure)
        output.Measured = MeasureOff(*measure, input.Inputs, *input.Rows.Rows, cancelled);
    if (!output.Measured)
        return output;
    output.Check = CheckOf(*output.Measured, RowChecker(input.Nozzles, input.Controller), cancelled);
    if (!output.Check)
        return output;
    output.PullSummaries = SummariesOfPulls(*output.Check, output.Measured->FlowNeededGph, input.Found.Pulls);
    output.WorstPull = WorstPull(output.PullSummaries);
    output.Order = input.Order ? std::move(input.Order)
                               : std::make_shared<const std::vector<std::size_t>>(
                                     PlotOrder(*input.Rows.Rows, *input.Rows.Times, input.Axis));
    return output;
}

} // namespace

void BackgroundCheck::Run(BackgroundCheckInput input, Done done)
{
    m_jobs.Start(
        this, std::make_shared<Job>(),
        [input = std::move(input)](Job &job) mutable { return CheckOff(std::move(input), job.Cancelled); },
        std::move(done));
}
