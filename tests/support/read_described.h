#pragma once

#include "datalog/pull_file.h"

#include <QString>

// "csv: read 3, skipped 1 (4), implausible 0 (), rpm "RPM", boost "MAP" kPa
// absolute, separator ",", time "Time"": everything the summary says of
// how the file was read, in one line that a failed comparison shows whole;
// the candidates not chosen follow their kind in brackets, and "inferred"
// or "given" the unit.
QString Described(const PullFileSummary &summary);
