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

void ReadNumber(const QSettings &store, const QString &key, double &into)
{
    if (const auto value = StoredNumber(store, key))
        into = *value;
}

void WriteNumber(QSettings &store, const QString &key, std::optional<double> value)
{
    if (value)
        store.setValue(key, QString::number(*value, 'g', 17));
    else
        store.remove(key);
}

std::vector<double> StoredRatings(const QSettings &store)
{
    std::vector<double> ratings;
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
    for (const auto &entry : names)
        if (stored == QLatin1String(entry.name))
            into = entry.unit;
}

template <typename Unit, std::size_t N>
void WriteUnit(QSettings &store, const QString &key, const UnitName<Unit> (&names)[N], Unit unit)
{
    for (const auto &entry : names)
        if (entry.unit == unit)
            store.setValue(key, QLatin1String(entry.name));
}

} // namespace

PlannerSettings LoadPlannerSettings(QSettings &store)
{
    PlannerSettings settings;
    store.beginGroup(Group);
    if (store.contains(QStringLiteral("nozzles"))) {
        // An empty stored list is the user's choice; an unreadable one is not.
        const std::vector<double> ratings = StoredRatings(store);
        if (!ratings.empty() || store.value(QStringLiteral("nozzles")).toStringList().isEmpty())
            settings.NozzleRatingsGph = ratings;
    }
    settings.PumpPsi = StoredNumber(store, QStringLiteral("pumpPsi"));
    ReadNumber(store, QStringLiteral("lineLossPsi"), settings.LineLossPsi);
    ReadNumber(store, QStringLiteral("afr"), settings.Afr);
    settings.TankGallons = StoredNumber(store, QStringLiteral("tankGallons"));
    ReadNumber(store, QStringLiteral("chargeInC"), settings.ChargeInC);
    ReadNumber(store, QStringLiteral("ambientC"), settings.AmbientC);
    ReadNumber(store, QStringLiteral("humidityPercent"), settings.HumidityPercent);
    ReadNumber(store, QStringLiteral("methanolPercent"), settings.MethanolPercent);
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
    store.setValue(QStringLiteral("nozzles"), ratings);
    WriteNumber(store, QStringLiteral("pumpPsi"), settings.PumpPsi);
    WriteNumber(store, QStringLiteral("lineLossPsi"), settings.LineLossPsi);
    WriteNumber(store, QStringLiteral("afr"), settings.Afr);
    WriteNumber(store, QStringLiteral("tankGallons"), settings.TankGallons);
    WriteNumber(store, QStringLiteral("chargeInC"), settings.ChargeInC);
    WriteNumber(store, QStringLiteral("ambientC"), settings.AmbientC);
    WriteNumber(store, QStringLiteral("humidityPercent"), settings.HumidityPercent);
    WriteNumber(store, QStringLiteral("methanolPercent"), settings.MethanolPercent);
    WriteUnit(store, QStringLiteral("flowUnit"), FlowNames, settings.Flow);
    WriteUnit(store, QStringLiteral("pressureUnit"), PressureNames, settings.Pressure);
    WriteUnit(store, QStringLiteral("temperatureUnit"), TemperatureNames, settings.Temperature);
    store.endGroup();
}
