/*
 * Turns a computed nozzle plan and its inputs into the texts the planner window shows, copies and
 * prints. DescribePlan fills each row: the pressure across the nozzle, the rating needed, four
 * pick rows through Cells, the fuel share and the tank, most of them built inside InOneNotation so
 * that each line keeps one notation. PickToBuyText gives the one-line answer. NoPlanText gives the
 * reason there is no plan, and only the cannot-spray error gets the pressure explanation instead
 * of Sentence. The helpers in the anonymous namespace serve only these functions.
 */
#include "ui/planner/plan/plan_text.h"

namespace {

// The commonly recommended band of the fuel share: "10–25 %".
QString FuelShareBandText(const DisplayUnits &units)
{
    return WithUnit(QStringLiteral("%1–%2").arg(units.Locale.toString(FuelShareBandLowPercent),
                                                units.Locale.toString(FuelShareBandHighPercent)),
                    QStringLiteral("%"));
}

// A row of the picks grid, and a line of the copied plan: one notation.
PickCells Cells(const std::optional<NozzlePick> &pick, const NozzlePlanInputs &inputs, const NozzleNames &names,
                const DisplayUnits &units)
{
    // With no pick only the nozzles cell says "none"; the other three cells stay empty.
    if (!pick)
        return {QStringLiteral("none"), {}, {}, {}};
    // Nozzles in parallel add their flows, so the pick's rating is the sum of its sizes, e.g. 1.25
    // + 1.5 gph gives 2.75 gph.
    double rating = 0;
    for (const double size : pick->RatingsGph)
        rating += size;
    // The pump pressure can be absent, and then the fourth cell is left empty.
    const auto pump = PumpPsiForFlow(rating, inputs.FlowNeededGph, inputs.BoostPsi, inputs.LineLossPsi);
    // All four cells are made in one InOneNotation call so that they share the notation the lambda
    // is given.
    const QStringList cells = InOneNotation(units, [&](const DisplayUnits &line) {
        return QStringList{names(pick->RatingsGph, line), FlowText(pick->FlowGph, line),
                           PercentText(pick->Percent, line), pump ? PressureColumnText(*pump, line) : QString()};
    });
    return {cells[0], cells[1], cells[2], cells[3]};
}

// The fuel share with its verdict, a line of one notation.
QString FuelShareLine(const FuelShare &fuel, const DisplayUnits &units)
{
    // The band is built once and goes into whichever verdict is chosen, so the reader sees the
    // range the share was compared with.
    const QString band = FuelShareBandText(units);
    QString verdict;
    switch (BandOf(fuel)) {
    case FuelShareBand::Below:
        verdict = QStringLiteral("below the usual %1 band: less than is commonly recommended.").arg(band);
        break;
    case FuelShareBand::Above:
        verdict = QStringLiteral("above the usual %1 band: more than is commonly recommended.").arg(band);
        break;
    case FuelShareBand::Inside:
        verdict = QStringLiteral("inside the usual %1 band.").arg(band);
        break;
    }
    return QStringLiteral("%1 of %2 of gasoline: %3")
        .arg(PercentText(fuel.Percent, units), FlowText(fuel.FuelGph, units), verdict);
}

QString FuelShareText(const NozzlePlan &plan, std::optional<double> cfm, const DisplayUnits &units)
{
    // Without a fuel share the reason is found in order: no CFM yet, then a CFM not above zero,
    // and otherwise the air/fuel ratio is taken as the cause.
    if (!plan.Fuel) {
        if (!cfm)
            return QStringLiteral("needs the main window's CFM: press Calculate there.");
        // Written as a negation so that a NaN CFM, which compares false, also lands here.
        if (!(*cfm > 0))
            return QStringLiteral("needs an air flow above zero; the main window's is %1.")
                .arg(WithUnit(NumberText(*cfm, 0, units.Locale), QStringLiteral("CFM")));
        return QStringLiteral("needs an air/fuel ratio above zero.");
    }
    const FuelShare &fuel = *plan.Fuel;
    return InOneNotation(units, [&](const DisplayUnits &line) { return FuelShareLine(fuel, line); });
}

QString TankText(const NozzlePlan &plan, const NozzlePlanInputs &inputs, TankBox tank, const NozzleNames &names,
                 const DisplayUnits &units)
{
    // The checks follow what the row waits for: an unreadable tank box, then no tank size, then no
    // pick that reaches the need, then minutes too many to count.
    if (tank == TankBox::Unreadable)
        return QStringLiteral("waits for a tank size it can read.");
    if (!inputs.TankGallons)
        return QStringLiteral("no tank size entered");
    if (!TankPick(plan))
        return QStringLiteral("no pick reaches the flow needed");
    // A pick with no TankMinutes is read as more minutes than can be counted.
    if (!plan.TankMinutes)
        return QStringLiteral("none: more minutes than can be counted");
    const std::optional<NozzlePick> &pick = TankPick(plan);
    return InOneNotation(units, [&](const DisplayUnits &line) {
        return QStringLiteral("%1 of continuous spray with %2")
            .arg(WithUnit(FigureText(*plan.TankMinutes, 1, line), QStringLiteral("minutes")),
                 names(pick->RatingsGph, line));
    });
}

// "pump 200 psi − boost 20 psi − line loss 0 psi"; a boost below zero is a
// vacuum that adds to the pressure across the nozzle.
QString DifferentialParts(const NozzlePlanInputs &inputs, const DisplayUnits &units)
{
    // A negative boost is shown by its size with a plus, e.g. boost −5 psi reads "+ vacuum 5 psi".
    const QString boost = inputs.BoostPsi < 0
        ? QStringLiteral("+ vacuum %1").arg(PressureText(-inputs.BoostPsi, units))
        : QStringLiteral("− boost %1").arg(PressureText(inputs.BoostPsi, units));
    return QStringLiteral("pump %1 %2 − line loss %3")
        .arg(PressureText(inputs.PumpPsi, units), boost, PressureText(inputs.LineLossPsi, units));
}

// Why the pump cannot spray: nothing flows until it passes the boost and
// the line loss together.
QString CannotSprayText(const NozzlePlanInputs &inputs, const DisplayUnits &units)
{
    // The least pressure is boost plus line loss, e.g. boost 20 psi and loss 5 psi give "more than
    // 25 psi".
    const QString least = PressureText(inputs.BoostPsi + inputs.LineLossPsi, units);
    // A pump above the boost that still cannot spray is held back by the line loss alone.
    if (inputs.PumpPsi > inputs.BoostPsi)
        return QStringLiteral("The line loss leaves no pressure across the nozzle: the pump needs more than %1 "
                              "(boost %2 + line loss %3).")
            .arg(least, PressureText(inputs.BoostPsi, units), PressureText(inputs.LineLossPsi, units));
    // From here the pump is at or below the boost, and the sum is spelled out only when there is a
    // line loss to add.
    if (inputs.LineLossPsi > 0)
        return QStringLiteral("The pump cannot spray against this boost: it needs more than %1 "
                              "(boost %2 + line loss %3).")
            .arg(least, PressureText(inputs.BoostPsi, units), PressureText(inputs.LineLossPsi, units));
    return QStringLiteral("The pump cannot spray against this boost: it needs more than %1.").arg(least);
}

} // namespace

