#include "log_units.h"

#include "ascii_case.h"

#include <array>
#include <utility>

namespace {

constexpr double KpaPerPsi = 6.894757;
constexpr double PsiPerBar = 14.503774;
constexpr double MbarPerPsi = 68.94757;

} // namespace

std::optional<PressureUnit> PressureUnitNamed(std::string_view unit)
{
    constexpr std::array<std::pair<std::string_view, PressureUnit>, 7> Names = {{
        {"psi", PressureUnit::Psi},
        {"psig", PressureUnit::Psig},
        {"psia", PressureUnit::Psia},
        {"kPa", PressureUnit::Kpa},
        {"bar", PressureUnit::Bar},
        {"mbar", PressureUnit::Mbar},
        {"hPa", PressureUnit::Hpa},
    }};
    for (const auto &[name, named] : Names)
        if (EqualsIgnoringCase(unit, name))
            return named;
    return std::nullopt;
}

std::optional<bool> AbsoluteByUnit(PressureUnit unit)
{
    if (unit == PressureUnit::Psig)
        return false;
    if (unit == PressureUnit::Psia)
        return true;
    return std::nullopt;
}

double GaugePsi(double reading, PressureUnit unit, bool absolute)
{
    double psi = reading;
    switch (unit) {
    case PressureUnit::Psi:
    case PressureUnit::Psig:
    case PressureUnit::Psia:
        break;
    case PressureUnit::Kpa:
        psi = reading / KpaPerPsi;
        break;
    case PressureUnit::Bar:
        psi = reading * PsiPerBar;
        break;
    case PressureUnit::Mbar:
    case PressureUnit::Hpa:
        psi = reading / MbarPerPsi;
        break;
    }
    return absolute ? psi - AtmospherePsi : psi;
}

std::optional<double> SecondsPerTimeUnit(std::string_view unit)
{
    if (unit.empty() || EqualsIgnoringCase(unit, "s") || EqualsIgnoringCase(unit, "sec"))
        return 1.0;
    if (EqualsIgnoringCase(unit, "ms") || EqualsIgnoringCase(unit, "msec"))
        return 0.001;
    return std::nullopt;
}
