/*
 * Turns the planner's figures, kept in gph, psi and degrees Celsius, into text in the units and
 * locale of a DisplayUnits. Each *Text function converts its value with the included unit
 * conversions, picks decimals for the unit, and writes the number through FigureText. FigureText
 * uses four significant digits when the line is in that notation and NumberText otherwise.
 * WithUnit then joins the number to its unit name, and PlainText undoes that join.
 */
#include "ui/planner/shared/display_units.h"

#include <cmath>

namespace {

constexpr double RatingPsi = 100;
// From here on a figure is written in scientific notation.
constexpr double LongestFixed = 1e9;
constexpr int ScientificDigits = 4;
const QChar NoBreakSpace(0x00a0);
const QChar WordJoiner(0x2060);

// Only fixed-point text is trimmed: without a point "300" would lose its zeros, and in scientific
// text the end belongs to the exponent. So "3.500" becomes "3.5", and "3.000" loses its zeros and
// then its point, giving "3".
QString WithoutTrailingZeros(QString text, const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    if (!text.contains(point) || text.contains(locale.exponential(), Qt::CaseInsensitive))
        return text;
    const QString zero = locale.zeroDigit();
    while (text.endsWith(zero))
        text.chop(zero.size());
    if (text.endsWith(point))
        text.chop(point.size());
    return text;
}

QString Trimmed(double value, int decimals, const DisplayUnits &units)
{
    return FigureText(value, decimals, units, true);
}

QString Fixed(double value, int decimals, const DisplayUnits &units)
{
    return FigureText(value, decimals, units);
}

QString Significant(double value, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', ScientificDigits);
}

// Whole millilitres per minute; two decimals for gph and L/h.
int FlowDecimals(FlowUnit unit)
{
    return unit == FlowUnit::MlPerMin ? 0 : 2;
}

// Ratings get finer decimals than flows (gph 3, L/h 2, mL/min 1), and FlowBoxDecimals reuses them;
// gph reaches the final return through the break.
int RatingDecimals(FlowUnit unit)
{
    switch (unit) {
    case FlowUnit::LitresPerHour:
        return 2;
    case FlowUnit::MlPerMin:
        return 1;
    case FlowUnit::Gph:
        break;
    }
    return 3;
}

} // namespace

QString FlowUnitName(FlowUnit unit)
{
    switch (unit) {
    case FlowUnit::LitresPerHour:
        return QStringLiteral("L/h");
    case FlowUnit::MlPerMin:
        return QStringLiteral("mL/min");
    case FlowUnit::Gph:
        break;
    }
    return QStringLiteral("gph");
}

QString PressureUnitName(PressureUnit unit)
{
    return unit == PressureUnit::Bar ? QStringLiteral("bar") : QStringLiteral("psi");
}

QString TemperatureUnitName(TemperatureUnit unit)
{
    return unit == TemperatureUnit::Fahrenheit ? QStringLiteral("°F") : QStringLiteral("°C");
}

QString TankUnitName(FlowUnit unit)
{
    return unit == FlowUnit::Gph ? QStringLiteral("gal") : QStringLiteral("L");
}

// Gph keeps gallons, and both metric flow units size the tank in litres, so 10 gal shows as 10 ×
// LitresPerUsGallon L.
double TankFromGallons(double gallons, FlowUnit unit)
{
    return unit == FlowUnit::Gph ? gallons : gallons * LitresPerUsGallon;
}

double TankToGallons(double value, FlowUnit unit)
{
    return unit == FlowUnit::Gph ? value : value / LitresPerUsGallon;
}

QString NumberText(double value, int decimals, const QLocale &locale, bool trimmed)
{
    // Non-finite values get a sign instead of digits, and only a negative one carries the minus.
    if (!std::isfinite(value))
        return value < 0 ? QStringLiteral("−∞") : QStringLiteral("∞");
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // Too large for fixed decimals to stay short, or too small for them to show.
    if (std::abs(value) >= LongestFixed || (value != 0 && std::abs(value) < 0.5 * std::pow(10.0, -decimals)))
        return Significant(value, locale);
    // Past the checks the figure is fixed: with 2 decimals, 3.14159 gives "3.14". By contrast,
    // 0.001 is below half of 0.01 (0.005) and would round to "0.00", so it went to Significant
    // above, as does anything from LongestFixed on.
    const QString text = plain.toString(value, 'f', decimals);
    return trimmed ? WithoutTrailingZeros(text, plain) : text;
}

