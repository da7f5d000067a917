#pragma once

#include "datalog/pull_file.h"
#include "datalog_text/what_was_read.h"
#include "ui/planner/shared/display_units.h"
#include "pull/progressive_suggestion.h"
#include "pull/pull_check.h"
#include "pull/pull_row.h"
#include "setup/setup.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

// The pull check in words: the texts the Pull tab shows, copies and prints.

// What a paste took, for the line above the table (a file's is
// WhatWasRead): "12 rows pasted at row 3: RPM from ...". `pastedAt` is the
// row the pasted rows went in at, 0-based.
QString WhatWasPasted(std::size_t rows, const PullFileSummary *summary, std::optional<std::size_t> pastedAt,
                      const DisplayUnits &units);

// The line above the table while it holds the typical pull.
QString AssumedPullText(double maxRpm, double maxBoostPsi, const DisplayUnits &units);
// What that line and the summary say of the screen alone, left off paper.
inline const QString AssumedPullHint = QStringLiteral(" Type, paste or open your own.");
inline const QString MarkedInTheTable = QStringLiteral(", marked in the table");

// The rows the answer speaks of: the whole pull, or one pull of a drive,
// with their summary (rows numbered as in the whole log).
struct PullPart {
    std::size_t First = 0;
    std::size_t Last = 0; // included
    PullSummary Summary;
};
PullPart WholePull(const PullCheck &check);

// The one or two sentences of the check: "From 3,500 to 6,500 rpm the
// nozzles deliver 100.6–162.5 % of the need; at 4,000 rpm they spray
// 19.7 % of the fuel flow." and how many rows get less than 90 %.
// The rows that matter need at least `mattersFromGph`.
QString PullSentences(const std::vector<PullRow> &rows, const PullCheck &check, const PullPart &part,
                      double mattersFromGph, const DisplayUnits &units);

// The summary as the grid shows it.
struct PullSummaryCells {
    QString RowsThatMatter;
    QString Worst;
    QString Best;
    QString Below90;
    QString AboveFuelBand; // rows spraying more of the fuel flow than the band's top
};
PullSummaryCells DescribePullSummary(const std::vector<PullRow> &rows, const PullCheck &check, const PullPart &part,
                                     double mattersFromGph, const DisplayUnits &units);

// The kit a pull kept for comparison was checked with: "950 rows to
// 6,500 rpm at 20 psi, 2 L; pump 200 psi, line loss 0 psi; a boost switch at
// 5 psi; installed 3 gph".
QString BeforeKitText(const SetupBefore &before, const DisplayUnits &units);

// "Suggested: start 9.0 psi, full 20.90 psi.", or why there is none.
QString SuggestionText(const ProgressiveSuggestion &suggestion, const DisplayUnits &units);

// How the check works, in a few lines, in the user's notation.
QStringList PullModelLines(const DisplayUnits &units);

// A row as a line of the copied text.
QString PullRowLine(const PullRow &row, const PullRowCheck &check, const DisplayUnits &units);

// The row names of the summary grid.
inline const QString RowsThatMatterName = QStringLiteral("Rows that matter");
inline const QString WorstName = QStringLiteral("Worst coverage");
inline const QString BestName = QStringLiteral("Best coverage");
inline const QString Below90Name = QStringLiteral("Below 90 %");
inline const QString AboveFuelBandName = QStringLiteral("Above 25 % of the fuel");

// The decimals the suggested points are shown with: a start in steps of
// 0.1 psi, and a full point one digit finer.
int SuggestedStartDecimals(PressureUnit unit);
int SuggestedFullDecimals(PressureUnit unit);
