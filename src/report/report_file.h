#pragma once

#include <QString>

// Where a report goes and how it gets there.

// The chosen folder without surrounding blanks, ending in one separator;
// empty when nothing was chosen.
QString ReportFolderPath(const QString &chosenFolder);

// The typed name without surrounding blanks, with ".txt" added unless it
// already ends in ".txt" in any letter case; empty when nothing was typed.
QString ReportFileName(const QString &typedName);

// Writes the report in the system's 8-bit encoding, followed by one CR LF.
// The file is replaced in one step: a failed write leaves an earlier file of
// the same name as it was and no partial file behind. Throws AppError.
void WriteReportFile(const QString &target, const QString &reportText);
