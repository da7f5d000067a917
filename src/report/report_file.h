#pragma once

#include <QString>

// Where a report goes and how it gets there.

// Where the folder chooser starts: the program's folder when the user can
// write there, otherwise the user's documents folder, otherwise home. An
// installed program's folder is the system's, where saving always fails.
QString ReportStartFolder(const QString &programFolder);

// The chosen folder exactly as chosen (folder names may begin or end in
// blanks), ending in one separator; empty when nothing was chosen.
QString ReportFolderPath(const QString &chosenFolder);

// The typed name without surrounding blanks, with ".txt" added unless it
// already ends in ".txt" in any letter case; empty when nothing was typed.
QString ReportFileName(const QString &typedName);

// The folder path and the file name joined, as a clean absolute path.
QString ReportTargetPath(const QString &folderPath, const QString &fileName);

// Writes the report in the system's 8-bit encoding, followed by one CR LF.
// Where the folder takes a temporary file, the file is replaced in one step:
// a failed write leaves an earlier file of the same name as it was and no
// partial file behind. In a folder the user cannot write in, a writable
// earlier file is overwritten in place instead. Throws AppError.
void WriteReportFile(const QString &target, const QString &reportText);
