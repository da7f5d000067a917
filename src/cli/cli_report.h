#pragma once

#include "cli_options.h"
#include "pull_report.h"

#include "calc/viveririr.h"
#include "evaporation/evaporation_check.h"
#include "plan/nozzle_plan.h"

#include <optional>

// Everything one run of the tool reports on RPM BOOST LITERS: the
// calculator's figures and, when asked, the nozzle plan, the evaporation
// check and the pull check built on them.
struct CliReport {
    ViveririrResult Figures;
    float BoostPsi = 0;
    std::optional<NozzlePlanInputs> PlanInputs;
    std::optional<NozzlePlanResult> Plan;
    std::optional<EvaporationInputs> CheckInputs;
    std::optional<EvaporationResult> Evaporation;
    std::optional<CliPull> Pull;
};

// pull: the rows of --pull held whole, where they are; else the file is
// read as the check goes.
CliReport MakeCliReport(const CliOptions &options, const ViveririrInputs &inputs, const ViveririrResult &figures,
                        std::optional<PullFile> pull = std::nullopt);
