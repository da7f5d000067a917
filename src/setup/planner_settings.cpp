/*
 * Reads and writes the planner's settings inside one QSettings group. Two tables of key, member
 * pointer and box rule describe the numbers, so loading, saving and KeepUnchanged all walk the
 * same list. Saving compares against the settings last read or written and writes only the keys
 * that differ. An optional number that is now empty has its key removed. The pull section is
 * handed to the pull_settings functions inside the same group.
 */
#include "planner_settings.h"

#include "input_rules.h"
#include "stored_names.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Load and save open this group with beginGroup and close it before returning, so every key below
// is relative to it.
const QString Group = QStringLiteral("NozzlePlanner");
const QString NozzlesKey = QStringLiteral("nozzles");
const QString LabelsKey = QStringLiteral("nozzleLabels");
const QString GeometryKey = QStringLiteral("windowGeometry");
const QString TabKey = QStringLiteral("tab");
// A value converted to another unit and back differs from itself by no more.
constexpr double RoundTripTolerance = 1e-12;

// The humidity stored beside it is judged with the ambient in the window.
QString AmbientTemperatureAlone(double celsius)
{
    // Wraps the two-argument ambient rule in the one-argument form the Numbers table holds,
    // passing NaN for the humidity.
    return AmbientTemperatureRule(celsius, std::nan(""));
}

// Numbers are stored in C notation, whatever the user's locale; a stored
// number its box would refuse counts as missing.
std::optional<double> StoredNumber(const QSettings &store, const QString &key, QString (*rule)(double))
{
    bool ok = false;
    const double value = store.value(key).toString().toDouble(&ok);
    // A value its box would refuse, such as an afr of 0 under AboveZero, counts as missing, so the
    // default stays.
    if (!ok || !std::isfinite(value) || !rule(value).isEmpty())
        return std::nullopt;
    return value;
}

void WriteNumber(QSettings &store, const QString &key, std::optional<double> value)
{
    // An empty optional removes the key, so a later load reads nullopt rather than a stale number.
    if (value)
        store.setValue(key, StoredNumberText(*value));
    else
        store.remove(key);
}

// The numbers kept under their own keys: those with a default, and those that
// may be left out, with what their boxes accept.
constexpr struct {
    // The key is Latin-1 text turned into a QString at each use; member points at the double it
    // fills; rule is that box's own check.
    const char *key;
    double PlannerSettings::*member;
    QString (*rule)(double);
} Numbers[] = {
    {"lineLossPsi", &PlannerSettings::LineLossPsi, NotBelowZero},
    {"afr", &PlannerSettings::Afr, AboveZero},
    {"chargeInC", &PlannerSettings::ChargeInC, ChargeTemperatureRule},
    {"ambientC", &PlannerSettings::AmbientC, AmbientTemperatureAlone},
    {"humidityPercent", &PlannerSettings::HumidityPercent, ZeroToHundred},
    {"methanolPercent", &PlannerSettings::MethanolPercent, ZeroToHundred},
};

// Same shape for the optional members, except that a missing or refused value loads as nullopt
// instead of keeping a default.
constexpr struct {
    const char *key;
    std::optional<double> PlannerSettings::*member;
    QString (*rule)(double);
} OptionalNumbers[] = {
    {"pumpPsi", &PlannerSettings::PumpPsi, NotBelowZero},
    {"tankGallons", &PlannerSettings::TankGallons, AboveZero},
};

// The ratings, and beside them the labels the sizes were entered by; a
// file of an earlier version has ratings alone.
std::vector<NozzleSize> StoredSizes(const QSettings &store)
{
    const QStringList ratings = store.value(NozzlesKey).toStringList();
    const QStringList labels = store.value(LabelsKey).toStringList();
    // Labels are used only when both lists have the same length. A list of ratings alone, or any
    // other count mismatch, drops every label.
    const bool labelled = labels.size() == ratings.size();
    std::vector<NozzleSize> sizes;
    // Stops once MaxNozzleSizes usable sizes are collected; unreadable or non-positive entries are
    // skipped without counting toward the cap.
    for (qsizetype i = 0; i < ratings.size() && sizes.size() < MaxNozzleSizes; ++i) {
        bool ok = false;
        const double rating = ratings[i].toDouble(&ok);
        if (ok && std::isfinite(rating) && rating > 0)
            sizes.push_back({rating, labelled ? labels[i] : QString()});
    }
    // The cap is applied before sorting, so the sizes kept are the first listed, not the smallest.
    return UsableSizes(std::move(sizes));
}

