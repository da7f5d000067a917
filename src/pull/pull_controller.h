#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

// The controllers that switch or ramp the injection by boost, with their set
// points in psi of boost, and the nozzles they spray through.

// Full flow of the installed nozzles from the set point up, nothing below.
struct SwitchController {
    double OnPsi = 0;

    bool operator==(const SwitchController &) const = default;
};

// The installed nozzles (stage 1) at full flow from the first set point up;
// the second group adds its own full flow from the second.
struct TwoStageController {
    double OnPsi = 0;
    double SecondPsi = 0;

    bool operator==(const TwoStageController &) const = default;
};

// A valve ramped by duty: none at the start, full flow from the full point,
// linear between; the pump's pressure stays as set.
struct ProgressiveController {
    double StartPsi = 0;
    double FullPsi = 0;

    bool operator==(const ProgressiveController &) const = default;
};

using PullController = std::variant<SwitchController, TwoStageController, ProgressiveController>;

// Ratings in gph at 100 psi.
struct PullNozzles {
    std::vector<double> InstalledGph;
    std::vector<double> Stage2Gph; // the second group of a two-stage kit
};

double TotalRatingGph(const std::vector<double> &ratingsGph);

// Why a controller cannot be used (one of the messages below), or nothing.
inline const std::string SetPointNotFiniteMessage = "the controller's set points must be finite numbers";
inline const std::string SecondStageNotAboveMessage = "the second stage must come in at a higher boost than the first";
inline const std::string FullNotAboveStartMessage = "full flow must come at a higher boost than the start";
std::optional<std::string> ControllerProblem(const PullController &controller);

// What a controller does at a boost, given the full flow of each group there.
struct ControllerOutput {
    std::optional<double> Duty; // 0 to 1; none for two stages
    double DeliveredGph = 0;
};

ControllerOutput ControllerOutputAt(const PullController &controller, double boostPsi, double installedFullGph,
                                    double stage2FullGph);

// The progressive valve's duty at a boost: clamp((boost - start) / (full -
// start), 0, 1); 0 for a boost that is not a number.
double ProgressiveDuty(const ProgressiveController &controller, double boostPsi);
