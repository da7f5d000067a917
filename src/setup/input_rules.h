#pragma once

#include <QString>

#include <functional>

// What a planner box accepts. A rule says what is wrong with a number
// ("Must be above zero"), or nothing. A box may check several rules, first
// to last; the stored settings go through the same ones.
using InputRule = std::function<QString(double)>;

QString AboveZero(double value);
QString NotBelowZero(double value);
QString ZeroToHundred(double value);

// Temperatures in degrees Celsius that the evaporation check can model: not
// below absolute zero, and a charge with liquid water possible in it. The
// ambient's humidity is judged with it where the section knows both.
QString ChargeTemperatureRule(double celsius);
QString AmbientTemperatureRule(double celsius, double humidityPercent);
