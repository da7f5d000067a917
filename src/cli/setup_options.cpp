/*
 * Turns a set-up given with --setup into the options the checks take. The plan and evaporation
 * options copy the planner's fields. PullOptionsOf rebuilds the controller, the nozzles and the
 * held rows. It returns an error naming the set-up's file instead when the set-up holds no pull,
 * or when its controller fails ControllerProblem.
 */
#include "setup_options.h"

#include "setup/nozzle_sizes.h"

PlanOptions PlanOptionsOf(const Setup &setup)
{
    const PlannerSettings &planner = setup.Planner;
    PlanOptions plan;
    // A missing pump pressure becomes 0.
    plan.PumpPsi = planner.PumpPsi.value_or(0);
    plan.LineLossPsi = planner.LineLossPsi;
    plan.NozzleRatingsGph = RatingsOf(planner.Nozzles);
    plan.Afr = planner.Afr;
    plan.TankGallons = planner.TankGallons;
    return plan;
}

EvaporationOptions EvaporationOptionsOf(const Setup &setup)
{
    const PlannerSettings &planner = setup.Planner;
    return {planner.ChargeInC, planner.AmbientC, planner.HumidityPercent, planner.MethanolPercent};
}

namespace {

PullController ControllerOf(const PullSettings &pull)
{
    // Progressive, and any kind the switch does not list, ends at the progressive return below.
    switch (pull.Controller) {
    case ControllerKind::Switch:
        return SwitchController{pull.SwitchPsi};
    case ControllerKind::TwoStage:
        return TwoStageController{pull.Stage1Psi, pull.Stage2Psi};
    case ControllerKind::Progressive:
        break;
    }
    return ProgressiveController{pull.StartPsi, pull.FullPsi};
}

} // namespace

SetupPullOptions PullOptionsOf(const Setup &setup, const QString &fileName)
{
    if (!setup.Pull)
        return {std::nullopt, QStringLiteral("%1: pull: the set-up holds no pull of its own, only the typical one "
                                             "the window assumes; give --pull FILE")
                                  .arg(fileName)};
    const PullSettings &settings = setup.Planner.Pull;
    PullOptions pull;
    // With AutoProgressive set, no controller is given, which mirrors TakeController: that
    // function sets AutoProgressive when the run had no controller.
    if (!setup.AutoProgressive) {
        pull.Controller = ControllerOf(settings);
        if (const auto problem = ControllerProblem(*pull.Controller))
            return {std::nullopt, QStringLiteral("%1: controller: %2").arg(fileName, QString::fromStdString(*problem))};
    }
    pull.InstalledGph = settings.InstalledGph;
    // Stage 2 ratings are carried only for a two-stage controller that was given outright.
    if (settings.Controller == ControllerKind::TwoStage && !setup.AutoProgressive)
        pull.Stage2Gph = settings.Stage2Gph;
    PullFile held{setup.Pull->Rows, setup.Pull->TimesSeconds, {}, {}};
    // Rows count as read from a file only when a source is recorded and its file is not the
    // pasted-text name.
    pull.FromFile = setup.Pull->Source && setup.Pull->Source->File != PastedTextName;
    if (setup.Pull->Source) {
        held.Summary = *setup.Pull->Source;
    } else {
        held.Summary.File = fileName.toStdString();
        held.Summary.RowsRead = held.Rows.size();
    }
    pull.File = QString::fromStdString(held.Summary.File);
    pull.Held = std::move(held);
    return {std::move(pull), {}};
}
