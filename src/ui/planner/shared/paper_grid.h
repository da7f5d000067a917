#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Rows of figures as a printout lists them: a header over the columns, the
// rows' cells, the rows to mark (printed in bold) and a line that says
// what the rows are.
struct PaperGrid {
    QString Note;
    QStringList Header;
    std::vector<QStringList> Rows;
    std::vector<bool> Marked; // beside Rows

    bool IsEmpty() const { return Rows.empty(); }
};
