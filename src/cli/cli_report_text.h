#pragma once

#include <QLocale>
#include <QString>

class OutputFile;
struct CliReport;

// Writes the report as lines for a person: the window's three figures, then
// the plan, the evaporation check and the pull check. Numbers follow the
// locale. A plan or check that cannot be made adds no lines (but for what a
// pull file held); its reason goes to stderr.
void WriteReportText(const CliReport &report, const QLocale &locale, OutputFile &output);
