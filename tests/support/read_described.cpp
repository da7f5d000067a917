/*
 * Turns a pull-file summary into one line of text, with small lambdas formatting line lists,
 * optional column names and the candidates not chosen.
 */
#include "read_described.h"

#include <QStringList>

QString Described(const PullFileSummary &summary)
{
    // Line numbers joined by blanks; an empty list gives an empty string, which shows as "()".
    const auto lines = [](const std::vector<std::size_t> &numbers) {
        QStringList texts;
        for (const std::size_t line : numbers)
            texts << QString::number(line);
        return texts.join(' ');
    };
    const auto column = [](const std::optional<std::string> &cell) {
        return cell ? QStringLiteral("\"%1\"").arg(QString::fromStdString(*cell)) : QStringLiteral("none");
    };
    // Candidates not chosen show as " [a|b]" with a leading blank, or as nothing when there are
    // none.
    const auto others = [](const std::vector<std::string> &cells) {
        QStringList texts;
        for (const std::string &cell : cells)
            texts << QString::fromStdString(cell);
        return texts.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(texts.join('|'));
    };
    // A tab is spelled out as "tab" so the line stays readable; any other separator shows as
    // itself.
    const QString separator = summary.Separator == '\t' ? QStringLiteral("tab") : QString(QChar(summary.Separator));
    QString unit = QString::fromStdString(summary.BoostUnit);
    if (summary.BoostUnitInferred)
        unit += QStringLiteral(" inferred");
    if (summary.BoostUnitGiven)
        unit += QStringLiteral(" given");
    // The markers run to %14: the single-value arg calls fill %1 to %5, then the nine-argument
    // call fills the nine lowest that are left, %6 to %14, in its order.
    return QStringLiteral("%1: read %2, skipped %3 (%4), implausible %5 (%6), rpm %7%8, boost %9%10 %11 %12, "
                          "separator %13, time %14")
        .arg(QString::fromStdString(summary.Layout))
        .arg(summary.RowsRead)
        .arg(summary.RowsSkipped)
        .arg(lines(summary.SkippedLines))
        .arg(summary.RowsImplausible)
        .arg(lines(summary.ImplausibleLines), column(summary.RpmColumn), others(summary.RpmCandidates),
             column(summary.BoostColumn), others(summary.BoostCandidates), unit,
             summary.Absolute ? QStringLiteral("absolute") : QStringLiteral("gauge"), separator,
             summary.HasTime ? column(summary.TimeColumn) : QStringLiteral("none"));
}
