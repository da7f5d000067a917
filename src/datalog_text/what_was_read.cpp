#include "what_was_read.h"

#include <QStringList>

namespace {

QString Grouped(std::size_t count, const QLocale &locale)
{
    QLocale grouped = locale;
    grouped.setNumberOptions({});
    return grouped.toString(static_cast<qulonglong>(count));
}

} // namespace

QString RowCount(std::size_t count, const QLocale &locale)
{
    return (count == 1 ? QStringLiteral("%1 row") : QStringLiteral("%1 rows")).arg(Grouped(count, locale));
}

QString ColumnsAndSkipped(const PullFileSummary &summary, const QLocale &locale)
{
    QString text = QStringLiteral("RPM from \"%1\", boost from \"%2\" (%3, %4)")
                       .arg(QString::fromStdString(summary.RpmColumn.value_or(std::string())),
                            QString::fromStdString(summary.BoostColumn.value_or(std::string())),
                            QString::fromStdString(summary.BoostUnit),
                            summary.Absolute ? QStringLiteral("absolute") : QStringLiteral("gauge"));
    if (summary.RowsSkipped == 0)
        return text;
    QLocale ungrouped = locale;
    ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
    QStringList lines;
    for (const std::size_t line : summary.SkippedLines)
        lines << ungrouped.toString(static_cast<qulonglong>(line));
    QString where = (lines.size() == 1 ? QStringLiteral("line ") : QStringLiteral("lines "))
        + lines.join(QStringLiteral(", "));
    if (summary.RowsSkipped > summary.SkippedLines.size())
        where += QStringLiteral(" and %1 more").arg(Grouped(summary.RowsSkipped - summary.SkippedLines.size(), locale));
    return text + QStringLiteral("; %1 skipped (%2)").arg(RowCount(summary.RowsSkipped, locale), where);
}

QString WhatWasRead(const PullFileSummary &summary, const QLocale &locale)
{
    const QString start = QStringLiteral("%1 from %2: ")
                              .arg(RowCount(summary.RowsRead, locale), QString::fromStdString(summary.File));
    if (!summary.RpmColumn || !summary.BoostColumn)
        return start + QStringLiteral("plain RPM and boost rows in psi.");
    return start + ColumnsAndSkipped(summary, locale) + QLatin1Char('.');
}
