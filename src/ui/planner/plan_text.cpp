/*
 * Turns a computed NozzlePlan and its inputs into the lines the planner shows: DescribePlan builds
 * one string per figure row through the display-unit formatting helpers, and gives a short
 * explanation in place of a figure the plan lacks. The fuel-share line and the assumptions share
 * one band string, so the band printed in both is always the same pair of locale-formatted
 * percentages. Sentence tidies the arithmetic's own messages for display.
 */
#include "plan_text.h"

namespace {

// The commonly recommended band of the fuel share: "10–25 %".
QString FuelShareBandText(const DisplayUnits &units)
{
    // Both ends go through the user's locale, so the decimal separator matches the rest of the
    // figures.
    return QStringLiteral("%1–%2 %").arg(units.Locale.toString(FuelShareBandLowPercent),
                                         units.Locale.toString(FuelShareBandHighPercent));
}

QString PickText(const std::optional<NozzlePick> &pick, const DisplayUnits &units)
{
    // A missing pick reads "none" rather than leaving the row blank.
    if (!pick)
        return QStringLiteral("none");
    // Reads as "<ratings>: <flow>, <percent> of the flow needed", each part formatted in the
    // chosen units.
    return QStringLiteral("%1: %2, %3 of the flow needed")
        .arg(RatingsText(pick->RatingsGph, units), FlowText(pick->FlowGph, units),
             PercentText(pick->Percent, units));
}

QString FuelShareText(const NozzlePlan &plan, const NozzlePlanInputs &inputs, const DisplayUnits &units)
{
    // With no fuel share the reason is chosen from the inputs; the !(Cfm > 0) form also catches a
    // NaN CFM, which a plain Cfm <= 0 would let through to the air/fuel message.
    if (!plan.Fuel) {
        if (!(inputs.Cfm > 0))
            return QStringLiteral("needs the main window's CFM: press Calculate there.");
        return QStringLiteral("needs an air/fuel ratio above zero.");
    }
    const FuelShare &fuel = *plan.Fuel;
    const QString band = FuelShareBandText(units);
    QString verdict;
    // Each band gets its own verdict, all three naming the same band text.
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

QString TankText(const NozzlePlan &plan, const NozzlePlanInputs &inputs, const DisplayUnits &units)
{
    // A missing tank size is reported before a missing time, so the user is first asked for the
    // input.
    if (!inputs.TankGallons)
        return QStringLiteral("no tank size entered");
    if (!plan.TankMinutes)
        return QStringLiteral("no pick reaches the flow needed");
    // The pick is dereferenced unchecked, so this relies on TankPick giving a pick whenever
    // plan.TankMinutes is set.
    const std::optional<NozzlePick> &pick = TankPick(plan);
    QLocale locale = units.Locale;
    // Without group separators and with one decimal, 1234.56 minutes prints as "1234.6" rather
    // than "1,234.6".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("%1 minutes of continuous spray with %2")
        .arg(locale.toString(*plan.TankMinutes, 'f', 1), RatingsText(pick->RatingsGph, units));
}

} // namespace

QStringList PlanPhysicsLines()
{
    // Fixed wording in psi: these describe the arithmetic itself, not the user's chosen units.
    return {
        QStringLiteral("A nozzle's rating is its flow with 100 psi across it."),
        QStringLiteral("Flow = rating × √(ΔP / 100 psi): flow grows with the square root of the pressure."),
        QStringLiteral("ΔP = pump pressure − boost − line loss: the nozzle sprays into the boosted intake."),
        QStringLiteral("Rating needed = flow needed / √(ΔP / 100 psi). Nozzles in parallel add their flows."),
    };
}

QString FuelShareAssumptions(const DisplayUnits &units)
{
    // Only the band is localised; the air and gasoline densities stay as written in English text.
    return QStringLiteral("Fuel share assumes air at 0.0765 lb/ft³ (the calculator's CFM), gasoline at "
                          "6.0 lb/gal and the air/fuel ratio entered; shares are by volume. "
                          "Commonly recommended: %1 of the fuel flow.")
        .arg(FuelShareBandText(units));
}

PlanLines DescribePlan(const NozzlePlan &plan, const NozzlePlanInputs &inputs, const DisplayUnits &units)
{
    PlanLines lines;
    // The differential is shown with the three inputs it was subtracted from, each in the user's
    // pressure unit.
    lines.Differential = QStringLiteral("%1 (pump %2 − boost %3 − line loss %4)")
                             .arg(PressureText(plan.DifferentialPsi, units), PressureText(inputs.PumpPsi, units),
                                  PressureText(inputs.BoostPsi, units), PressureText(inputs.LineLossPsi, units));
    lines.RatingNeeded = FlowText(plan.RatingNeededGph, units) + QLatin1Char(' ') + RatingPressureText(units);
    lines.OneAtOrAbove = PickText(plan.OneNozzle.AtOrAbove, units);
    lines.OneBelow = PickText(plan.OneNozzle.Below, units);
    lines.TwoAtOrAbove = PickText(plan.TwoNozzles.AtOrAbove, units);
    lines.TwoBelow = PickText(plan.TwoNozzles.Below, units);
    lines.FuelShare = FuelShareText(plan, inputs, units);
    lines.Tank = TankText(plan, inputs, units);
    return lines;
}

QString Sentence(const std::string &message)
{
    // Trims, raises the first letter and adds a full stop: "pump cannot spray against this boost"
    // becomes "Pump cannot spray against this boost."; a blank message returns empty before
    // text[0] is touched.
    QString text = QString::fromStdString(message).trimmed();
    if (text.isEmpty())
        return text;
    text[0] = text[0].toUpper();
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}
