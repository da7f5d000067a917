#pragma once

#include "notation.h"

#include "pull/pull_controller.h"

#include <QString>

#include <optional>

// The controller --controller names: "switch:S", "two-stage:S1:S2" or
// "progressive:S:F", set points in psi of boost read in the run's notation,
// or "progressive:auto" for the progressive points the pull check suggests.

// Either the controller, none for progressive:auto, or what is wrong with
// the setting, naming it.
struct ControllerSetting {
    std::optional<PullController> Controller;
    QString Error; // empty when the setting can be used
};

ControllerSetting ReadControllerSetting(const QString &setting, const Notation &notation);
