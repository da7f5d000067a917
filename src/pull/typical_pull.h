#pragma once

#include "pull/pull_row.h"

#include <cstddef>
#include <vector>

// A typical pull assumed from the engine's Max RPM and Max Boost, for before
// the user has a real one: rows every 250 rpm from 30 % of Max RPM (rounded up
// to a multiple of 250) below Max RPM, then Max RPM itself; no boost below
// 40 % of Max RPM, Max Boost from 60 %, linear between. Empty unless Max RPM
// is above zero.
//
// At most MaxTypicalPullRows rows: beyond about 357,000 rpm the step widens
// to whole multiples of 250 rpm.
inline constexpr std::size_t MaxTypicalPullRows = 1000;

std::vector<PullRow> TypicalPull(double maxRpm, double maxBoostPsi);
