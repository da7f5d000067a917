#pragma once

#include <QLocale>

class OutputFile;
struct CliPull;

// Writes the pull check as lines for a person: what was read from the file,
// then, when the check can be made, the controller and nozzles, a table of
// the rows with aligned columns ("none" where the model gives no figure) and
// the summary. Numbers follow the locale. A long pull is written in pieces.
void WritePullText(const CliPull &pull, const QLocale &locale, OutputFile &output);
