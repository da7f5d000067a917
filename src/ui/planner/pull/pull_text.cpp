/*
 * Turns a pull check's results into the texts the Pull tab shows: the line above the table, the
 * sentences and summary cells for a part of the pull, a suggestion, the model's explanation and
 * each row's copied line. PullSentences and DescribePullSummary read the part's summary and walk
 * the part's row checks beside the pulled rows at the same indices, so `rows` and `check.Rows` are
 * expected to line up one to one. Every number goes through the display units' locale and pressure
 * unit. No function here keeps state.
 */
#include "ui/planner/pull/pull_text.h"

#include "plan/nozzle_plan.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <variant>

namespace {

constexpr double RowsThatMatterPercent = 100 * RowsThatMatterShareOfTop;

QString Rpm(double rpm, const QLocale &locale)
{
    return WithUnit(WholeNumberText(rpm, locale), QStringLiteral("rpm"));
}

// A non-finite low is tested first, so it wins even when high is non-finite too. An infinite high
// alone gives "at least …". When both round to the same one-decimal text, that one value is shown:
// 100.04 and 100.02 both read "100.0 %".
QString PercentRange(double low, double high, const DisplayUnits &units)
{
    if (!std::isfinite(low))
        return QStringLiteral("more than can be counted");
    if (!std::isfinite(high))
        return QStringLiteral("at least %1").arg(PercentText(low, units));
    const QString from = NumberText(low, 1, units.Locale);
    const QString to = NumberText(high, 1, units.Locale);
    return WithUnit(from == to ? from : from + QStringLiteral("–") + to, QStringLiteral("%"));
}

// `coverage.Row` counts from 1, so Row 1 reads rows[0]; it must lie between 1 and rows.size().
QString RowPlace(const std::vector<PullRow> &rows, const RowCoverage &coverage, const DisplayUnits &units)
{
    const PullRow &row = rows[coverage.Row - 1];
    return QStringLiteral("%1 at row %2 (%3, %4)")
        .arg(PercentText(coverage.Percent, units), units.Locale.toString(static_cast<qulonglong>(coverage.Row)),
             Rpm(row.Rpm, units.Locale), PressureText(row.BoostPsi, units));
}

} // namespace

// `pastedAt` is 0-based and shown 1-based: 2 reads "at row 3". With no summary the line says the
// columns were taken as RPM and boost in the current pressure unit; with one, the summary names
// the columns and what was skipped.
QString WhatWasPasted(std::size_t rows, const PullFileSummary *summary, std::optional<std::size_t> pastedAt,
                      const DisplayUnits &units)
{
    QString text = RowCount(rows, units.Locale) + QStringLiteral(" pasted");
    if (pastedAt)
        text += QStringLiteral(" at row %1").arg(units.Locale.toString(static_cast<qulonglong>(*pastedAt) + 1));
    if (!summary)
        return text + QStringLiteral(": RPM and boost in %1.").arg(PressureUnitName(units.Pressure));
    return text + QStringLiteral(": ") + ColumnsAndSkipped(*summary, units.Locale) + QLatin1Char('.');
}

// The hint goes on the end so that callers can take it off again for paper.
QString AssumedPullText(double maxRpm, double maxBoostPsi, const DisplayUnits &units)
{
    return QStringLiteral("Assumed: a typical pull to %1, no boost below 40 % of it and %2 from 60 %.")
               .arg(Rpm(maxRpm, units.Locale), PressureText(maxBoostPsi, units))
        + AssumedPullHint;
}

// Last is inclusive, so 10 rows give 0 to 9. With no rows Last is set to 0 rather than to size() −
// 1, which would wrap.
PullPart WholePull(const PullCheck &check)
{
    return {0, check.Rows.empty() ? 0 : check.Rows.size() - 1, check.Summary};
}

