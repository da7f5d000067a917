/*
 * Writes the pull check as text lines. WritePullText writes the source line first. Without a
 * summary it then writes only the warnings and the list of pulls. Otherwise it adds the controller
 * and nozzles, the row table, the summary, the warnings and the pulls. Every number goes through
 * one TextNumbers built from the locale, and InOneNotation keeps each line or table row in one
 * notation. Text is written as local 8-bit bytes, and the table goes out in pieces of RowsPerPiece
 * rows, stopping after the first failed write.
 */
#include "pull_text.h"

#include "output_file.h"
#include "pull_report.h"
#include "text_numbers.h"

#include "datalog_text/pull_warning_text.h"
#include "datalog_text/what_was_read.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <variant>

namespace {

// Scaled once here so that the "Rows that matter" line prints a percent of the flow needed rather
// than a fraction.
constexpr double RowsThatMatterPercent = 100 * RowsThatMatterShareOfTop;

void Write(OutputFile &output, const QString &text)
{
    // Each piece is encoded with the locale's 8-bit encoding before it reaches the output.
    output.Write(text.toLocal8Bit().toStdString());
}

QString SourceLine(const PullFileSummary &source, const QLocale &locale)
{
    return QStringLiteral("Pull: ") + WhatWasRead(source, locale) + QLatin1Char('\n');
}

QString ControllerLine(const CliPull &pull, const TextNumbers &numbers)
{
    // The variant's alternative picks the line: switch, then two-stage, and anything else is read
    // with std::get as progressive, so the variant is taken to hold one of these three.
    if (const auto *boostSwitch = std::get_if<SwitchController>(&pull.Controller))
        return QStringLiteral("Controller: boost switch at %1 psi\n").arg(numbers.Plain(boostSwitch->OnPsi));
    if (const auto *twoStage = std::get_if<TwoStageController>(&pull.Controller))
        return QStringLiteral("Controller: two stages, the first at %1 psi, the second at %2 psi\n")
            .arg(numbers.Plain(twoStage->OnPsi), numbers.Plain(twoStage->SecondPsi));
    const auto &progressive = std::get<ProgressiveController>(pull.Controller);
    // Suggested starts are whole tenths; their full points are not round.
    if (pull.Suggested)
        return InOneNotation(numbers, [&](const TextNumbers &line) {
            return QStringLiteral("Controller: progressive from %1 psi, full flow at %2 psi (the suggested points)\n")
                .arg(line.Fixed(progressive.StartPsi, 1), line.Fixed(progressive.FullPsi, 2));
        });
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
    // The plan's pick is named so that a reader can tell the ratings were not given with
    // --installed.
    QString text = QStringLiteral("Installed nozzles: %1%2\n")
                       .arg(RatingsText(pull.InstalledGph, numbers),
                            pull.InstalledFromPlan ? QStringLiteral(", the plan's one-nozzle pick") : QString());
    // Stage 2 ratings are listed only for a two-stage controller; for other controllers Stage2Gph
    // is not shown at all.
    if (std::holds_alternative<TwoStageController>(pull.Controller))
        text += QStringLiteral("Stage 2 nozzles: %1\n").arg(RatingsText(pull.Stage2Gph, numbers));
    return text;
}

constexpr std::size_t Columns = 8;
using TableLine = std::array<QString, Columns>;

// Static, so the headings are built once and the same cells serve the measuring pass and the
// writing pass.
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
    // An absent figure reads "none"; scale turns a fraction into a percent, e.g. a duty of 0.873
    // with scale 100 and 1 decimal gives 87.3.
    return value ? numbers.Fixed(scale * *value, decimals) : QStringLiteral("none");
}

TableLine RowCells(const SessionRow &listed, const TextNumbers &numbers)
{
    const PullRow &row = listed.Values;
    const PullRowCheck &check = listed.Check;
    // A row's cells are made together, so that if any one of them takes an exponent the whole row
    // is made again in six significant digits.
    return InOneNotation(numbers, [&](const TextNumbers &line) {
        return TableLine{line.Count(listed.Row),
                         line.Fixed(row.Rpm, 0),
                         line.Fixed(row.BoostPsi, 1),
                         line.Fixed(check.NeedGph, 3),
                         Optional(check.Duty, 100, 1, line),
                         line.Fixed(check.DeliveredGph, 3),
                         Optional(check.CoveragePercent, 1, 1, line),
                         Optional(check.FuelSharePercent, 1, 1, line)};
    });
}

