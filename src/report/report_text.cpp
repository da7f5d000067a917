/*
 * Lays out the saved report as a fixed list of lines joined with CR LF. It holds the vendor's
 * contact lines, an inputs section, the injector flow, the CFM and BTU figures copied verbatim
 * from the boxes, and a closing paragraph.
 */
#include "report_text.h"

#include "vendor.h"

#include <QStringList>

QString BuildReportText(const ReportBoxTexts &boxes)
{
    // Each section heading has a 16-character "=" rule above and below it; the closing paragraph
    // uses a 58-star line instead.
    const QString rule(16, QLatin1Char('='));
    const QString stars(58, QLatin1Char('*'));
    const QString tab(QLatin1Char('\t'));
    // 34 entries, so the join puts 33 CR LF between them and none after the last. Each label is
    // padded to 7 characters before its tab so the values line up.
    const QStringList lines{
        Vendor::ReportTitle,
        Vendor::Street,
        Vendor::CityLine,
        Vendor::Telephone,
        Vendor::WebAddress,
        Vendor::Email,
        QString(),
        QString(),
        rule,
        QStringLiteral("Inputs"),
        rule,
        QStringLiteral(" RPM   ") + tab + boxes.rpm,
        QStringLiteral(" Boost ") + tab + boxes.boost,
        QStringLiteral(" Liters") + tab + boxes.liters,
        QString(),
        rule,
        QStringLiteral("Injector"),
        rule,
        QStringLiteral(" ") + boxes.gph + QStringLiteral(" of fluid flow needed @ 100 psi"),
        QString(),
        rule,
        QStringLiteral("Other Info "),
        rule,
        QStringLiteral(" CFM   ") + tab + boxes.cfm,
        QStringLiteral(" BTU   ") + tab + boxes.btu,
        QString(),
        QString(),
        stars,
        QString(20, QLatin1Char(' ')) + QStringLiteral("About this Program"),
        stars,
        Vendor::ProgramSentenceStart,
        QStringLiteral("calculates CFM, BTU and the Gph needed to keep air"),
        QStringLiteral("intake temperatures close to ambient. When choosing a"),
        QStringLiteral("nozzle always round Gph down to the closest size available."),
    };
    return lines.join(QStringLiteral("\r\n"));
}
