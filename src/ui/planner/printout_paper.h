#pragma once

#include <QSizeF>
#include <QString>

class QPageSize;
class QPagedPaintDevice;
class QTextDocument;

// The printout on paper: the paper's size, margins and page numbers.

// Lays the document out for the paper's device, its margins at least
// 15 mm: the size of a page's body, less room at the foot for the page
// numbers, to call BuildPrintout with.
QSizeF UsePaper(QTextDocument &document, QPagedPaintDevice &paper);

// Prints a document laid out by UsePaper, page by page, each numbered at
// its foot ("Golf R, page 1 of 3").
void PrintPages(const QTextDocument &document, QPagedPaintDevice &paper, const QString &title);

// The paper the user's locale uses: Letter in the United States and
// Canada, A4 elsewhere.
QPageSize LocalPaper();
