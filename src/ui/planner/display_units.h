#pragma once

#include "plan/units.h"

#include <QLocale>
#include <QString>

#include <vector>

// The units the planner shows its figures in, and how it writes them. The
// arithmetic stays in gph, psi and degrees Celsius; these convert for the eye.
struct DisplayUnits {
    FlowUnit Flow = FlowUnit::Gph;
    PressureUnit Pressure = PressureUnit::Psi;
    TemperatureUnit Temperature = TemperatureUnit::Celsius;
    QLocale Locale;
};

QString FlowUnitName(FlowUnit unit);               // "gph", "L/h", "mL/min"
QString PressureUnitName(PressureUnit unit);       // "psi", "bar"
QString TemperatureUnitName(TemperatureUnit unit); // "°C", "°F"

// A tank is sized in US gallons beside gph and in litres beside metric flows.
QString TankUnitName(FlowUnit unit);
double TankFromGallons(double gallons, FlowUnit unit);
double TankToGallons(double value, FlowUnit unit);

// Figures with their unit, rounded for reading: "3.72 gph", "180 psi", "36.9 °C".
QString FlowText(double gph, const DisplayUnits &units);
QString PressureText(double psi, const DisplayUnits &units);
QString TemperatureText(double celsius, const DisplayUnits &units);
QString PercentText(double percent, const DisplayUnits &units);

// Nozzle sizes as sellers write them, without trailing zeros: "1.25 + 1.5 gph".
QString RatingsText(const std::vector<double> &ratingsGph, const DisplayUnits &units);

// The pressure a rating is stated at: "@ 100 psi", "@ 6.89 bar".
QString RatingPressureText(const DisplayUnits &units);

// A number as an input box shows it: up to seven significant digits, no
// digit grouping, so that it reads back as the value shown.
QString BoxText(double value, const QLocale &locale);
