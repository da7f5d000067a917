#pragma once

#include "calc/number_text.h"
#include "plan/units.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

// The units the planner shows its figures in, and how it writes them. The
// arithmetic stays in gph, psi and degrees Celsius; these convert for the eye.
struct DisplayUnits {
    FlowUnit Flow = FlowUnit::Gph;
    PressureUnit Pressure = PressureUnit::Psi;
    TemperatureUnit Temperature = TemperatureUnit::Celsius;
    QLocale Locale;
    // Every figure in four significant digits, as NumberText writes one too
    // large or too small for fixed decimals: for a line one of whose
    // figures is so, that the line reads in one notation (InOneNotation).
    bool Significant = false;
};

QString FlowUnitName(FlowUnit unit);               // "gph", "L/h", "mL/min"
QString PressureUnitName(PressureUnit unit);       // "psi", "bar"
QString TemperatureUnitName(TemperatureUnit unit); // "°C", "°F"

// A tank is sized in US gallons beside gph and in litres beside metric flows.
QString TankUnitName(FlowUnit unit);
double TankFromGallons(double gallons, FlowUnit unit);
double TankToGallons(double value, FlowUnit unit);

// A number rounded for reading, in the user's locale without digit groups:
// fixed decimals, or four significant digits in scientific notation where
// fixed ones would run long ("1.235e+30") or show nothing but zeros, so that
// no figure grows without bound. `trimmed` drops trailing zeros: 3.00 -> "3", 1.50 -> "1.5".
QString NumberText(double value, int decimals, const QLocale &locale, bool trimmed = false);

// Figures with their unit, rounded for reading: "3.72 gph", "180 psi",
// "36.9 °C". A figure and its unit stay on one line: they are joined by a
// no-break space, and "mL/min" does not break after its slash.
QString FlowText(double gph, const DisplayUnits &units);
QString PressureText(double psi, const DisplayUnits &units);
// As PressureText, trailing zeros kept, for a column of pressures that share
// their decimals ("203.0 psi" beside "173.8 psi").
QString PressureColumnText(double psi, const DisplayUnits &units);
QString TemperatureText(double celsius, const DisplayUnits &units);
// A share beyond the range of a double (nozzles of absurd size) has no
// percentage: "none", as the command-line tool writes it.
inline const QString NoPercent = QStringLiteral("none");
QString PercentText(double percent, const DisplayUnits &units);

// Nozzle sizes as sellers write them, without trailing zeros: "1.25 + 1.5 gph".
QString RatingsText(const std::vector<double> &ratingsGph, const DisplayUnits &units);
// The same without the unit, as a box holds them: "1.25 + 1.5".
QString RatingNumbers(const std::vector<double> &ratingsGph, const DisplayUnits &units);

// The pressure a rating is stated at: "@ 100 psi", "@ 6.89 bar".
QString RatingPressureText(const DisplayUnits &units);

// A figure as the texts above write their numbers: NumberText's, or in
// four significant digits for a line in that notation.
QString FigureText(double value, int decimals, const DisplayUnits &units, bool trimmed = false);

// A line's figures in one notation: `line(units)` makes the line's texts
// (a QString or a QStringList); when a figure among them comes out in
// scientific notation, they are all made again in four significant digits,
// so that "500000000.00 gph" never stands beside "1E+09 gph".
template <typename Line>
auto InOneNotation(const DisplayUnits &units, const Line &line)
{
    auto texts = line(units);
    if (!HasScientificNumber(QStringList(texts).join(QLatin1Char('\n')), units.Locale))
        return texts;
    DisplayUnits significant = units;
    significant.Significant = true;
    return line(significant);
}

// A whole number with the locale's grouping ("6,500"); from a billion on,
// in the same bounded form as NumberText.
QString WholeNumberText(double value, const QLocale &locale);
// A figure and its unit kept on one line, as the texts above join them.
QString WithUnit(const QString &number, const QString &unit);

// A text as the clipboard and the tests take it: the no-break joins of
// figures and units become plain blanks.
QString PlainText(QString text);

// A number as an input box shows a stored value: as many digits as it takes
// to read back as the same value (up to `digits`), no digit grouping.
inline constexpr int BoxDigits = 15;
QString BoxText(double value, const QLocale &locale, int digits = BoxDigits);

// How many decimals a box shows a value converted to its unit with: enough
// for the unit, not the seven digits of a conversion.
int FlowBoxDecimals(FlowUnit unit);
int PressureBoxDecimals(PressureUnit unit);
inline constexpr int TemperatureBoxDecimals = 1;
inline constexpr int TankBoxDecimals = 2;
