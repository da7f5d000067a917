#pragma once

#include "cli_options.h"

#include "setup/setup.h"

#include <QString>

// What a set-up given with --setup stands for among the tool's options: the
// options of the checks it records. Options given beside it override these.

PlanOptions PlanOptionsOf(const Setup &setup);
EvaporationOptions EvaporationOptionsOf(const Setup &setup);

// The pull check along the pull the set-up holds, under the set-up's file
// name where it holds rows typed rather than read from a log; or what is
// wrong, naming the key.
struct SetupPullOptions {
    std::optional<PullOptions> Options;
    QString Error;
};
SetupPullOptions PullOptionsOf(const Setup &setup, const QString &fileName);
