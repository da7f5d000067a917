/*
 * Builds the Setup that --save-setup stores from a run's options. It starts from the --setup
 * file's set-up, or a default one. It then always overwrites the engine figures and the record of
 * which checks ran, and overwrites each check's settings only when that check's options are
 * present, so whatever no option touches is kept. TakeController maps the chosen controller onto
 * the planner's pull settings, and a pull read from a file replaces the set-up's own.
 */
#include "setup_of_run.h"

#include "setup/nozzle_sizes.h"

#include <variant>

namespace {

double Figure(const QString &text, const Notation &notation)
{
    // Text that does not read as a number is stored as 0.
    return ReadOptionNumber(text, {}, notation).Value.value_or(0);
}

// The sizes listed, each with the seller's label the set-up knew it by.
std::vector<NozzleSize> Labelled(const std::vector<double> &ratingsGph, const std::vector<NozzleSize> &known)
{
    // Each rating takes the label of the known size SameSize matches, or an empty label, and
    // UsableSizes then has the final say on the list.
    std::vector<NozzleSize> sizes;
    for (const double rating : ratingsGph) {
        const NozzleSize *same = SameSize(known, rating);
        sizes.push_back({rating, same ? same->Label : QString()});
    }
    return UsableSizes(std::move(sizes));
}

void TakeController(const std::optional<PullController> &controller, Setup &setup)
{
    PullSettings &pull = setup.Planner.Pull;
    // No controller means the automatic progressive case: the kind is set to progressive, its
    // points are left as they were, and AutoProgressive is set.
    setup.AutoProgressive = !controller;
    if (!controller) {
        pull.Controller = ControllerKind::Progressive;
    } else if (const auto *boostSwitch = std::get_if<SwitchController>(&*controller)) {
        pull.Controller = ControllerKind::Switch;
        pull.SwitchPsi = boostSwitch->OnPsi;
    } else if (const auto *twoStage = std::get_if<TwoStageController>(&*controller)) {
        pull.Controller = ControllerKind::TwoStage;
        pull.Stage1Psi = twoStage->OnPsi;
        pull.Stage2Psi = twoStage->SecondPsi;
    } else if (const auto *progressive = std::get_if<ProgressiveController>(&*controller)) {
        pull.Controller = ControllerKind::Progressive;
        pull.StartPsi = progressive->StartPsi;
        pull.FullPsi = progressive->FullPsi;
    }
}

} // namespace

Setup SetupOfRun(const CliOptions &options, const std::optional<PullFile> &pull)
{
    Setup setup = options.FromSetup.value_or(Setup());
    // The engine figures are overwritten on every run, even when --setup supplied them.
    setup.Engine = {Figure(options.Rpm, options.Numbers), Figure(options.Boost, options.Numbers),
                    Figure(options.Liters, options.Numbers)};
    // Checks records exactly which checks this run made, in the order plan, evaporation, pull.
    setup.Checks = {options.Plan.has_value(), options.Evaporation.has_value(), options.Pull.has_value()};
    PlannerSettings &planner = setup.Planner;
    if (const auto &plan = options.Plan) {
        planner.PumpPsi = plan->PumpPsi;
        planner.LineLossPsi = plan->LineLossPsi;
        planner.Afr = plan->Afr;
        planner.TankGallons = plan->TankGallons;
        // Without listed ratings, the default sizes replace the set-up's own list, labels
        // included.
        planner.Nozzles = plan->NozzleRatingsGph ? Labelled(*plan->NozzleRatingsGph, planner.Nozzles)
                                                 : DefaultNozzleSizes();
    }
    if (const auto &evaporation = options.Evaporation) {
        planner.ChargeInC = evaporation->ChargeInC;
        planner.AmbientC = evaporation->AmbientC;
        planner.HumidityPercent = evaporation->HumidityPercent;
        planner.MethanolPercent = evaporation->MethanolPercent;
    }
    if (options.Pull) {
        TakeController(options.Pull->Controller, setup);
        planner.Pull.InstalledGph = options.Pull->InstalledGph;
        planner.Pull.Stage2Gph = options.Pull->Stage2Gph;
        // A pull the set-up held stays as it was; one read from a file comes in.
        if (!options.Pull->Held && pull)
            setup.Pull = SetupPull{pull->Rows, pull->TimesSeconds, pull->Summary, 0, {}};
    }
    return setup;
}
