/*
 * Renders a CliReport as lines for a person. The calculator's three figures come first, formatted
 * as the window does, then the nozzle plan and the evaporation check, then the pull check's own
 * text. Numbers go through TextNumbers for the locale, and each line built inside InOneNotation
 * uses one notation for all of its numbers. The evaporation result is passed to the plan's first
 * line, so the pick to buy can be compared with the flow that evaporates fully. A plan or check
 * without a result adds nothing here.
 */
#include "cli_report_text.h"

#include "cli_report.h"
#include "output_file.h"
#include "pull_text.h"
#include "text_numbers.h"

#include "calc/calculation.h"

namespace {

QString PickLine(const QString &label, const std::optional<NozzlePick> &pick, const TextNumbers &numbers)
{
    // A missing size still gets its line saying so, so PlanText prints all four pick lines
    // whatever the list holds.
    if (!pick)
        return label + QStringLiteral(": none in the list\n");
    // Every number on the line (ratings, flow and percent) is formatted with the one TextNumbers
    // that InOneNotation hands the lambda.
    return InOneNotation(numbers, [&](const TextNumbers &line) {
        QStringList ratings;
        for (const double rating : pick->RatingsGph)
            ratings += line.Plain(rating);
        // Flow gets two decimals and percent none. For example, ratings 3 and 5 at 7.9 gph and 97
        // percent print as "label: 3 + 5 gph (7.90 gph, 97 %)".
        return QStringLiteral("%1: %2 gph (%3 gph, %4 %)\n")
            .arg(label, ratings.join(QStringLiteral(" + ")), line.Fixed(pick->FlowGph, 2), line.Fixed(pick->Percent, 0));
    });
}

// The fuel share with its verdict, one notation for its numbers.
QString FuelShareOf(const FuelShare &fuel, const TextNumbers &numbers)
{
    // The band's limits go through Plain with the same TextNumbers, so they match the notation of
    // the rest of the line.
    const QString band = QStringLiteral("%1-%2 %").arg(numbers.Plain(FuelShareBandLowPercent),
                                                        numbers.Plain(FuelShareBandHighPercent));
    QString verdict;
    switch (BandOf(fuel)) {
    case FuelShareBand::Below:
        verdict = QStringLiteral("below the recommended ") + band;
        break;
    case FuelShareBand::Above:
        verdict = QStringLiteral("above the recommended ") + band;
        break;
    case FuelShareBand::Inside:
        verdict = QStringLiteral("recommended ") + band;
        break;
    }
    return QStringLiteral("Fuel share: %1 % of %2 gph fuel at AFR %3 (%4)\n")
        .arg(numbers.Fixed(fuel.Percent, 1), numbers.Fixed(fuel.FuelGph, 1), numbers.Plain(fuel.Afr), verdict);
}

QString FuelShareLine(const std::optional<FuelShare> &fuel, const TextNumbers &numbers)
{
    // Without a fuel share the line gives the missing air flow as its reason instead of being
    // dropped.
    if (!fuel)
        return QStringLiteral("Fuel share: cannot be worked out without air flow\n");
    return InOneNotation(numbers, [&](const TextNumbers &line) { return FuelShareOf(*fuel, line); });
}

// The plan's first line. With the evaporation checked, it says when the
// pick flows more than evaporates fully.
QString PickToBuyLine(const NozzlePlan &plan, const Evaporation *evaporation, const TextNumbers &numbers)
{
    const std::optional<PickToBuy> pick = PickToBuyOf(plan);
    // With no pick in the list, the line says so and the evaporation comparison is skipped.
    if (!pick)
        return QStringLiteral("Pick to buy: none: no size in the list reaches the flow needed\n");
    return InOneNotation(numbers, [&](const TextNumbers &figures) {
        QString line = PickLine(QStringLiteral("Pick to buy"), pick->Pick, figures);
        // Drops PickLine's trailing newline so a remark can join the same line; the newline is put
        // back at the end.
        line.chop(1);
        // Too-wet incoming air is tested first, since then there is no full-evaporation flow to
        // compare with. Otherwise the remark appears only when the pick flows more than that
        // limit, for example 7.9 gph against 6.5 gph.
        if (evaporation && evaporation->Limit == FullEvaporationLimit::IncomingAirTooWet)
            line += QStringLiteral(", and no flow of this mix evaporates fully");
        else if (evaporation && evaporation->FullEvaporationLimitGph
                 && pick->Pick.FlowGph > *evaporation->FullEvaporationLimitGph)
            line += QStringLiteral(", more than the %1 gph of this mix that evaporates fully")
                        .arg(figures.Fixed(*evaporation->FullEvaporationLimitGph, 2));
        return line + QLatin1Char('\n');
    });
}

QString PlanText(const NozzlePlanInputs &inputs, const NozzlePlan &plan, const Evaporation *evaporation,
                 const TextNumbers &numbers)
{
    QString text = PickToBuyLine(plan, evaporation, numbers);
    text += QStringLiteral("Pressure across the nozzle: %1 psi\n").arg(numbers.Plain(plan.DifferentialPsi));
    // The rating needed is quoted at 100 psi, and 100 itself goes through Plain so it follows the
    // line's notation.
    text += QStringLiteral("Rating needed: %1 gph @ %2 psi\n")
                .arg(numbers.Fixed(plan.RatingNeededGph, 2), numbers.Plain(100));
    // Picks are listed as one nozzle at or above, then below, then the same pair for two nozzles.
    text += PickLine(QStringLiteral("One nozzle, at or above"), plan.OneNozzle.AtOrAbove, numbers);
    text += PickLine(QStringLiteral("One nozzle, below"), plan.OneNozzle.Below, numbers);
    text += PickLine(QStringLiteral("Two nozzles, at or above"), plan.TwoNozzles.AtOrAbove, numbers);
    text += PickLine(QStringLiteral("Two nozzles, below"), plan.TwoNozzles.Below, numbers);
    text += FuelShareLine(plan.Fuel, numbers);
    // Tank lines appear only when a tank size was given. They show minutes when worked out, "none"
    // when a pick exists but has no minutes, and otherwise that no pick reaches the flow needed.
    if (inputs.TankGallons) {
        if (plan.TankMinutes)
            text += QStringLiteral("Tank: %1 minutes\n").arg(numbers.Fixed(*plan.TankMinutes, 0));
        else if (TankPick(plan))
            text += QStringLiteral("Tank: none\n");
        else
            text += QStringLiteral("Tank: no pick reaches the flow needed\n");
    }
    return text;
}

QString LimitLine(const Evaporation &check, const TextNumbers &numbers)
{
    switch (check.Limit) {
    case FullEvaporationLimit::IncomingAirTooWet:
        return QStringLiteral("No flow of this mix evaporates fully: the incoming air already holds "
                              "more water than the charge can.\n");
    case FullEvaporationLimit::Found:
        return QStringLiteral("Up to %1 gph of this mix evaporates fully.\n")
            .arg(numbers.Fixed(check.FullEvaporationLimitGph.value_or(0), 2));
    case FullEvaporationLimit::AboveSearchRange:
        return QStringLiteral("Every flow of this mix up to %1 gph evaporates fully.\n")
            .arg(numbers.Fixed(EvaporationLimitSearchGph, 0));
    case FullEvaporationLimit::NoWater:
    // No water and not sought add no limit line.
    case FullEvaporationLimit::NotSought:
        break;
    }
    return {};
}

QString EvaporationText(const EvaporationInputs &inputs, const Evaporation &check, const TextNumbers &numbers)
{
    QString text = QStringLiteral("Evaporation check: charge %1 °C, ambient %2 °C at %3 % humidity, %4 % methanol\n")
                       .arg(numbers.Plain(inputs.ChargeInC), numbers.Plain(inputs.AmbientC),
                            numbers.Plain(inputs.HumidityPercent), numbers.Plain(inputs.MethanolPercent));
    text += QStringLiteral("Charge after injection: %1 °C\n").arg(numbers.Fixed(check.ChargeOutC, 1));
    text += QStringLiteral("Evaporated: %1 % of the fluid").arg(numbers.Fixed(check.EvaporatedPercent, 1));
    if (check.WaterEvaporatedPercent)
        text += QStringLiteral(", %1 % of the water").arg(numbers.Fixed(*check.WaterEvaporatedPercent, 1));
    text += u'\n';
    // When saturated with a water share, the rest of the water arrives as liquid. For example,
    // 97.3 % evaporated leaves about 3 %, while 99.6 % leaves 0.4, which is under 0.5 and prints
    // as less than 1 %.
    if (check.Saturated && check.WaterEvaporatedPercent) {
        const double liquid = 100 - *check.WaterEvaporatedPercent;
        text += liquid < 0.5 ? QStringLiteral("Less than %1 % of the water reaches the port as liquid.\n")
                                   .arg(numbers.Plain(1))
                             : QStringLiteral("About %1 % of the water reaches the port as liquid.\n")
                                   .arg(numbers.Fixed(liquid, 0));
    } else {
        // This branch is taken when the mix is not saturated, or when it is saturated but has no
        // water figure.
        text += QStringLiteral("All of the fluid evaporates before the port.\n");
    }
    return text + LimitLine(check, numbers);
}

QString FiguresPlanAndCheck(const CliReport &report, const QLocale &locale)
{
    // The three figures use FormatResults, as the window does, rather than TextNumbers.
    const ResultTexts figures = FormatResults(report.Figures, locale);
    QString text = QStringLiteral("Nozzle: %1\nCFM: %2\nBTU: %3\n").arg(figures.Gph, figures.Cfm, figures.Btu);
    const TextNumbers numbers(locale);
    // Null when the check was not asked for or failed, so the plan's first line then adds no
    // evaporation remark.
    const Evaporation *evaporation =
        report.Evaporation && report.Evaporation->Check ? &*report.Evaporation->Check : nullptr;
    if (report.Plan && report.Plan->Plan)
        text += PlanText(*report.PlanInputs, *report.Plan->Plan, evaporation, numbers);
    if (report.Evaporation && report.Evaporation->Check)
        text += EvaporationText(*report.CheckInputs, *report.Evaporation->Check, numbers);
    return text;
}

} // namespace

void WriteReportText(const CliReport &report, const QLocale &locale, OutputFile &output)
{
    // The figures, plan and check go out as one block in the local 8-bit encoding before any pull
    // text is written.
    output.Write(FiguresPlanAndCheck(report, locale).toLocal8Bit().toStdString());
    if (report.Pull)
        WritePullText(*report.Pull, locale, output);
}
