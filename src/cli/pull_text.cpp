#include "pull_text.h"

#include "output_file.h"
#include "pull_report.h"
#include "text_numbers.h"

#include "datalog_text/pull_warning_text.h"
#include "datalog_text/what_was_read.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

namespace {

constexpr double RowsThatMatterPercent = 100 * RowsThatMatterShareOfTop;

void Write(OutputFile &output, const QString &text)
{
    output.Write(text.toLocal8Bit().toStdString());
}

QString SourceLine(const PullFileSummary &source, const QLocale &locale)
{
    return QStringLiteral("Pull: ") + WhatWasRead(source, locale) + QLatin1Char('\n');
}

QString ControllerLine(const CliPull &pull, const TextNumbers &numbers)
{
    if (const auto *boostSwitch = std::get_if<SwitchController>(&pull.Controller))
        return QStringLiteral("Controller: boost switch at %1 psi\n").arg(numbers.Plain(boostSwitch->OnPsi));
    if (const auto *twoStage = std::get_if<TwoStageController>(&pull.Controller))
        return QStringLiteral("Controller: two stages, the first at %1 psi, the second at %2 psi\n")
            .arg(numbers.Plain(twoStage->OnPsi), numbers.Plain(twoStage->SecondPsi));
    const auto &progressive = std::get<ProgressiveController>(pull.Controller);
    // Suggested starts are whole tenths; their full points are not round.
    if (pull.Suggested)
        return QStringLiteral("Controller: progressive from %1 psi, full flow at %2 psi (the suggested points)\n")
            .arg(numbers.Fixed(progressive.StartPsi, 1), numbers.Fixed(progressive.FullPsi, 2));
    return QStringLiteral("Controller: progressive from %1 psi, full flow at %2 psi\n")
        .arg(numbers.Plain(progressive.StartPsi), numbers.Plain(progressive.FullPsi));
}

QString RatingsText(const std::vector<double> &ratingsGph, const TextNumbers &numbers)
{
    QStringList ratings;
    for (const double rating : ratingsGph)
        ratings += numbers.Plain(rating);
    return ratings.join(QStringLiteral(" + ")) + QStringLiteral(" gph");
}

QString NozzleLines(const CliPull &pull, const TextNumbers &numbers)
{
    QString text = QStringLiteral("Installed nozzles: %1%2\n")
                       .arg(RatingsText(pull.InstalledGph, numbers),
                            pull.InstalledFromPlan ? QStringLiteral(", the plan's one-nozzle pick") : QString());
    if (std::holds_alternative<TwoStageController>(pull.Controller))
        text += QStringLiteral("Stage 2 nozzles: %1\n").arg(RatingsText(pull.Stage2Gph, numbers));
    return text;
}

constexpr std::size_t Columns = 8;
using TableLine = std::array<QString, Columns>;

const TableLine &Headings()
{
    static const TableLine headings{QStringLiteral("Row"),       QStringLiteral("RPM"),
                                    QStringLiteral("Boost psi"), QStringLiteral("Need gph"),
                                    QStringLiteral("Duty %"),    QStringLiteral("Delivered gph"),
                                    QStringLiteral("Coverage %"), QStringLiteral("Fuel share %")};
    return headings;
}

QString Optional(const std::optional<double> &value, double scale, int decimals, const TextNumbers &numbers)
{
    return value ? numbers.Fixed(scale * *value, decimals) : QStringLiteral("none");
}

TableLine RowCells(std::size_t index, const PullRow &row, const PullRowCheck &check, const TextNumbers &numbers)
{
    return {numbers.Count(index + 1),
            numbers.Fixed(row.Rpm, 0),
            numbers.Fixed(row.BoostPsi, 1),
            numbers.Fixed(check.NeedGph, 3),
            Optional(check.Duty, 100, 1, numbers),
            numbers.Fixed(check.DeliveredGph, 3),
            Optional(check.CoveragePercent, 1, 1, numbers),
            Optional(check.FuelSharePercent, 1, 1, numbers)};
}

using Widths = std::array<qsizetype, Columns>;

QString Aligned(const TableLine &cells, const Widths &widths)
{
    QString line;
    for (std::size_t column = 0; column < Columns; ++column) {
        if (column > 0)
            line += QStringLiteral("  ");
        line += cells[column].rightJustified(widths[column]);
    }
    return line + u'\n';
}

// The rows as a table, each column as wide as its widest cell: one pass to
// measure, one to write, so that no pull is held as text whole.
void WriteTable(const CliPull &pull, const TextNumbers &numbers, OutputFile &output)
{
    const std::vector<PullRowCheck> &checks = pull.Check->Rows;
    Widths widths{};
    const auto widen = [&widths](const TableLine &cells) {
        for (std::size_t column = 0; column < Columns; ++column)
            widths[column] = std::max(widths[column], cells[column].size());
    };
    widen(Headings());
    for (std::size_t i = 0; i < checks.size(); ++i)
        widen(RowCells(i, pull.Rows[i], checks[i], numbers));

    QString piece = Aligned(Headings(), widths);
    for (std::size_t i = 0; i < checks.size(); ++i) {
        piece += Aligned(RowCells(i, pull.Rows[i], checks[i], numbers), widths);
        if ((i + 1) % RowsPerPiece == 0) {
            Write(output, piece);
            if (output.Failed())
                return;
            piece.clear();
        }
    }
    Write(output, piece);
}

QString CoverageLine(const QString &label, const std::optional<RowCoverage> &coverage, const CliPull &pull,
                     const TextNumbers &numbers)
{
    if (!coverage)
        return label + QStringLiteral(": none\n");
    const PullRow &row = pull.Rows[coverage->Row - 1];
    // A coverage beyond the range of a double is "none", without its sign.
    QString percent = numbers.Fixed(coverage->Percent, 1);
    if (std::isfinite(coverage->Percent))
        percent += QStringLiteral(" %");
    return QStringLiteral("%1: %2 at row %3 (%4 rpm, %5 psi)\n")
        .arg(label, percent, numbers.Count(coverage->Row), numbers.Fixed(row.Rpm, 0), numbers.Fixed(row.BoostPsi, 1));
}

QString SummaryLines(const CliPull &pull, const TextNumbers &numbers)
{
    const PullSummary &summary = pull.Check->Summary;
    QString text = QStringLiteral("Rows that matter, needing at least %1 % of %2 gph: %3\n")
                       .arg(numbers.Plain(RowsThatMatterPercent), numbers.Plain(pull.FlowNeededGph),
                            numbers.Count(summary.RowsThatMatter));
    text += CoverageLine(QStringLiteral("Worst coverage"), summary.Worst, pull, numbers);
    text += CoverageLine(QStringLiteral("Best coverage"), summary.Best, pull, numbers);
    text += QStringLiteral("Rows below %1 %: %2\n")
                .arg(numbers.Plain(LowCoveragePercent), numbers.Count(summary.RowsBelow90));
    return text;
}

QString WarningLines(const CliPull &pull, const QLocale &locale)
{
    QString text;
    for (const PullWarningText &warning : PullWarningTexts(pull.Warnings, locale))
        text += QStringLiteral("Warning: ") + warning.Text + QLatin1Char('\n');
    return text;
}

} // namespace

void WritePullText(const CliPull &pull, const QLocale &locale, OutputFile &output)
{
    const TextNumbers numbers(locale);
    Write(output, SourceLine(pull.Source, locale));
    if (!pull.Check) {
        Write(output, WarningLines(pull, locale));
        return;
    }
    Write(output, ControllerLine(pull, numbers) + NozzleLines(pull, numbers));
    WriteTable(pull, numbers, output);
    Write(output, SummaryLines(pull, numbers) + WarningLines(pull, locale));
}