using Widths = std::array<qsizetype, Columns>;

QString Aligned(const TableLine &cells, const Widths &widths)
{
    QString line;
    for (std::size_t column = 0; column < Columns; ++column) {
        if (column > 0)
            line += QStringLiteral("  ");
        // rightJustified pads to the column width without cutting, and the widths already hold the
        // widest cell, so no cell is shortened.
        line += cells[column].rightJustified(widths[column]);
    }
    return line + u'\n';
}

// The rows as a table, each column as wide as its widest cell: one pass to
// measure, one to write, so that no pull is held as text whole.
void WriteTable(const CliPull &pull, const TextNumbers &numbers, OutputFile &output)
{
    // RowsShown::None leaves out the whole table, the heading included.
    if (pull.RowsListed == RowsShown::None)
        return;
    // Widths start at zero and grow to fit the heading and then every row. Each row is formatted
    // twice, once here and once when written, so that only one piece of text is held at a time.
    Widths widths{};
    const auto widen = [&widths](const TableLine &cells) {
        for (std::size_t column = 0; column < Columns; ++column)
            widths[column] = std::max(widths[column], cells[column].size());
    };
    widen(Headings());
    for (const SessionRow &row : pull.Session.Rows)
        widen(RowCells(row, numbers));

    QString piece = Aligned(Headings(), widths);
    std::size_t written = 0;
    for (const SessionRow &row : pull.Session.Rows) {
        piece += Aligned(RowCells(row, numbers), widths);
        // Every RowsPerPiece rows the piece is written and cleared; the heading goes out with the
        // first piece. E.g. with 500 per piece and 1200 rows, pieces go out after rows 500 and
        // 1000, and the last 200 rows go out after the loop.
        if (++written % RowsPerPiece != 0)
            continue;
        Write(output, piece);
        piece.clear();
        // A failed output ends the table at once; the rows left are not formatted.
        if (output.Failed())
            return;
    }
    // Writes what is left after the last full piece: the remaining rows, the heading alone when no
    // piece filled, or an empty piece when the rows ended exactly on a piece's boundary.
    Write(output, piece);
}

// "12.0-13.4", or "none" without times.
QString SecondsSpan(const SessionPull &found, const TextNumbers &numbers)
{
    // Only FirstSeconds is tested; LastSeconds is taken to be set whenever FirstSeconds is, and
    // the same holds for the lines below.
    if (!found.FirstSeconds)
        return QStringLiteral("none");
    return numbers.Fixed(*found.FirstSeconds, 2) + QLatin1Char('-') + numbers.Fixed(*found.LastSeconds, 2);
}

// "120-188", or "none" where the rows have no lines.
QString LinesSpan(const SessionPull &found, const TextNumbers &numbers)
{
    if (!found.FirstLine)
        return QStringLiteral("none");
    return numbers.Count(*found.FirstLine) + QLatin1Char('-') + numbers.Count(*found.LastLine);
}

