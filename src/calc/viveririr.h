#pragma once

// Viveririr sizes a water/methanol injection system. The pieces, in the
// order data flows through them:
//   window (src/ui/form1)         - the boxes the user types into and reads
//   command (src/calc/calculate_command, src/report/save_to_file)
//                                 - checks, converts, traps failures
//   arithmetic (this file)        - ComputeViveririr, plain C++ without Qt
//   result texts (src/calc/number_text)
//                                 - SingleText, written back into the window
// Failures travel as AppError (src/errors) to the command's trap, which shows
// them with ShowErrorMessage.

struct ViveririrInputs {
    float MaxRpm = 0;
    float MaxBoost = 0;
    float EngineLiters = 0;
};

struct ViveririrResult {
    float Cfm = 0;
    float Btu = 0;
    float Gph = 0;
};

// The working quantities of one calculation, exposed so that tests can check
// each step and not only the three results.
struct ViveririrSteps {
    float RpmFactor = 0;
    float FlowTotal = 0;
    float AirFlowBase = 0;
    float PressureRatio = 0;
    float C = 0;
    float D = 0;
    ViveririrResult Result;
};

// Every quantity is stored in single precision; each step computes in double
// and rounds once when it stores. Throws AppError(ErrorNumber::Overflow) when
// any stored value falls outside the single range.
ViveririrResult ComputeViveririr(const ViveririrInputs &inputs);
ViveririrSteps ComputeViveririrSteps(const ViveririrInputs &inputs);

// Rounds a double to single precision as a store does; throws the overflow
// failure when the value lies outside the single range.
float StoreSingle(double value);
