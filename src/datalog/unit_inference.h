#pragma once

#include "log_units.h"
#include "pull/pull_row.h"

#include <optional>
#include <span>
#include <string>

// A pressure column's unit where the log writes none, from the name's own
// unit and the values. The values never choose a unit for showing boost:
// a log of a naturally aspirated engine, an idle or an overrun is as likely
// as one with boost. They only rule out what cannot be.
//
// Rows counted are those whose RPM is an engine's (0 to 20,000); idle rows
// run at 400 to 1,500 rpm.

// Whether readings in the unit fit an engine: no more than 2 % of the rows
// counted beyond the kind's band (absolute 10 to 400 kPa, gauge -14.7 to 60
// psi), nor of the idle rows above an idle's (110 kPa absolute, 3 psi of
// boost). rows: RPM and the pressure as read. reading: with Absolute set.
bool PlausibleReading(std::span<const PullRow> rows, const PressureReading &reading);

struct InferredUnit {
    std::optional<PressureReading> Reading;
    std::string Why; // without a reading: "its values fit no one unit"
};

// The name's own unit (with Absolute set) unless the values make it
// implausible; then the one other unit of the same kind that fits (absolute:
// kPa, hPa or mbar, bar, psi; gauge: psi, kPa, bar), or none where none or
// several do. A boost gauge's psi column whose vacuum runs below -14.7 in
// more than 2 % of the rows, and never below -29.92, is psi above zero with
// inHg below; one whose rows all lie between -1 and 4 and peak above 0.3
// fits bar as well as psi and is not guessed.
InferredUnit InferUnwrittenUnit(std::span<const PullRow> rows, const PressureReading &own);
