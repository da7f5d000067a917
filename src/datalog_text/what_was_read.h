#pragma once

#include "datalog/pull_file.h"

#include <QLocale>
#include <QString>

#include <cstddef>

// What was read from a pull file, in words and the user's locale: the same
// sentence in the window's line above the pull and in the tool's output.

// "1,842 rows", grouped as the locale groups counts.
QString RowCount(std::size_t count, const QLocale &locale);

// "1,842 rows from run3.csv (HP Tuners layout): RPM from "Engine Speed
// (rpm)", boost from "MAP" (hPa, inferred, absolute; also found: "MGP",
// "Boost"); separator ";", time from "Time (s)"; 3 rows skipped (lines 17,
// 18, 240); 2 implausible samples skipped (lines 90, 91)." Parts that do
// not apply are left out; lists name five, then "and N more". For plain
// rows, "12 rows from pull.csv: plain RPM and boost rows in psi."
QString WhatWasRead(const PullFileSummary &summary, const QLocale &locale);

// The columns and the rows left out alone, for rows read from pasted text:
// "RPM from "RPM", boost from "Boost" (psi, gauge); 1 row skipped (line 3)".
// Line numbers are not grouped, so that a list of them stays readable.
QString ColumnsAndSkipped(const PullFileSummary &summary, const QLocale &locale);
