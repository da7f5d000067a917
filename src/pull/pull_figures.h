#pragma once

#include "pull/pull_row.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// The pull check: whether the installed nozzles, switched or ramped by boost,
// deliver what the engine needs all along a pull (rows of RPM and boost), and
// where a progressive controller should start and reach full flow. Plain C++
// without Qt; pressures in gauge psi (14.7 psi is the atmosphere), flows in
// gph.
//
// The need at a row follows the heat of compression: the air's mass flow
// times its isentropic temperature rise, scaled so that the top of the pull
// (the engine's Max RPM at its Max Boost) needs the calculator's flow.
//
// The work comes in three steps, so that a window recomputing as the user
// types redoes only the step whose inputs changed:
//   MeasurePull (this file)   - each row's need, flow per gph of rating and
//                               fuel flow; needs the engine and the pump
//   CheckPull (pull_check.h)  - what a controller delivers at each row
//                               through the nozzles, and the summary
//   SuggestProgressivePoints (progressive_suggestion.h)
//                             - the progressive start and full points that
//                               fit the need best
// TypicalPull (typical_pull.h) makes an assumed pull from the engine's
// figures until the user has a real one.

// The calculator's air flow: cubic feet per minute per RPM, litre and
// pressure ratio.
inline constexpr double CfmPerRpmLitre = 0.015;

struct PullInputs {
    // The top of the pull: the main window's figures and the calculator's
    // flow needed there, as shown.
    double MaxRpm = 0;
    double MaxBoostPsi = 0;
    double EngineLitres = 0;
    double FlowNeededGph = 0;
    // The planner's.
    double PumpPsi = 0;
    double LineLossPsi = 0;
    double Afr = 11.5;

    bool operator==(const PullInputs &) const = default;
};

// What a row needs and what the controller cannot change there.
struct PullRowFigures {
    double BoostPsi = 0;
    double NeedGph = 0;
    double FlowFactor = 0;          // full flow per gph of rating: sqrt(differential / 100), 0 without one
    std::optional<double> FuelGph;  // the engine's fuel flow; none without air flow or a positive AFR
};

struct PullFigures {
    double FlowNeededGph = 0;       // at the top of the pull
    std::vector<PullRowFigures> Rows; // in the pull's order
};

// Why there is no check: no flow is needed at the top of the pull, or its
// heat of compression is zero.
inline const std::string NoFlowAtTopMessage = "no flow needed at the top of the pull";

// Either the figures or the reason there are none.
struct PullFiguresResult {
    std::optional<PullFigures> Figures;
    std::string Error;
};

PullFiguresResult MeasurePull(const PullInputs &inputs, std::span<const PullRow> rows);

// Each row's figures, one row at a time, as MeasurePull gives them: for a
// pull too long to hold.
class RowMeasure {
public:
    // None where MeasurePull gives no figures, for NoFlowAtTopMessage.
    static std::optional<RowMeasure> For(const PullInputs &inputs);
    PullRowFigures Of(const PullRow &row) const;

private:
    RowMeasure(const PullInputs &inputs, double topHeat) : inputs_(inputs), topHeat_(topHeat) {}
    PullInputs inputs_;
    double topHeat_;
};

// rpm x PR x (PR^(2/7) - 1) with PR = boost / 14.7 + 1: the air's mass flow
// times its isentropic temperature rise, 2/7 being (gamma - 1) / gamma for
// air. Zero unless both the RPM and the boost are above zero.
double HeatOfCompression(double rpm, double boostPsi);
