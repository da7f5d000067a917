#pragma once

#include "pull/pull_check.h"
#include "pull/pull_row.h"
#include "ui/planner/pull/pull_text.h"
#include "ui/planner/shared/display_units.h"
#include "ui/planner/shared/paper_grid.h"

#include <cstddef>
#include <optional>
#include <vector>

// A printout lists a pull's rows up to this many.
inline constexpr std::size_t PrintedRowsAtMost = 100;

// Which rows of the part a printout lists (indices into the whole pull, in
// order): all of them when there are `most` or fewer; else the rows that
// matter, all of them when they are that few, or `most` of them spread
// evenly from the first to the last. The worst row, when there is one, is
// always among them.
std::vector<std::size_t> RowsToPrint(const PullCheck &check, const PullPart &part, double mattersFromGph,
                                     std::size_t most = PrintedRowsAtMost);

// Those rows as a grid for paper: row number, RPM, boost, need,
// delivered, coverage and fuel share, the rows that matter marked, and a
// note that says so and how many of the part's rows are listed.
PaperGrid PrintedPullRows(const std::vector<PullRow> &rows, const PullCheck &check, const PullPart &part,
                          double mattersFromGph, const DisplayUnits &units);
