#pragma once

#include <optional>
#include <string>

// Will the injected fluid evaporate before it reaches the port? Plain C++
// without Qt.
//
// The model: adiabatic mixing of the fluid into the charge air between the
// injection point and the port. All of the methanol evaporates; water
// evaporates until the charge is saturated at its new temperature. The heat
// comes from the charge air alone; the sensible heat of the liquid and of
// the vapour is neglected.

struct EvaporationInputs {
    double FlowGph = 0;   // the flow injected
    double Cfm = 0;       // the engine's air flow, at 0.0765 lb/ft^3
    double BoostPsi = 0;
    double ChargeInC = 60; // charge temperature before injection
    double AmbientC = 25;
    double HumidityPercent = 50;
    double MethanolPercent = 50; // share of the mix by volume
};

// What the search for the full-evaporation limit found.
enum class FullEvaporationLimit {
    NotSought,         // the check was asked to skip it
    Found,             // the limit is the figure
    IncomingAirTooWet, // 0: the incoming air already holds more water than the charge can
    NoWater,           // none: a mix without water leaves none over
    AboveSearchRange,  // none: every flow up to EvaporationLimitSearchGph evaporates fully
};

struct Evaporation {
    double AirKgPerMin = 0;
    double WaterKgPerMin = 0;
    double MethanolKgPerMin = 0;
    double ChargeOutC = 0;
    double EvaporatedPercent = 0;                   // of the injected mass
    std::optional<double> WaterEvaporatedPercent;   // none without water
    bool Saturated = false;                         // water is left over
    std::optional<double> FullEvaporationLimitGph;  // none when there is no limit
    FullEvaporationLimit Limit = FullEvaporationLimit::NotSought;
};

// Why the check cannot be made: there is no flow, or the charge would have
// to cool below 0 degrees C (or starts there), where water freezes.
inline const std::string NoFlowToCheckMessage = "no flow to check";
inline const std::string BelowFreezingMessage =
    "the charge would fall below freezing, which this check does not model";

// The inputs, one by one; the ambient temperature is judged with its
// humidity.
enum class EvaporationInput { Flow, AirFlow, Boost, ChargeTemperature, AmbientTemperature, Humidity, Methanol };

// Either the check's figures or the reason it cannot be made: one of the
// messages above, or an input outside physical sense (see below), which
// RefusedInput then names. A flow that is not above zero is no flow to
// check, whatever the other inputs.
struct EvaporationResult {
    std::optional<Evaporation> Check;
    std::string Error;
    std::optional<EvaporationInput> RefusedInput;
};

// The charge temperature after injection is found to 1e-6 K. The full
// evaporation limit is the largest flow of this mix, to 1e-5 relative, that
// leaves no water over without the charge falling below freezing: none for a
// mix without water or when every flow up to 10,000 gph evaporates, 0 when the
// incoming air already holds more water than the charge can.
// The largest flow the full-evaporation limit is looked for up to.
inline constexpr double EvaporationLimitSearchGph = 10000;

// Whether the check also looks for the full-evaporation limit, which does
// not depend on the flow: a curve over many flows needs it once at most.
enum class EvaporationLimit { Find, Skip };

EvaporationResult CheckEvaporation(const EvaporationInputs &inputs,
                                   EvaporationLimit limit = EvaporationLimit::Find);

// Inputs outside physical sense, which the check refuses: each function
// says what is wrong with one input, or none when it is usable, so that a
// form can say so beside the box that holds it. The messages are clauses
// such as "the humidity is outside 0 to 100 %". A flow or charge
// temperature the check cannot model but that could be real (no flow, a
// charge at or below freezing) is not refused here: the check says why it
// cannot be made.
std::optional<std::string> FlowProblem(double flowGph);
std::optional<std::string> AirFlowProblem(double cfm);
std::optional<std::string> BoostProblem(double boostPsi);
std::optional<std::string> ChargeTemperatureProblem(double chargeInC);
// The ambient air cannot hold a humidity whose water vapour would reach the
// atmosphere's pressure; with a humidity outside 0 to 100 % only the
// temperature is judged (HumidityProblem says what is wrong).
std::optional<std::string> AmbientProblem(double ambientC, double humidityPercent);
std::optional<std::string> HumidityProblem(double humidityPercent);
std::optional<std::string> MethanolProblem(double methanolPercent);

struct EvaporationInputProblem {
    EvaporationInput Input;
    std::string Message;
};

// The first input, in the order of EvaporationInput, that the check refuses.
std::optional<EvaporationInputProblem> FirstInputProblem(const EvaporationInputs &inputs);

// The highest charge temperature the check models: water's critical point,
// above which there is no liquid water to evaporate.
inline constexpr double HighestChargeC = 373.946;
inline constexpr double AbsoluteZeroC = -273.15;

inline const std::string ChargeTooHotMessage =
    "the charge temperature is above 373.946 °C (705.1 °F), water's critical point, which this check does not model";
inline const std::string ChargeBelowAbsoluteZeroMessage =
    "the charge temperature is below absolute zero, -273.15 °C (-459.67 °F)";
inline const std::string AmbientBelowAbsoluteZeroMessage =
    "the ambient temperature is below absolute zero, -273.15 °C (-459.67 °F)";
inline const std::string AmbientTooHumidMessage =
    "air at this temperature cannot hold this humidity: its water vapour would reach the atmosphere's pressure";
inline const std::string HumidityOutOfRangeMessage = "the humidity is outside 0 to 100 %";
inline const std::string MethanolOutOfRangeMessage = "the methanol share is outside 0 to 100 %";
inline const std::string BoostBelowVacuumMessage = "the boost is at or below -14.7 psi, a perfect vacuum";
inline const std::string NoAirFlowMessage = "the engine's air flow is not above zero";

// Saturation pressure of water over liquid water, kPa, at a temperature in
// degrees Celsius; 0 where the formula's low range ends, far below any
// temperature that holds water vapour worth counting.
double WaterSaturationKpa(double celsius);
