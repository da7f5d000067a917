/*
 * Turns the message a plan, evaporation check or pull check gives for failing back into its stable
 * code by exact text comparison against each known message constant.
 */
#include "error_codes.h"

#include "evaporation/evaporation_check.h"
#include "plan/nozzle_plan.h"
#include "pull/pull_figures.h"

#include <utility>

std::string_view ReasonCode(const std::string &reason)
{
    // The pairs hold references to the message strings, so no text is copied. Any difference from
    // a listed message, even a single character, falls through to CannotBeMade.
    const std::pair<const std::string &, std::string_view> codes[] = {
        {CannotSprayAgainstBoostMessage, ErrorCode::PumpCannotSpray},
        {NoFlowToPlanMessage, ErrorCode::NoFlowToPlan},
        {PlanTooLargeMessage, ErrorCode::FiguresTooLargeToPlan},
        {NoFlowToCheckMessage, ErrorCode::NoFlowToCheck},
        {BelowFreezingMessage, ErrorCode::BelowFreezing},
        {NoFlowAtTopMessage, ErrorCode::NoFlowAtTop},
    };
    for (const auto &[message, code] : codes)
        if (reason == message)
            return code;
    return ErrorCode::CannotBeMade;
}
