/*
 * Writes the planner's figures, which the arithmetic keeps in gph, psi and degrees Celsius, as
 * text in the user's units and locale, never with digit grouping. The unit conversions come from
 * the Flow/Pressure/TemperatureFrom helpers; this file picks the decimals per unit and attaches
 * the unit name. Flow, temperature and percentages keep fixed decimals, while pressures and nozzle
 * ratings drop trailing zeros.
 */
#include "display_units.h"

namespace {

// Nozzle ratings are stated at this pressure; RatingPressureText turns it into "@ 100 psi", or
// with bar and two trimmed decimals "@ 6.89 bar".
constexpr double RatingPsi = 100;

// Fixed decimals with the trailing zeros dropped: 3.00 -> "3", 1.50 -> "1.5".
QString Trimmed(double value, int decimals, QLocale locale)
{
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', decimals);
    const QString point = locale.decimalPoint();
    // With zero decimals there is no point, and the loop below would strip real digits: "100"
    // would become "1".
    if (!text.contains(point))
        return text;
    // The zero digit and the point are the locale's own strings, so "1,50" in a comma locale trims
    // to "1,5" just as "1.50" does.
    const QString zero = locale.zeroDigit();
    while (text.endsWith(zero))
        text.chop(zero.size());
    if (text.endsWith(point))
        text.chop(point.size());
    return text;
}

QString Fixed(double value, int decimals, QLocale locale)
{
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

int FlowDecimals(FlowUnit unit)
{
    // Flows in mL/min are shown whole; gph and L/h keep two decimals, as in "3.72 gph".
    return unit == FlowUnit::MlPerMin ? 0 : 2;
}

// Ratings get more decimals than flows before trimming, so a 1.25 gph nozzle still reads "1.25"
// while 1.50 reads "1.5".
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

double TankFromGallons(double gallons, FlowUnit unit)
{
    return unit == FlowUnit::Gph ? gallons : gallons * LitresPerUsGallon;
}

double TankToGallons(double value, FlowUnit unit)
{
    return unit == FlowUnit::Gph ? value : value / LitresPerUsGallon;
}

QString FlowText(double gph, const DisplayUnits &units)
{
    return Fixed(FlowFromGph(gph, units.Flow), FlowDecimals(units.Flow), units.Locale) + QLatin1Char(' ')
        + FlowUnitName(units.Flow);
}

QString PressureText(double psi, const DisplayUnits &units)
{
    // Bar gets two decimals and psi one, both trimmed: 180 psi reads "180 psi", not "180.0 psi".
    const int decimals = units.Pressure == PressureUnit::Bar ? 2 : 1;
    return Trimmed(PressureFromPsi(psi, units.Pressure), decimals, units.Locale) + QLatin1Char(' ')
        + PressureUnitName(units.Pressure);
}

QString TemperatureText(double celsius, const DisplayUnits &units)
{
    return Fixed(TemperatureFromCelsius(celsius, units.Temperature), 1, units.Locale) + QLatin1Char(' ')
        + TemperatureUnitName(units.Temperature);
}

QString PercentText(double percent, const DisplayUnits &units)
{
    return Fixed(percent, 1, units.Locale) + QStringLiteral(" %");
}

QString RatingsText(const std::vector<double> &ratingsGph, const DisplayUnits &units)
{
    QStringList sizes;
    // Each rating is converted and trimmed by itself and the unit is written once at the end:
    // {1.25, 1.5} gph gives "1.25 + 1.5 gph".
    for (const double rating : ratingsGph)
        sizes << Trimmed(FlowFromGph(rating, units.Flow), RatingDecimals(units.Flow), units.Locale);
    return sizes.join(QStringLiteral(" + ")) + QLatin1Char(' ') + FlowUnitName(units.Flow);
}

QString RatingPressureText(const DisplayUnits &units)
{
    return QStringLiteral("@ ") + PressureText(RatingPsi, units);
}

QString BoxText(double value, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // The 'g' format counts significant digits rather than decimals, so 1234567.8 shows as
    // "1234568".
    return plain.toString(value, 'g', 7);
}
