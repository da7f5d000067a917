/*
 * Decides a pressure column's unit when the log writes none. PlausibleReading checks one candidate
 * unit against bands for the whole log and for its idle rows. InferUnwrittenUnit first keeps the
 * name's own unit, after a shape check of raw gauge psi that can switch it to psi-with-inHg or
 * refuse it as ambiguous with bar. Only if that unit fails does it try the other units of the same
 * kind, and it accepts one only when exactly one fits. Rows whose RPM PlausibleRpm rejects are
 * ignored everywhere.
 */
#include "unit_inference.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace {

// Rows in this RPM band, inclusive at both ends, are also held to the tighter idle limits below.
constexpr double IdleLowRpm = 400;
constexpr double IdleHighRpm = 1500;
// Beyond these bands, a reading is no engine's.
constexpr double AbsoluteLowKpa = 10;
constexpr double AbsoluteHighKpa = 400;
constexpr double AbsoluteIdleHighKpa = 110;
// Gauge pressure cannot fall below a perfect vacuum, which is one atmosphere under zero.
constexpr double GaugeLowPsi = -AtmospherePsi;
constexpr double GaugeHighPsi = 60;
constexpr double GaugeIdleHighPsi = 3;
// A share of rows beyond a band that a few glitches can still explain.
constexpr double GlitchShare = 0.02;
// A boost gauge's vacuum in inHg reaches no deeper than a perfect vacuum.
constexpr double PerfectVacuumInHg = -29.92;
// A boost column between these, peaking above the last, fits bar as well as
// psi.
constexpr double BarOrPsiLow = -1.0;
constexpr double BarOrPsiHigh = 4.0;
constexpr double BarOrPsiPeak = 0.3;

// True when count exceeds 2 % of of. With 100 rows, 2 beyond is still a glitch, while 3 is not;
// with of at zero, any count above zero is beyond.
bool Beyond(std::size_t count, std::size_t of)
{
    return static_cast<double>(count) > GlitchShare * static_cast<double>(of);
}

bool IsIdle(double rpm)
{
    return rpm >= IdleLowRpm && rpm <= IdleHighRpm;
}

// The values as the engine's own psi, raw: psi above zero with inHg below.
struct BoostShape {
    std::size_t Counted = 0;
    std::size_t BelowVacuum = 0; // below -14.7
    bool BelowPerfectVacuumInHg = false;
    bool WithinBarOrPsi = true;
    // Starts below any real value so that the first counted row sets it; it stays there when no
    // row is counted.
    double Peak = -1e308;
};

BoostShape ShapeOf(std::span<const PullRow> rows)
{
    BoostShape shape;
    for (const PullRow &row : rows) {
        // Rows with an implausible RPM say nothing about the pressure and are left out of every
        // tally.
        if (!PlausibleRpm(row.Rpm))
            continue;
        ++shape.Counted;
        const double value = row.BoostPsi;
        if (value < GaugeLowPsi)
            ++shape.BelowVacuum;
        if (value < PerfectVacuumInHg)
            shape.BelowPerfectVacuumInHg = true;
        if (value < BarOrPsiLow || value > BarOrPsiHigh)
            shape.WithinBarOrPsi = false;
        shape.Peak = std::max(shape.Peak, value);
    }
    return shape;
}

// Treats hPa and mbar as one unit and a missing Absolute as gauge, so a candidate equal to the
// unit already tried is not counted twice.
bool Same(const PressureReading &a, const PressureReading &b)
{
    const auto unit = [](LogPressureUnit u) { return u == LogPressureUnit::Hpa ? LogPressureUnit::Mbar : u; };
    return unit(a.Unit) == unit(b.Unit) && a.Absolute.value_or(false) == b.Absolute.value_or(false);
}

// Joins names with ", " and puts " and " before the last, so three units read "A, B and C".
std::string UnitList(const std::vector<PressureReading> &units)
{
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (i > 0)
            text += i + 1 == units.size() ? " and " : ", ";
        text += PressureUnitName(units[i].Unit);
    }
    return text;
}

} // namespace