// Fixed lines that restate the formulas and take no units or locale. For example, a 2 gph pick
// needed at 2 gph with boost 10 psi and no loss needs a pump of 110 psi.
QStringList PlanPhysicsLines()
{
    return {
        QStringLiteral("A nozzle's rating is its flow with 100 psi across it."),
        QStringLiteral("Flow = rating × √(ΔP / 100 psi): flow grows with the square root of the pressure."),
        QStringLiteral("ΔP = pump pressure − boost − line loss: the nozzle sprays into the boosted intake."),
        QStringLiteral("Rating needed = flow needed / √(ΔP / 100 psi). Nozzles in parallel add their flows."),
        QStringLiteral("Pump for the need = boost + line loss + 100 psi × (flow needed / rating)²: the pump "
                       "pressure at which a pick delivers exactly the flow needed."),
    };
}

QString FuelShareAssumptions(const DisplayUnits &units)
{
    // The densities are written with fixed decimals in the user's locale: four for air and one for
    // gasoline.
    return QStringLiteral("Fuel share assumes air at %1 (the calculator's CFM), gasoline at %2 and the "
                          "air/fuel ratio entered; shares are by volume. Commonly recommended: %3 of the fuel flow.")
        .arg(WithUnit(units.Locale.toString(AirLbPerCubicFoot, 'f', 4), QStringLiteral("lb/ft³")),
             WithUnit(units.Locale.toString(GasolineLbPerGallon, 'f', 1), QStringLiteral("lb/gal")),
             FuelShareBandText(units));
}

