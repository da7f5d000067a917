#pragma once

#include "viveririr_version.h"

#include <QString>

// The vendor's name and contact lines, kept in one place: the report, the
// About window and the web-site link all read them from here.
namespace Vendor {
inline const QString ReportTitle = QStringLiteral("Ravenmoor Dorired Viveririr");
inline const QString AboutTitle = QStringLiteral("Ravenmoor Viveririr ") + QLatin1String(ViveririrVersion);
inline const QString Street = QStringLiteral("4410 Harbor Road");
inline const QString CityLine = QStringLiteral("Lakeview, OR 97630");
inline const QString Telephone = QStringLiteral("Tel: (555) 555-0142");
inline const QString WebAddress = QStringLiteral("https://www.example.com");
inline const QString Email = QStringLiteral("sales@example.com");
// Opens the report's closing paragraph; the program's own lines go on with
// "calculates CFM, BTU and ...".
inline const QString ProgramSentenceStart = QStringLiteral("Ravenmoor's Viveririr calculator");
}
