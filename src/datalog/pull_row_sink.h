#pragma once

#include "pull/pull_row.h"

#include <cstddef>

// Where a reader hands a log's rows on as it reads them, so that a long log
// need not be held whole: the rows kept, in file order, boost in gauge psi.
class PullRowSink {
public:
    virtual ~PullRowSink() = default;
    // Before the first row: whether the rows may carry a time.
    virtual void Begin(bool timed) = 0;
    // seconds: NaN where the row's time is blank or the log has none; line:
    // the 1-based line the row came from (a binary log's block).
    virtual void Take(const PullRow &row, double seconds, std::size_t line) = 0;
};
