#pragma once

#include <QString>

// The six texts a report is built from, as the window's boxes show them.
struct ReportBoxTexts {
    QString rpm;
    QString boost;
    QString liters;
    QString gph; // already ends in " gph"
    QString cfm;
    QString btu;
};

// The 34-line report: CR LF between lines and none after the last; the box
// texts are copied verbatim.
QString BuildReportText(const ReportBoxTexts &boxes);
