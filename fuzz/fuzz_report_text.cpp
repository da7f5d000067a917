// The report, built from whatever the six boxes can hold.
#include "fuzz_input.h"
#include "report/report_text.h"
#include "ui/single_line_validator.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzInput input(data, size, 6);
    // The boxes hold one line each: the inputs by their validator, the
    // results because the program writes them.
    QStringList boxes;
    for (const QString &text : input.texts)
        boxes << SingleLineText(text);

    const ReportBoxTexts texts{boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5]};
    const QString report = BuildReportText(texts);
    const QStringList lines = report.split(QStringLiteral("\r\n"));
    FUZZ_CHECK(lines.size() == 34);
    FUZZ_CHECK(report.count(QLatin1Char('\n')) == 33);
    FUZZ_CHECK(report.endsWith(QStringLiteral("available.")));
    FUZZ_CHECK(lines[11] == QStringLiteral(" RPM   \t") + texts.rpm);
    FUZZ_CHECK(lines[12] == QStringLiteral(" Boost \t") + texts.boost);
    FUZZ_CHECK(lines[13] == QStringLiteral(" Liters\t") + texts.liters);
    FUZZ_CHECK(lines[18] == QStringLiteral(" ") + texts.gph + QStringLiteral(" of fluid flow needed @ 100 psi"));
    FUZZ_CHECK(lines[23] == QStringLiteral(" CFM   \t") + texts.cfm);
    FUZZ_CHECK(lines[24] == QStringLiteral(" BTU   \t") + texts.btu);
    return 0;
}
