#pragma once

// One sample of a pull: the engine's speed and its boost in gauge psi
// (below zero in vacuum).
struct PullRow {
    double Rpm = 0;
    double BoostPsi = 0;

    bool operator==(const PullRow &) const = default;
};
