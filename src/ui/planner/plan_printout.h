#pragma once

#include "ui/planner/shared/line_plot.h"

#include <QStringList>

#include <vector>

class QPageSize;
class QTextDocument;

// One tab of the planner as printed: its lines and its plot.
struct PrintedSection {
    QString Title;
    QStringList Lines;
    PlotData Plot;
    bool HasPlot = false;
};

// A paragraph, or a grid made of a run of "Name: value" lines. A line
// "Before, name: value" gives the row "Name" a Before column beside its
// value; a grid with one carries the heading Now and Before.
struct PrintedBlock {
    QString Paragraph;
    QStringList Header;
    std::vector<QStringList> Rows;

    bool IsGrid() const { return !Rows.empty(); }
};
std::vector<PrintedBlock> PrintedBlocks(const QStringList &lines);

// The whole plan as a document of pages, for a printer or a PDF: the
// heading (its first line the title), then each section's answers as grids
// with its plot, then the explanations, dark on white.
void BuildPrintout(QTextDocument &document, const QStringList &heading, const std::vector<PrintedSection> &sections,
                   const QStringList &explanations = {});

// The paper the user's locale uses: Letter in the United States and
// Canada, A4 elsewhere.
QPageSize LocalPaper();
