#pragma once

// The units the planner window can show. The arithmetic works in gph, psi
// and degrees Celsius; these convert at the window's edge.

inline constexpr double LitresPerUsGallon = 3.785411784;
inline constexpr double BarPerPsi = 0.0689476;

enum class FlowUnit { Gph, LitresPerHour, MlPerMin };
enum class PressureUnit { Psi, Bar };
enum class TemperatureUnit { Celsius, Fahrenheit };

double FlowFromGph(double gph, FlowUnit unit);
double FlowToGph(double value, FlowUnit unit);
double PressureFromPsi(double psi, PressureUnit unit);
double PressureToPsi(double value, PressureUnit unit);
double TemperatureFromCelsius(double celsius, TemperatureUnit unit);
double TemperatureToCelsius(double value, TemperatureUnit unit);
