#include "cli_report.h"

CliReport MakeCliReport(const CliOptions &options, const ViveririrInputs &inputs,
                        const ViveririrResult &figures)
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
    return report;
}
