/*
 * Builds a one-sentence account of what was read from a pull file, taken from a PullFileSummary.
 * WhatWasRead opens with the row count, the file name and the layout title. It then gives either
 * the plain-rows wording, when the RPM or boost column is missing, or the columns from ColumnsRead
 * followed by the separator and time column. It ends with the skipped-row clauses from Skipped.
 * ColumnsAndSkipped gives only the columns and the skipped parts. Counts are grouped as the locale
 * groups them, line and block numbers are not, and lists show at most Listed items before counting
 * the rest.
 */
#include "what_was_read.h"

#include "datalog/log_layouts.h"

#include <QStringList>

namespace {

// Names and lines listed, the rest counted.
constexpr qsizetype Listed = 5;

QString Grouped(std::size_t count, const QLocale &locale)
{
    // Working on a copy leaves the caller's locale untouched. Clearing the options drops any
    // OmitGroupSeparator it carries, so 1842 reads "1,842" in an English locale.
    QLocale grouped = locale;
    grouped.setNumberOptions({});
    return grouped.toString(static_cast<qulonglong>(count));
}

QString Quoted(const std::string &text)
{
    return QLatin1Char('"') + QString::fromStdString(text) + QLatin1Char('"');
}

// "\"MGP\", \"Boost\"", the sixth on as "and 2 more".
QString NamesList(const std::vector<std::string> &names, const QLocale &locale)
{
    QStringList quoted;
    for (const std::string &name : names) {
        // With seven names, five are quoted and the last two become " and 2 more" below.
        if (quoted.size() == Listed)
            break;
        quoted << Quoted(name);
    }
    QString text = quoted.join(QStringLiteral(", "));
    if (qsizetype(names.size()) > Listed)
        text += QStringLiteral(" and %1 more").arg(Grouped(names.size() - std::size_t(Listed), locale));
    return text;
}

// "3 rows skipped (lines 17, 18, 240)"; line numbers are not grouped, so
// that a list of them stays readable.
// "lines", or a binary log's "blocks".
QString RowsLeftOut(std::size_t count, const std::vector<std::size_t> &lines, const QString &what, bool blocks,
                    const QLocale &locale)
{
    QLocale ungrouped = locale;
    ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
    QStringList numbers;
    for (const std::size_t line : lines)
        numbers << ungrouped.toString(static_cast<qulonglong>(line));
    const QString one = blocks ? QStringLiteral("block ") : QStringLiteral("line ");
    const QString many = blocks ? QStringLiteral("blocks ") : QStringLiteral("lines ");
    QString where = (numbers.size() == 1 ? one : many) + numbers.join(QStringLiteral(", "));
    // `lines` holds only the numbers to show; the remainder of `count` is counted rather than
    // listed.
    if (count > lines.size())
        where += QStringLiteral(" and %1 more").arg(Grouped(count - lines.size(), locale));
    return QStringLiteral("%1 %2 skipped (%3)").arg(Grouped(count, locale), what, where);
}

QString Skipped(const PullFileSummary &summary, const QLocale &locale)
{
    QString text;
    // Each clause starts with "; " because it is appended after the columns text. The layout "mlg"
    // names blocks instead of lines.
    if (summary.RowsSkipped > 0)
        text += QStringLiteral("; ") + RowsLeftOut(summary.RowsSkipped, summary.SkippedLines,
                                                  summary.RowsSkipped == 1 ? QStringLiteral("row")
                                                                           : QStringLiteral("rows"),
                                                  summary.Layout == "mlg", locale);
    if (summary.RowsImplausible > 0)
        text += QStringLiteral("; ") + RowsLeftOut(summary.RowsImplausible, summary.ImplausibleLines,
                                                  summary.RowsImplausible == 1
                                                      ? QStringLiteral("implausible sample")
                                                      : QStringLiteral("implausible samples"),
                                                  summary.Layout == "mlg", locale);
    return text;
}

// "hPa, inferred, absolute; also found: "MGP", "Boost""
QString PressureRead(const PullFileSummary &summary, const QLocale &locale)
{
    QString text = QString::fromStdString(summary.BoostUnit);
    // A unit that was given wins over one that was inferred; when it is neither, the unit stands
    // alone.
    if (summary.BoostUnitGiven)
        text += QStringLiteral(", given");
    else if (summary.BoostUnitInferred)
        text += QStringLiteral(", inferred");
    text += summary.Absolute ? QStringLiteral(", absolute") : QStringLiteral(", gauge");
    if (!summary.BoostCandidates.empty())
        text += QStringLiteral("; also found: ") + NamesList(summary.BoostCandidates, locale);
    return text;
}

// "RPM from "RPM", boost from "MAP" (kPa, absolute)"
QString ColumnsRead(const PullFileSummary &summary, const QLocale &locale)
{
    // A missing column shows as empty quotes. WhatWasRead only gets here with both columns
    // present, but ColumnsAndSkipped calls this regardless.
    QString text = QStringLiteral("RPM from %1").arg(Quoted(summary.RpmColumn.value_or(std::string())));
    if (!summary.RpmCandidates.empty())
        text += QStringLiteral(" (also found: %1)").arg(NamesList(summary.RpmCandidates, locale));
    return text + QStringLiteral(", boost from %1 (%2)")
                      .arg(Quoted(summary.BoostColumn.value_or(std::string())), PressureRead(summary, locale));
}

QString SeparatorName(char separator)
{
    // A tab cannot be seen, so it is named in words; any other character is shown in quotes.
    return separator == '\t' ? QStringLiteral("tab") : QStringLiteral("\"%1\"").arg(QLatin1Char(separator));
}

} // namespace

QString RowCount(std::size_t count, const QLocale &locale)
{
    return (count == 1 ? QStringLiteral("%1 row") : QStringLiteral("%1 rows")).arg(Grouped(count, locale));
}

QString ColumnsAndSkipped(const PullFileSummary &summary, const QLocale &locale)
{
    return ColumnsRead(summary, locale) + Skipped(summary, locale);
}

QString WhatWasRead(const PullFileSummary &summary, const QLocale &locale)
{
    QString start = QStringLiteral("%1 from %2").arg(RowCount(summary.RowsRead, locale),
                                                     QString::fromStdString(summary.File));
    const std::string_view title = LayoutTitle(summary.Layout);
    // A layout with no title adds no layout part.
    if (!title.empty())
        start += QStringLiteral(" (%1 layout)").arg(QString::fromUtf8(title.data(), qsizetype(title.size())));
    start += QStringLiteral(": ");
    // Without both columns the rows are plain pairs, so there is no column, separator or time to
    // report.
    if (!summary.RpmColumn || !summary.BoostColumn) {
        QString unit = QString::fromStdString(summary.BoostUnit);
        if (summary.Absolute)
            unit += QStringLiteral(", absolute");
        return start + QStringLiteral("plain RPM and boost rows in %1").arg(unit) + Skipped(summary, locale)
            + QLatin1Char('.');
    }
    // A binary log has fields, not a separator.
    const bool binary = summary.Layout == "mlg";
    QString text = ColumnsRead(summary, locale);
    if (!binary)
        text += QStringLiteral("; separator ") + SeparatorName(summary.Separator);
    // For a text file the time follows the separator clause with ", ". A binary log has no
    // separator clause, so its time clause starts with "; ".
    if (summary.HasTime && summary.TimeColumn)
        text += (binary ? QStringLiteral("; time from %1") : QStringLiteral(", time from %1"))
                    .arg(Quoted(*summary.TimeColumn));
    return start + text + Skipped(summary, locale) + QLatin1Char('.');
}
