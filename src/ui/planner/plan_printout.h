#pragma once

#include "ui/planner/shared/line_plot.h"
#include "ui/planner/shared/paper_grid.h"

#include <QSizeF>
#include <QStringList>

#include <vector>

class QTextDocument;

// One tab of the planner as printed: its lines, its plot and the rows it
// lists after the plot.
struct PrintedSection {
    QString Title;
    QStringList Lines;
    PlotData Plot;
    bool HasPlot = false;
    PaperGrid Rows;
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

// What a printout holds: its title, the lines under it (notes, the date,
// the shared inputs: grids where they are "Name: value"), each section,
// and the explanations, printed after all the answers.
struct Printout {
    QString Title;
    QStringList Heading;
    std::vector<PrintedSection> Sections;
    QStringList Explanations;
};

// The whole plan as a document of pages of `page` (a page's body, in the
// units of the document's layout), dark on white. A section keeps its
// heading, grids and plot on one page: it starts a new page only when it
// does not fit on what is left of one, and one taller than a page goes on
// over the next pages, its heading repeated, marked "continued", at the
// top of each.
void BuildPrintout(QTextDocument &document, const Printout &printout, QSizeF page);

// Where each part of a built printout landed, in the document's order.
struct PrintedPart {
    enum class Kind { Heading, Text, Grid, Plot };
    int Section = -1; // -1: the title and the lines under it
    Kind What = Kind::Text;
    bool Continued = false; // a section's heading repeated on a later page
    int FirstPage = 0;      // from 0
    int LastPage = 0;
    double Top = 0; // in the document, pages one under the other
    double Bottom = 0;
};
std::vector<PrintedPart> PrintedParts(const QTextDocument &document);
