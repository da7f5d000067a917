#pragma once

#include "ui/planner/shared/line_plot.h"

#include <QStringList>

#include <vector>

class QPagedPaintDevice;
class QTextDocument;

// One tab of the planner as printed: its lines and its plot.
struct PrintedSection {
    QString Title;
    QStringList Lines;
    PlotData Plot;
    bool HasPlot = false;
};

// The whole plan as a document of pages, for a printer or a PDF: the
// heading (its first line the title), then each section's answers with its
// plot, then the explanations, dark on white.
void BuildPrintout(QTextDocument &document, const QStringList &heading, const std::vector<PrintedSection> &sections,
                   const QStringList &explanations = {});

// The paper the user's locale uses: Letter in the United States and
// Canada, A4 elsewhere.
class QPageSize;
QPageSize LocalPaper();
