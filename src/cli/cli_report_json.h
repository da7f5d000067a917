#pragma once

#include <string>

struct CliReport;

// The report as one JSON object on one line, numbers in C notation.
std::string ReportJson(const CliReport &report);

// What --json prints when the figures overflow.
std::string OverflowJson();