QString FigureText(double value, int decimals, const DisplayUnits &units, bool trimmed)
{
    // Infinite values skip the significant form so that NumberText still writes them as ∞.
    if (units.Significant && std::isfinite(value))
        return Significant(value, units.Locale);
    return NumberText(value, decimals, units.Locale, trimmed);
}

QString WholeNumberText(double value, const QLocale &locale)
{
    // Below LongestFixed the locale's digit groups stay, unlike NumberText, which removes them:
    // 6500 reads "6,500" in an English locale.
    if (!std::isfinite(value) || std::abs(value) >= LongestFixed)
        return NumberText(value, 0, locale);
    return locale.toString(value, 'f', 0);
}

QString WithUnit(const QString &number, const QString &unit)
{
    QString kept = unit;
    // A word joiner after each slash forbids a line break there, so "mL/min" stays whole.
    kept.replace(QLatin1Char('/'), QString(QLatin1Char('/')) + WordJoiner);
    return number + NoBreakSpace + kept;
}

QString PlainText(QString text)
{
    text.replace(NoBreakSpace, QLatin1Char(' '));
    text.remove(WordJoiner);
    return text;
}

QString FlowText(double gph, const DisplayUnits &units)
{
    return WithUnit(Fixed(FlowFromGph(gph, units.Flow), FlowDecimals(units.Flow), units),
                    FlowUnitName(units.Flow));
}

QString PressureText(double psi, const DisplayUnits &units)
{
    // Bar gets two decimals and psi one; trimmed, so 180.0 psi reads "180 psi".
    const int decimals = units.Pressure == PressureUnit::Bar ? 2 : 1;
    return WithUnit(Trimmed(PressureFromPsi(psi, units.Pressure), decimals, units),
                    PressureUnitName(units.Pressure));
}

QString PressureColumnText(double psi, const DisplayUnits &units)
{
    const int decimals = units.Pressure == PressureUnit::Bar ? 2 : 1;
    return WithUnit(Fixed(PressureFromPsi(psi, units.Pressure), decimals, units),
                    PressureUnitName(units.Pressure));
}

QString TemperatureText(double celsius, const DisplayUnits &units)
{
    return WithUnit(Fixed(TemperatureFromCelsius(celsius, units.Temperature), 1, units),
                    TemperatureUnitName(units.Temperature));
}

QString PercentText(double percent, const DisplayUnits &units)
{
    if (!std::isfinite(percent))
        return NoPercent;
    return WithUnit(Fixed(percent, 1, units), QStringLiteral("%"));
}

QString RatingNumbers(const std::vector<double> &ratingsGph, const DisplayUnits &units)
{
    QStringList sizes;
    // Each rating converts on its own and drops trailing zeros: 1.250 gph and 1.500 gph give "1.25
    // + 1.5".
    for (const double rating : ratingsGph)
        sizes << Trimmed(FlowFromGph(rating, units.Flow), RatingDecimals(units.Flow), units);
    return sizes.join(QStringLiteral(" + "));
}

QString RatingsText(const std::vector<double> &ratingsGph, const DisplayUnits &units)
{
    return WithUnit(RatingNumbers(ratingsGph, units), FlowUnitName(units.Flow));
}

QString RatingPressureText(const DisplayUnits &units)
{
    return QStringLiteral("@ ") + PressureText(RatingPsi, units);
}

QString BoxText(double value, const QLocale &locale, int digits)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // No fixed decimals here; a digits count below BoxDigits rounds the value, as
    // NumberField::SetValue allows.
    return plain.toString(value, 'g', digits);
}

int FlowBoxDecimals(FlowUnit unit)
{
    return RatingDecimals(unit);
}

int PressureBoxDecimals(PressureUnit unit)
{
    return unit == PressureUnit::Bar ? 3 : 1;
}