void WriteSizes(QSettings &store, const std::vector<NozzleSize> &sizes)
{
    QStringList ratings;
    QStringList labels;
    for (const NozzleSize &size : sizes) {
        // Ratings and labels go out as two parallel lists of equal length, which is what
        // StoredSizes checks on the way back.
        ratings << StoredNumberText(size.RatingGph);
        labels << size.Label;
    }
    store.setValue(NozzlesKey, ratings);
    store.setValue(LabelsKey, labels);
}

template <typename Unit, std::size_t N>
void ReadUnit(const QSettings &store, const QString &key, const UnitName<Unit> (&names)[N], Unit &into)
{
    // Text that matches no name, including a missing key, leaves `into` unchanged.
    const QString stored = store.value(key).toString();
    for (const auto &entry : names)
        if (stored == QLatin1String(entry.name))
            into = entry.unit;
}

template <typename Unit, std::size_t N>
void WriteUnit(QSettings &store, const QString &key, const UnitName<Unit> (&names)[N], Unit before, Unit after)
{
    // An unchanged unit is not written, so a choice another planner stored stays.
    if (before == after)
        return;
    for (const auto &entry : names)
        if (entry.unit == after)
            store.setValue(key, QLatin1String(entry.name));
}

} // namespace

void KeepUnchanged(PlannerSettings &after, const PlannerSettings &before)
{
    const auto same = [](double a, double b) {
        return std::abs(a - b) <= RoundTripTolerance * std::max(std::abs(a), std::abs(b));
    };
    // For example, an after value of 60.0000000000001 against 60 differs by 1e-13, within 1e-12
    // times 60, so 60 is put back and the save writes nothing for it.
    for (const auto &[key, member, rule] : Numbers)
        if (same(after.*member, before.*member))
            after.*member = before.*member;
    for (const auto &[key, member, rule] : OptionalNumbers)
        if (after.*member && before.*member && same(*(after.*member), *(before.*member)))
            after.*member = before.*member;
    KeepUnchangedSetPoints(after.Pull, before.Pull, RoundTripTolerance);
}

PlannerSettings LoadPlannerSettings(QSettings &store)
{
    PlannerSettings settings;
    store.beginGroup(Group);
    if (store.contains(NozzlesKey)) {
        // An empty stored list is the user's choice; an unreadable one is not.
        std::vector<NozzleSize> sizes = StoredSizes(store);
        // Takes the sizes when some are usable or when the stored list is itself empty. A
        // non-empty list with no usable rating leaves the defaults.
        if (!sizes.empty() || store.value(NozzlesKey).toStringList().isEmpty())
            settings.Nozzles = std::move(sizes);
    }
    for (const auto &[key, member, rule] : Numbers)
        if (const auto value = StoredNumber(store, QString::fromLatin1(key), rule))
            settings.*member = *value;
    for (const auto &[key, member, rule] : OptionalNumbers)
        settings.*member = StoredNumber(store, QString::fromLatin1(key), rule);
    ReadUnit(store, QStringLiteral("flowUnit"), FlowNames, settings.Flow);
    ReadUnit(store, QStringLiteral("pressureUnit"), PressureNames, settings.Pressure);
    ReadUnit(store, QStringLiteral("temperatureUnit"), TemperatureNames, settings.Temperature);
    settings.WindowGeometry = store.value(GeometryKey).toByteArray();
    settings.Tab = store.value(TabKey).toString();
    // Read while the group is still open, so the pull keys live under the planner's group.
    settings.Pull = LoadPullSettings(store);
    store.endGroup();
    return settings;
}

void SavePlannerSettings(QSettings &store, const PlannerSettings &before, const PlannerSettings &after)
{
    store.beginGroup(Group);
    // NozzleSize's == compares ratings and labels, so a relabelled size is written too.
    if (after.Nozzles != before.Nozzles)
        WriteSizes(store, after.Nozzles);
    for (const auto &[key, member, rule] : Numbers)
        if (after.*member != before.*member)
            WriteNumber(store, QString::fromLatin1(key), after.*member);
    for (const auto &[key, member, rule] : OptionalNumbers)
        if (after.*member != before.*member)
            WriteNumber(store, QString::fromLatin1(key), after.*member);
    WriteUnit(store, QStringLiteral("flowUnit"), FlowNames, before.Flow, after.Flow);
    WriteUnit(store, QStringLiteral("pressureUnit"), PressureNames, before.Pressure, after.Pressure);
    WriteUnit(store, QStringLiteral("temperatureUnit"), TemperatureNames, before.Temperature, after.Temperature);
    if (after.WindowGeometry != before.WindowGeometry)
        store.setValue(GeometryKey, after.WindowGeometry);
    if (after.Tab != before.Tab)
        store.setValue(TabKey, after.Tab);
    // The pull section follows the same rule: only what differs from before is written.
    SavePullSettings(store, before.Pull, after.Pull);
    store.endGroup();
}