QString PullSentences(const std::vector<PullRow> &rows, const PullCheck &check, const PullPart &part,
                      double mattersFromGph, const DisplayUnits &units)
{
    const PullSummary &summary = part.Summary;
    // Coverage beyond counting has a fixed sentence and is checked before anything else.
    if (CoverageBeyondCounting(summary))
        return QString::fromStdString(CoverageBeyondCountingSentence);
    // Without a worst or a best row, no row of the part met the threshold.
    if (!summary.Worst || !summary.Best)
        return QStringLiteral("No row of the pull needs as much as %1 of the flow needed at its top.")
            .arg(WithUnit(units.Locale.toString(RowsThatMatterPercent), QStringLiteral("%")));
    double lowRpm = 0;
    double highRpm = 0;
    std::optional<std::size_t> mostFuel;
    bool first = true;
    // The loop stops at the end of check.Rows even when part.Last reaches past it.
    for (std::size_t i = part.First; i <= part.Last && i < check.Rows.size(); ++i) {
        const PullRowCheck &row = check.Rows[i];
        // The negated comparison also skips a NaN need. A row without a coverage takes no part in
        // the rpm range or the fuel share.
        if (!(row.NeedGph >= mattersFromGph) || !row.CoveragePercent)
            continue;
        // The first row that counts seeds both bounds; later rows widen them.
        lowRpm = first ? rows[i].Rpm : std::min(lowRpm, rows[i].Rpm);
        highRpm = first ? rows[i].Rpm : std::max(highRpm, rows[i].Rpm);
        first = false;
        // A strict greater-than keeps the earliest row among equal shares. A row without a share
        // is never picked.
        if (row.FuelSharePercent && (!mostFuel || *row.FuelSharePercent > *check.Rows[*mostFuel].FuelSharePercent))
            mostFuel = i;
    }
    const QString from = WholeNumberText(lowRpm, units.Locale);
    const QString to = WholeNumberText(highRpm, units.Locale);
    // A single rpm reads "At 4,000 rpm"; two different ones read "From 3,500 to 6,500 rpm".
    const QString range = from == to ? QStringLiteral("At %1").arg(WithUnit(from, QStringLiteral("rpm")))
                                     : QStringLiteral("From %1 to %2").arg(from, WithUnit(to, QStringLiteral("rpm")));
    QString text = QStringLiteral("%1 the nozzles deliver %2 of the need")
                       .arg(range, PercentRange(summary.Worst->Percent, summary.Best->Percent, units));
    if (mostFuel)
        text += QStringLiteral("; at %1 they spray %2 of the fuel flow")
                    .arg(Rpm(rows[*mostFuel].Rpm, units.Locale),
                         PercentText(*check.Rows[*mostFuel].FuelSharePercent, units));
    text += QLatin1Char('.');
    // The sentence is added only when some row falls below; one row takes the singular verb.
    if (summary.RowsBelow90 > 0)
        text += (summary.RowsBelow90 == 1 ? QStringLiteral(" %1 of these %2 rows gets less than %3 of its need.")
                                          : QStringLiteral(" %1 of these %2 rows get less than %3 of their need."))
                    .arg(units.Locale.toString(static_cast<qulonglong>(summary.RowsBelow90)),
                         units.Locale.toString(static_cast<qulonglong>(summary.RowsThatMatter)),
                         WithUnit(units.Locale.toString(LowCoveragePercent), QStringLiteral("%")));
    return text;
}

PullSummaryCells DescribePullSummary(const std::vector<PullRow> &rows, const PullCheck &check, const PullPart &part,
                                     double mattersFromGph, const DisplayUnits &units)
{
    const PullSummary &summary = part.Summary;
    const QLocale &locale = units.Locale;
    // The inclusive count of the part's rows: First 0 and Last 9 give 10, and no rows give 0.
    const std::size_t partRows = rows.empty() ? 0 : part.Last - part.First + 1;
    PullSummaryCells cells;
    cells.RowsThatMatter = QStringLiteral("%1 of %2, those that need %3 or more")
                               .arg(locale.toString(static_cast<qulonglong>(summary.RowsThatMatter)),
                                    locale.toString(static_cast<qulonglong>(partRows)),
                                    FlowText(mattersFromGph, units));
    cells.Worst = summary.Worst ? RowPlace(rows, *summary.Worst, units) : QStringLiteral("none");
    cells.Best = summary.Best ? RowPlace(rows, *summary.Best, units) : QStringLiteral("none");
    cells.Below90 = RowCount(summary.RowsBelow90, locale);
    // The window starts at First and holds partRows checks, so the part must lie within
    // check.Rows.
    const auto partChecks = std::span(check.Rows).subspan(part.First, partRows);
    // Counts the rows whose fuel share is above the band's top. Rows with no share are not
    // counted.
    const auto above = std::ranges::count_if(partChecks, [](const PullRowCheck &row) {
        return row.FuelSharePercent && *row.FuelSharePercent > FuelShareBandHighPercent;
    });
    // The note that these rows are marked is added only when there is at least one.
    cells.AboveFuelBand = RowCount(static_cast<std::size_t>(above), locale)
        + (above > 0 ? MarkedInTheTable : QString());
    return cells;
}

int SuggestedStartDecimals(PressureUnit unit)
{
    return PressureBoxDecimals(unit);
}

// The full point is shown one decimal finer than the start.
int SuggestedFullDecimals(PressureUnit unit)
{
    return PressureBoxDecimals(unit) + 1;
}

