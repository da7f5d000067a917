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

struct Evaporation {
    double AirKgPerMin = 0;
    double WaterKgPerMin = 0;
    double MethanolKgPerMin = 0;
    double ChargeOutC = 0;
    double EvaporatedPercent = 0;                   // of the injected mass
    std::optional<double> WaterEvaporatedPercent;   // none without water
    bool Saturated = false;                         // water is left over
    std::optional<double> FullEvaporationLimitGph;  // none when there is no limit
};

// Why the check cannot be made: there is no flow, or the charge would have
// to cool below 0 degrees C (or starts there), where water freezes.
inline const std::string NoFlowToCheckMessage = "no flow to check";
inline const std::string BelowFreezingMessage =
    "the charge would fall below freezing, which this check does not model";

// Either the check's figures or the reason it cannot be made (one of the
// messages above).
struct EvaporationResult {
    std::optional<Evaporation> Check;
    std::string Error;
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

// Saturation pressure of water over liquid water, kPa, at a temperature in
// degrees Celsius.
double WaterSaturationKpa(double celsius);
