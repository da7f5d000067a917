#pragma once

#include "log_units.h"
#include "pull/pull_row.h"

#include <optional>
#include <span>
#include <vector>

// A pressure column's unit from its values, where the log does not write
// it. Each candidate is tried on the rows: at rest (the rows below 30 % of
// the log's highest RPM) a manifold pressure sits between deep vacuum and a
// little above the atmosphere, and its peak shows boost without passing
// what a real engine does. The candidate that fits best is chosen; where
// several fit alike, the preferred one if it is among them, else none (the
// values cannot tell). None, too, where no candidate fits.

// rows: RPM and the pressure as read, in the column's own unit.
// candidates: with Absolute set; preferred: an index into them. The index
// of the candidate chosen.
std::optional<std::size_t> InferPressureUnit(std::span<const PullRow> rows,
                                             const std::vector<PressureReading> &candidates, std::size_t preferred);
