#pragma once

#include "cli_options.h"

#include "calc/viveririr.h"
#include "evaporation/evaporation_check.h"
#include "plan/nozzle_plan.h"

#include <optional>

// Everything one run of the tool reports on RPM BOOST LITERS: the
// calculator's figures and, when asked, the nozzle plan and the evaporation
// check built on them.
struct CliReport {
    ViveririrResult Figures;
    float BoostPsi = 0;
    std::optional<NozzlePlanInputs> PlanInputs;
    std::optional<NozzlePlanResult> Plan;
    std::optional<EvaporationInputs> CheckInputs;
    std::optional<EvaporationResult> Evaporation;
};

CliReport MakeCliReport(const CliOptions &options, const ViveririrInputs &inputs,
                        const ViveririrResult &figures);