PlanLines DescribePlan(const NozzlePlan &plan, const NozzlePlanInputs &inputs, std::optional<double> cfm,
                       TankBox tank, const NozzleNames &names, const DisplayUnits &units)
{
    PlanLines lines;
    // Both sides of the equation share one notation, e.g. "180 psi = pump 200 psi − boost 20 psi −
    // line loss 0 psi".
    lines.Differential = InOneNotation(units, [&](const DisplayUnits &line) {
        return QStringLiteral("%1 = %2").arg(PressureText(plan.DifferentialPsi, line), DifferentialParts(inputs, line));
    });
    // "@ 100 psi" names the rating's pressure, a label more than a figure.
    lines.RatingNeeded = FlowText(plan.RatingNeededGph, units) + QLatin1Char(' ') + RatingPressureText(units);
    // Each pick row goes through Cells, so a pick that is missing prints "none".
    lines.OneAtOrAbove = Cells(plan.OneNozzle.AtOrAbove, inputs, names, units);
    lines.OneBelow = Cells(plan.OneNozzle.Below, inputs, names, units);
    lines.TwoAtOrAbove = Cells(plan.TwoNozzles.AtOrAbove, inputs, names, units);
    lines.TwoBelow = Cells(plan.TwoNozzles.Below, inputs, names, units);
    lines.FuelShare = FuelShareText(plan, cfm, units);
    lines.Tank = TankText(plan, inputs, tank, names, units);
    return lines;
}

QString PickToBuyText(const std::optional<PickToBuy> &pick, const FullEvaporation &evaporation,
                      const NozzleNames &names, const DisplayUnits &units)
{
    if (!pick)
        return QStringLiteral("Pick to buy: none. No size in the list reaches the flow needed.");
    return InOneNotation(units, [&](const DisplayUnits &line) {
        // A count of 1 reads "one nozzle"; any other count is worded as two.
        QString text = QStringLiteral("Pick to buy: %1, %2 flowing %3 (%4 of the need).")
                           .arg(names(pick->Pick.RatingsGph, line),
                                pick->NozzleCount == 1 ? QStringLiteral("one nozzle") : QStringLiteral("two nozzles"),
                                FlowText(pick->Pick.FlowGph, line), PercentText(pick->Pick.Percent, line));
        // NoFlow is checked first, so a limit is ignored if it is also set. The excess note
        // appears only when a limit was found and the pick flows strictly more than it.
        if (evaporation.NoFlow)
            text += QStringLiteral(" No flow of this mix evaporates fully.");
        else if (evaporation.LimitGph && pick->Pick.FlowGph > *evaporation.LimitGph)
            text += QStringLiteral(" It flows more than the %1 of this mix that evaporates fully.")
                        .arg(FlowText(*evaporation.LimitGph, line));
        return text;
    });
}

QString NoPlanText(const NozzlePlanInputs &inputs, const std::string &error, const DisplayUnits &units)
{
    // Any other error is only reshaped by Sentence.
    if (error != CannotSprayAgainstBoostMessage)
        return Sentence(error);
    return InOneNotation(units, [&](const DisplayUnits &line) { return CannotSprayText(inputs, line); });
}

QString Sentence(const std::string &message)
{
    // Trims the message, capitalises its first character and ends it with a period; an empty or
    // all-space message comes back empty.
    QString text = QString::fromStdString(message).trimmed();
    if (text.isEmpty())
        return text;
    text[0] = text[0].toUpper();
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}