QString SuggestionText(const ProgressiveSuggestion &suggestion, const DisplayUnits &units)
{
    // Without points the reason is given. "Larger nozzles" is added unless the reason is that the
    // pull has no boost, since nozzles would not help with that.
    if (!suggestion.Points)
        return QStringLiteral("No suggestion: %1.").arg(QString::fromStdString(suggestion.Reason))
               + (suggestion.Reason == NoBoostInPullMessage ? QString() : QStringLiteral(" Larger nozzles are needed."));
    // Converts a psi value into the display unit, rounds it to the given decimals and appends the
    // unit's name.
    const auto point = [&](double psi, int decimals) {
        return WithUnit(NumberText(PressureFromPsi(psi, units.Pressure), decimals, units.Locale),
                        PressureUnitName(units.Pressure));
    };
    return QStringLiteral("Suggested: start %1, full %2.")
        .arg(point(suggestion.Points->StartPsi, SuggestedStartDecimals(units.Pressure)),
             point(suggestion.Points->FullPsi, SuggestedFullDecimals(units.Pressure)));
}

QStringList PullModelLines(const DisplayUnits &units)
{
    const QLocale &locale = units.Locale;
    const auto percent = [&](double value) { return WithUnit(locale.toString(value), QStringLiteral("%")); };
    // The 14.7 psi here is the standard atmosphere, turned into the user's pressure unit.
    return {
        QStringLiteral("A row needs the flow needed × H(row) / H(top): the need follows the heat of compression, "
                       "H = rpm × PR × (PR^(2/7) − 1) with PR = boost / %1 + 1. The top is the main window's "
                       "Max RPM at the boost above.")
            .arg(PressureText(14.7, units)),
        QStringLiteral("A group of nozzles sprays its full flow, rating × √((pump − boost − line loss) / %1), "
                       "as in the plan.")
            .arg(PressureText(100, units)),
        QStringLiteral("A boost switch gives full flow from its set point; a two-stage kit adds the second group "
                       "from its second point; a progressive valve's duty ramps linearly from its start to its "
                       "full point, the pump's pressure staying as set."),
        QStringLiteral("The rows that matter need at least %1 of the top's flow. The fuel share compares the flow "
                       "delivered with the fuel flow of the row's air, %2 × rpm × litres × PR CFM, as the plan's "
                       "fuel share does.")
            .arg(percent(RowsThatMatterPercent), locale.toString(CfmPerRpmLitre)),
        QStringLiteral("Suggest tries every start in steps of %1 below the top row's boost, with the full point "
                       "that gives that row exactly its need, and keeps the one closest to the need over the "
                       "whole pull (least squares).")
            .arg(PressureText(1 / SuggestedStartsPerPsi, units)),
    };
}

QString PullRowLine(const PullRow &row, const PullRowCheck &check, const DisplayUnits &units)
{
    QString line = QStringLiteral("%1, %2: need %3, delivered %4")
                       .arg(Rpm(row.Rpm, units.Locale), PressureText(row.BoostPsi, units),
                            FlowText(check.NeedGph, units), FlowText(check.DeliveredGph, units));
    // Coverage and fuel share are appended only when the check has them.
    if (check.CoveragePercent)
        line += QStringLiteral(", %1 of the need").arg(PercentText(*check.CoveragePercent, units));
    if (check.FuelSharePercent)
        line += QStringLiteral(", %1 of the fuel flow").arg(PercentText(*check.FuelSharePercent, units));
    return line;
}

QString BeforeKitText(const SetupBefore &before, const DisplayUnits &units)
{
    const QLocale &locale = units.Locale;
    const PullInputs &inputs = before.Inputs;
    const auto pressure = [&units](double psi) { return PressureText(psi, units); };
    QString controller;
    // Picks the wording from whichever controller the variant holds. The two-stage text also lists
    // the second group's ratings.
    if (const auto *boostSwitch = std::get_if<SwitchController>(&before.Controller))
        controller = QStringLiteral("a boost switch at %1").arg(pressure(boostSwitch->OnPsi));
    else if (const auto *twoStage = std::get_if<TwoStageController>(&before.Controller))
        controller = QStringLiteral("two stages, the first at %1, the second at %2 with %3")
                         .arg(pressure(twoStage->OnPsi), pressure(twoStage->SecondPsi),
                              RatingsText(before.Stage2Gph, units));
    else if (const auto *progressive = std::get_if<ProgressiveController>(&before.Controller))
        controller = QStringLiteral("a progressive valve from %1 to %2")
                         .arg(pressure(progressive->StartPsi), pressure(progressive->FullPsi));
    // Litres are written with up to six significant digits, so 2 reads "2" and 1.998 reads
    // "1.998".
    return QStringLiteral("%1 rows to %2 rpm at %3, %4 L; pump %5, line loss %6; %7; installed %8")
        .arg(locale.toString(static_cast<qulonglong>(before.Rows.size())), WholeNumberText(inputs.MaxRpm, locale),
             pressure(inputs.MaxBoostPsi), locale.toString(inputs.EngineLitres, 'g', 6), pressure(inputs.PumpPsi),
             pressure(inputs.LineLossPsi), controller,
             RatingsText(before.InstalledGph, units));
}
