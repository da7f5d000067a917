/*
 * Reads and writes PlannerSettings in a QSettings store, all under one group. Numbers are stored
 * as text in C notation with 17 significant digits, so a saved double reads back as the same value
 * in any locale, and units are stored by short name. Two tables of member pointers drive the plain
 * and optional numbers, so a member added to either table is loaded and saved with no other
 * change. Loading starts from the struct's defaults and overwrites only what reads cleanly, except
 * that the optional numbers always take what is read.
 */
#include "planner_settings.h"

#include <QSettings>
#include <QStringList>

#include <cmath>

namespace {

const QString Group = QStringLiteral("NozzlePlanner");

// Numbers are stored in C notation, whatever the user's locale.
std::optional<double> StoredNumber(const QSettings &store, const QString &key)
{
    bool ok = false;
    const double value = store.value(key).toString().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void WriteNumber(QSettings &store, const QString &key, std::optional<double> value)
{
    // A cleared optional removes its key, so an old number is not read back on the next load.
    if (value)
        store.setValue(key, QString::number(*value, 'g', 17));
    else
        store.remove(key);
}

// The numbers kept under their own keys: those with a default, and those that
// may be left out.
constexpr struct {
    const char *key;
    // A pointer to member lets one loop read or write each field through settings.*member.
    double PlannerSettings::*member;
} Numbers[] = {
    {"lineLossPsi", &PlannerSettings::LineLossPsi},
    {"afr", &PlannerSettings::Afr},
    {"chargeInC", &PlannerSettings::ChargeInC},
    {"ambientC", &PlannerSettings::AmbientC},
    {"humidityPercent", &PlannerSettings::HumidityPercent},
    {"methanolPercent", &PlannerSettings::MethanolPercent},
};

constexpr struct {
    const char *key;
    std::optional<double> PlannerSettings::*member;
} OptionalNumbers[] = {
    {"pumpPsi", &PlannerSettings::PumpPsi},
    {"tankGallons", &PlannerSettings::TankGallons},
};

std::vector<double> StoredRatings(const QSettings &store)
{
    std::vector<double> ratings;
    // Unreadable, zero and negative entries are dropped one by one: ["0.5", "x", "-1"] gives
    // [0.5].
    for (const QString &text : store.value(QStringLiteral("nozzles")).toStringList()) {
        bool ok = false;
        const double rating = text.toDouble(&ok);
        if (ok && std::isfinite(rating) && rating > 0)
            ratings.push_back(rating);
    }
    return ratings;
}

// Units are stored by name so that the file reads plainly.
template <typename Unit>
struct UnitName {
    Unit unit;
    const char *name;
};

constexpr UnitName<FlowUnit> FlowNames[] = {
    {FlowUnit::Gph, "gph"}, {FlowUnit::LitresPerHour, "L/h"}, {FlowUnit::MlPerMin, "mL/min"}};
constexpr UnitName<PressureUnit> PressureNames[] = {{PressureUnit::Psi, "psi"}, {PressureUnit::Bar, "bar"}};
constexpr UnitName<TemperatureUnit> TemperatureNames[] = {
    {TemperatureUnit::Celsius, "C"}, {TemperatureUnit::Fahrenheit, "F"}};

template <typename Unit, std::size_t N>
void ReadUnit(const QSettings &store, const QString &key, const UnitName<Unit> (&names)[N], Unit &into)
{
    const QString stored = store.value(key).toString();
    // A missing or unknown name leaves the unit as it was, which on load is its default.
    for (const auto &entry : names)
        if (stored == QLatin1String(entry.name))
            into = entry.unit;
}

template <typename Unit, std::size_t N>
void WriteUnit(QSettings &store, const QString &key, const UnitName<Unit> (&names)[N], Unit unit)
{
    // A unit with no name in the table writes nothing, and its key keeps whatever it held.
    for (const auto &entry : names)
        if (entry.unit == unit)
            store.setValue(key, QLatin1String(entry.name));
}

} // namespace

PlannerSettings LoadPlannerSettings(QSettings &store)
{
    PlannerSettings settings;
    store.beginGroup(Group);
    // With no key at all the default ratings stay.
    if (store.contains(QStringLiteral("nozzles"))) {
        // An empty stored list is the user's choice; an unreadable one is not.
        const std::vector<double> ratings = StoredRatings(store);
        // Stored ["x"] reads as no ratings but is not an empty list, so the defaults stay; a
        // stored [] gives an empty list.
        if (!ratings.empty() || store.value(QStringLiteral("nozzles")).toStringList().isEmpty())
            settings.NozzleRatingsGph = ratings;
    }
    // A plain number is overwritten only when its stored text reads as a finite number.
    for (const auto &[key, member] : Numbers)
        if (const auto value = StoredNumber(store, QString::fromLatin1(key)))
            settings.*member = *value;
    // An optional number is always assigned: missing or unreadable becomes nullopt, the same as
    // its default.
    for (const auto &[key, member] : OptionalNumbers)
        settings.*member = StoredNumber(store, QString::fromLatin1(key));
    ReadUnit(store, QStringLiteral("flowUnit"), FlowNames, settings.Flow);
    ReadUnit(store, QStringLiteral("pressureUnit"), PressureNames, settings.Pressure);
    ReadUnit(store, QStringLiteral("temperatureUnit"), TemperatureNames, settings.Temperature);
    store.endGroup();
    return settings;
}

void SavePlannerSettings(QSettings &store, const PlannerSettings &settings)
{
    store.beginGroup(Group);
    QStringList ratings;
    for (const double rating : settings.NozzleRatingsGph)
        ratings << QString::number(rating, 'g', 17);
    // The list is written even when empty, which is how the load tells an emptied list from one
    // never saved.
    store.setValue(QStringLiteral("nozzles"), ratings);
    for (const auto &[key, member] : Numbers)
        WriteNumber(store, QString::fromLatin1(key), settings.*member);
    for (const auto &[key, member] : OptionalNumbers)
        WriteNumber(store, QString::fromLatin1(key), settings.*member);
    WriteUnit(store, QStringLiteral("flowUnit"), FlowNames, settings.Flow);
    WriteUnit(store, QStringLiteral("pressureUnit"), PressureNames, settings.Pressure);
    WriteUnit(store, QStringLiteral("temperatureUnit"), TemperatureNames, settings.Temperature);
    store.endGroup();
}