bool PlausibleReading(std::span<const PullRow> rows, const PressureReading &reading)
{
    const bool absolute = reading.Absolute.value_or(false);
    std::size_t counted = 0;
    std::size_t beyond = 0;
    std::size_t idle = 0;
    std::size_t idleBeyond = 0;
    for (const PullRow &row : rows) {
        if (!PlausibleRpm(row.Rpm))
            continue;
        ++counted;
        // The reading in its kind's own terms: absolute kPa, or gauge psi.
        const double psi = GaugePsi(row.BoostPsi, reading.Unit, false);
        const double value = absolute ? psi * KpaPerPsi : psi;
        const double low = absolute ? AbsoluteLowKpa : GaugeLowPsi;
        const double high = absolute ? AbsoluteHighKpa : GaugeHighPsi;
        const double idleHigh = absolute ? AbsoluteIdleHighKpa : GaugeIdleHighPsi;
        if (value < low || value > high)
            ++beyond;
        if (IsIdle(row.Rpm)) {
            ++idle;
            if (value > idleHigh)
                ++idleBeyond;
        }
    }
    // Both limits must hold. With 200 counted rows, 5 outside the band (5 > 4) rejects the unit.
    // The idle limit applies only when some row is idle.
    return !Beyond(beyond, counted) && !(idle > 0 && Beyond(idleBeyond, idle));
}

InferredUnit InferUnwrittenUnit(std::span<const PullRow> rows, const PressureReading &own)
{
    const bool absolute = own.Absolute.value_or(false);
    PressureReading first = own;
    // The shape checks apply only to gauge psi, because raw psi is where inHg vacuum and bar-sized
    // values can both occur.
    if (!absolute && own.Unit == LogPressureUnit::Psi) {
        const BoostShape shape = ShapeOf(rows);
        // Many values below -14.7 rule out gauge psi, and none below -29.92 leaves inHg possible,
        // so the unit becomes psi above zero with inHg below.
        if (Beyond(shape.BelowVacuum, shape.Counted) && !shape.BelowPerfectVacuumInHg)
            first.Unit = LogPressureUnit::PsiInHg;
        else if (shape.Counted > 0 && shape.WithinBarOrPsi && shape.Peak > BarOrPsiPeak)
            return {std::nullopt, "its values fit bar as well as psi"};
    }
    // The name's unit, or the inHg variant, wins whenever it is plausible. The values never choose
    // between units that both fit.
    if (PlausibleReading(rows, first))
        return {first, {}};
    const std::array<PressureReading, 4> absoluteUnits = {{{LogPressureUnit::Kpa, true},
                                                           {LogPressureUnit::Hpa, true},
                                                           {LogPressureUnit::Bar, true},
                                                           {LogPressureUnit::Psi, true}}};
    const std::array<PressureReading, 3> gaugeUnits = {
        {{LogPressureUnit::Psi, false}, {LogPressureUnit::Kpa, false}, {LogPressureUnit::Bar, false}}};
    std::vector<PressureReading> fits;
    const auto tryUnit = [&](const PressureReading &unit) {
        // The unit already rejected is skipped, so fits holds only alternatives.
        if (!Same(unit, first) && PlausibleReading(rows, unit))
            fits.push_back(unit);
    };
    if (absolute)
        std::for_each(absoluteUnits.begin(), absoluteUnits.end(), tryUnit);
    else
        std::for_each(gaugeUnits.begin(), gaugeUnits.end(), tryUnit);
    // A single alternative is taken. None, or several, refuses the file with a reason instead of
    // guessing.
    if (fits.size() == 1)
        return {fits.front(), {}};
    if (fits.empty())
        return {std::nullopt, "its values fit no one unit"};
    return {std::nullopt, "its values fit " + UnitList(fits) + " alike"};
}
