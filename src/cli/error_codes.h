#pragma once

#include <string>
#include <string_view>

// The codes the tool writes beside a failure's message in JSON and CSV:
// lower case, stable from release to release, for scripts to compare
// (messages are for people and may be reworded).
namespace ErrorCode {
inline constexpr std::string_view Overflow = "overflow";
inline constexpr std::string_view NotANumber = "not_a_number";
inline constexpr std::string_view WrongFieldCount = "wrong_field_count";
inline constexpr std::string_view LineTooLong = "line_too_long";
inline constexpr std::string_view UnclosedQuote = "unclosed_quote";
inline constexpr std::string_view PumpCannotSpray = "pump_cannot_spray";
inline constexpr std::string_view NoFlowToPlan = "no_flow_to_plan";
inline constexpr std::string_view FiguresTooLargeToPlan = "figures_too_large_to_plan";
inline constexpr std::string_view NoFlowToCheck = "no_flow_to_check";
inline constexpr std::string_view BelowFreezing = "below_freezing";
inline constexpr std::string_view NoFlowAtTop = "no_flow_at_top";
inline constexpr std::string_view NoInstalledNozzles = "no_installed_nozzles";
inline constexpr std::string_view NoBoostInPull = "no_boost_in_pull";
inline constexpr std::string_view NozzlesTooSmall = "nozzles_too_small";
inline constexpr std::string_view FiguresTooLargeToCheck = "figures_too_large_to_check";
// A plan or check that cannot be made for a reason this list does not know.
inline constexpr std::string_view CannotBeMade = "cannot_be_made";
} // namespace ErrorCode

// The code of the reason a plan, an evaporation check or a pull check gives
// for not being made.
std::string_view ReasonCode(const std::string &reason);
