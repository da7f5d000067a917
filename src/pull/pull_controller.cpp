/*
 * Works out what each kind of controller delivers. ControllerProblem checks that the set points
 * are finite and in order. ControllerOutputAt, which assumes that check passed, turns a boost into
 * a duty and a delivered flow, given the full flows the nozzles could give at that row. std::visit
 * picks the branch by controller kind, and Overloaded merges the lambdas into one callable.
 */
#include "pull/pull_controller.h"

#include <cmath>
#include <numeric>

namespace {

template <typename... Functions>
struct Overloaded : Functions... {
    using Functions::operator()...;
};
template <typename... Functions>
Overloaded(Functions...) -> Overloaded<Functions...>;

// Two set points that must be numbers and in order, the lower first.
std::optional<std::string> OrderProblem(double lower, double upper, const std::string &outOfOrder)
{
    // Non-finite values are reported first, because a NaN would otherwise fail lower < upper and
    // be called out of order.
    if (!std::isfinite(lower) || !std::isfinite(upper))
        return SetPointNotFiniteMessage;
    if (!(lower < upper))
        return outOfOrder;
    return std::nullopt;
}

} // namespace

double TotalRatingGph(const std::vector<double> &ratingsGph)
{
    return std::accumulate(ratingsGph.begin(), ratingsGph.end(), 0.0);
}

std::optional<std::string> ControllerProblem(const PullController &controller)
{
    return std::visit(
        Overloaded{
            [](const SwitchController &c) -> std::optional<std::string> {
                if (!std::isfinite(c.OnPsi))
                    return SetPointNotFiniteMessage;
                return std::nullopt;
            },
            [](const TwoStageController &c) {
                return OrderProblem(c.OnPsi, c.SecondPsi, SecondStageNotAboveMessage);
            },
            [](const ProgressiveController &c) {
                return OrderProblem(c.StartPsi, c.FullPsi, FullNotAboveStartMessage);
            },
        },
        controller);
}

double ProgressiveDuty(const ProgressiveController &controller, double boostPsi)
{
    // At or below the start the valve is closed; the negated test also gives 0 for a NaN boost.
    if (!(boostPsi > controller.StartPsi))
        return 0;
    if (boostPsi >= controller.FullPsi)
        return 1;
    // A linear ramp: with start 5, full 15 and boost 8, the duty is 3 / 10 = 0.3.
    return (boostPsi - controller.StartPsi) / (controller.FullPsi - controller.StartPsi);
}

ControllerOutput ControllerOutputAt(const PullController &controller, double boostPsi, double installedFullGph,
                                    double stage2FullGph)
{
    return std::visit(
        Overloaded{
            [&](const SwitchController &c) -> ControllerOutput {
                if (boostPsi >= c.OnPsi)
                    return {1.0, installedFullGph};
                return {0.0, 0};
            },
            [&](const TwoStageController &c) -> ControllerOutput {
                const double first = boostPsi >= c.OnPsi ? installedFullGph : 0;
                // The second stage adds its own nozzles' full flow on top of the first stage's,
                // and no duty is given since neither stage is proportional.
                const double second = boostPsi >= c.SecondPsi ? stage2FullGph : 0;
                return {std::nullopt, first + second};
            },
            [&](const ProgressiveController &c) -> ControllerOutput {
                const double duty = ProgressiveDuty(c, boostPsi);
                // A closed valve delivers nothing whatever the nozzles could.
                return {duty, duty > 0 ? duty * installedFullGph : 0};
            },
        },
        controller);
}