// One line per pull found, the worst marked; or that there are none.
QString PullsLines(const CliPull &pull, const TextNumbers &numbers)
{
    const SessionAnswer &session = pull.Session;
    // Only exactly one bump is singular; zero reads "0 bumps".
    const QString bumps = (session.Bumps == 1 ? QStringLiteral("%1 bump") : QStringLiteral("%1 bumps"))
                              .arg(numbers.Count(session.Bumps));
    if (session.Pulls.empty())
        return QStringLiteral("No pulls (%1)\n").arg(bumps);
    std::vector<QStringList> lines{{QStringLiteral("Pull"), QStringLiteral("Rows"), QStringLiteral("Lines"),
                                    QStringLiteral("Seconds"), QStringLiteral("RPM"), QStringLiteral("Peak psi"),
                                    QStringLiteral("Worst %"), QStringLiteral("Below 90 %")}};
    for (std::size_t p = 0; p < session.Pulls.size(); ++p) {
        const SessionPull &found = session.Pulls[p];
        const PullFacts &facts = found.Facts;
        const std::optional<PullSummary> &summary = found.Summary;
        lines.push_back(InOneNotation(numbers, [&](const TextNumbers &line) {
            return QStringList{
                line.Count(p + 1),
                line.Count(facts.Span.First + 1) + QLatin1Char('-') + line.Count(facts.Span.Last + 1),
                LinesSpan(found, line),
                SecondsSpan(found, line),
                line.Fixed(facts.RpmFrom, 0) + QLatin1Char('-') + line.Fixed(facts.RpmTo, 0),
                line.Fixed(facts.PeakBoostPsi, 1) + QStringLiteral(" at ") + line.Fixed(facts.PeakBoostRpm, 0),
                summary && summary->Worst ? line.Fixed(summary->Worst->Percent, 1) : QStringLiteral("none"),
                summary ? line.Count(summary->RowsBelow90) : QStringLiteral("none")};
        }));
    }
    // Each column is as wide as its widest cell, heading included, the same way the row table is
    // measured.
    std::vector<qsizetype> widths(lines.front().size(), 0);
    for (const QStringList &line : lines)
        for (qsizetype column = 0; column < line.size(); ++column)
            widths[std::size_t(column)] = std::max(widths[std::size_t(column)], line[column].size());
    QString text = QStringLiteral("Pulls: %1 (%2)\n").arg(numbers.Count(session.Pulls.size()), bumps);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        QStringList cells;
        for (qsizetype column = 0; column < lines[l].size(); ++column)
            cells << lines[l][column].rightJustified(widths[std::size_t(column)]);
        text += cells.join(QStringLiteral("  "));
        // WorstPull counts pulls from zero, while l also counts the heading, hence l - 1; the
        // heading line itself is never marked.
        if (l > 0 && session.WorstPull && *session.WorstPull == l - 1)
            text += QStringLiteral("  worst");
        text += QLatin1Char('\n');
    }
    return text;
}

QString CoverageLine(const QString &label, const std::optional<RowCoverage> &coverage,
                     const std::optional<PullRow> &values, const TextNumbers &numbers)
{
    // If either the coverage or the row's values is missing, the line reads "label: none" rather
    // than a partial line.
    if (!coverage || !values)
        return label + QStringLiteral(": none\n");
    const PullRow &row = *values;
    return InOneNotation(numbers, [&](const TextNumbers &line) {
        return QStringLiteral("%1: %2 % at row %3 (%4 rpm, %5 psi)\n")
            .arg(label, line.Fixed(coverage->Percent, 1), line.Count(coverage->Row), line.Fixed(row.Rpm, 0),
                 line.Fixed(row.BoostPsi, 1));
    });
}

QString SummaryLines(const CliPull &pull, const TextNumbers &numbers)
{
    // Dereferenced without a check: WritePullText calls this only after Checked() has held.
    const PullSummary &summary = *pull.Session.Summary;
    QString text = QStringLiteral("Rows that matter, needing at least %1 % of %2 gph: %3\n")
                       .arg(numbers.Plain(RowsThatMatterPercent), numbers.Plain(pull.FlowNeededGph),
                            numbers.Count(summary.RowsThatMatter));
    // When coverage is beyond counting, one sentence takes the place of both the worst and the
    // best coverage lines.
    if (CoverageBeyondCounting(summary)) {
        text += QString::fromStdString(CoverageBeyondCountingSentence) + u'\n';
    } else {
        text += CoverageLine(QStringLiteral("Worst coverage"), summary.Worst, pull.Session.WorstValues, numbers);
        text += CoverageLine(QStringLiteral("Best coverage"), summary.Best, pull.Session.BestValues, numbers);
    }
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
    // Without a summary there is no controller, nozzle, table or summary output; the warnings and
    // the pulls found are still written.
    if (!pull.Checked()) {
        Write(output, WarningLines(pull, locale) + PullsLines(pull, numbers));
        return;
    }
    // The controller and nozzles are written before the table, so that the table's pieces follow
    // them in order.
    Write(output, ControllerLine(pull, numbers) + NozzleLines(pull, numbers));
    WriteTable(pull, numbers, output);
    Write(output, SummaryLines(pull, numbers) + WarningLines(pull, locale) + PullsLines(pull, numbers));
}
