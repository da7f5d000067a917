#pragma once

#include <QLocale>
#include <QString>

struct CliReport;

// The report as lines for a person: the window's three figures, then the
// plan and the evaporation check. Numbers follow the locale. A plan or check
// that cannot be made adds no lines; its reason goes to stderr.
QString ReportText(const CliReport &report, const QLocale &locale = QLocale());
