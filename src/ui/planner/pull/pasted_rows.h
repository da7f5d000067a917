#pragma once

#include "datalog/pull_file.h"
#include "plan/units.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

// Rows pasted into the pull's table, as spreadsheets and the table itself
// copy them. Text whose header names an RPM and a pressure column is read as
// a datalog is (units from the header, else psi gauge and kPa absolute).
// Otherwise each line is an RPM and a boost in the table's pressure unit,
// separated by a tab, a semicolon, a comma or blanks, in the user's locale
// or in C notation; a first line that is not two numbers is a header.
struct PastedRows {
    std::vector<PullRow> Rows;   // boost in gauge psi
    std::vector<double> Times;   // seconds, when a log's time column came along
    std::optional<PullFileSummary> Summary; // what a datalog's header said
    QString Error;               // why nothing was taken
};

PastedRows ReadPastedRows(const QString &text, PressureUnit unit, const QLocale &locale);
