/*
 * Builds the report for one calculation run from the calculator's inputs and figures. It copies
 * the figures and the boost, then makes a nozzle plan and an evaporation check when the options
 * ask for them. A pull check is made only when both a pull and a plan were asked for. The plan and
 * the check each keep the inputs they were made from beside their result, so the writers can print
 * both. The pull check gets the figures reshaped into PullInputs, with the flow rounded to what
 * the window shows.
 */
#include "cli_report.h"

#include "calc/number_text.h"

#include <QLocale>

namespace {

// The calculator's flow as the window shows it (3.72, not the single's
// 3.7200000286...): the top of the pull needs exactly that.
double ShownFlowGph(float gph)
{
    // Converts the float to SingleText's C-notation text and reads it back as a double, so only
    // the shown digits survive. For example, 3.72f comes back as 3.72 rather than 3.7200000286.
    return SingleText(gph, QLocale::c()).toDouble();
}

// Copies the run's RPM, boost and litres, and the plan's pump, line loss and AFR. Only the flow
// needed is changed, rounded through ShownFlowGph.
PullInputs PullInputsOf(const PlanOptions &plan, const ViveririrInputs &inputs, const ViveririrResult &figures)
{
    PullInputs pull;
    pull.MaxRpm = inputs.MaxRpm;
    pull.MaxBoostPsi = inputs.MaxBoost;
    pull.EngineLitres = inputs.EngineLiters;
    pull.FlowNeededGph = ShownFlowGph(figures.Gph);
    pull.PumpPsi = plan.PumpPsi;
    pull.LineLossPsi = plan.LineLossPsi;
    pull.Afr = plan.Afr;
    return pull;
}

} // namespace

CliReport MakeCliReport(const CliOptions &options, const ViveririrInputs &inputs, const ViveririrResult &figures,
                        std::optional<PullFile> pull)
{
    CliReport report;
    report.Figures = figures;
    report.BoostPsi = inputs.MaxBoost;
    if (options.Plan) {
        NozzlePlanInputs plan;
        plan.FlowNeededGph = figures.Gph;
        plan.BoostPsi = inputs.MaxBoost;
        plan.PumpPsi = options.Plan->PumpPsi;
        plan.LineLossPsi = options.Plan->LineLossPsi;
        if (options.Plan->NozzleRatingsGph)
            plan.NozzleRatingsGph = *options.Plan->NozzleRatingsGph;
        plan.Cfm = figures.Cfm;
        plan.Afr = options.Plan->Afr;
        plan.TankGallons = options.Plan->TankGallons;
        // The plan is made before plan is moved into PlanInputs; in the other order MakeNozzlePlan
        // would get a moved-from value.
        report.Plan = MakeNozzlePlan(plan);
        report.PlanInputs = std::move(plan);
    }
    if (options.Evaporation) {
        EvaporationInputs check;
        check.FlowGph = figures.Gph;
        check.Cfm = figures.Cfm;
        check.BoostPsi = inputs.MaxBoost;
        check.ChargeInC = options.Evaporation->ChargeInC;
        check.AmbientC = options.Evaporation->AmbientC;
        check.HumidityPercent = options.Evaporation->HumidityPercent;
        check.MethanolPercent = options.Evaporation->MethanolPercent;
        report.Evaporation = CheckEvaporation(check);
        report.CheckInputs = check;
    }
    // --pull needs --pump: a pull comes with a plan.
    if (options.Pull && options.Plan)
        report.Pull =
            MakeCliPull(*options.Pull, std::move(pull), PullInputsOf(*options.Plan, inputs, figures), report.Plan);
    return report;
}
