/*
 * Stores the pull section's settings under fixed keys in whatever QSettings group the caller has
 * opened. These cover the controller name, five set points, the installed and stage-two ratings,
 * the plot axis, and the pull's source: either stored rows or a log file with its columns. Loading
 * keeps each default when its stored value is missing or unreadable. Saving writes only what
 * differs between before and after. The rows and log keys are rewritten together, so the stored
 * source matches the last one saved.
 */
#include "pull_settings.h"

#include "stored_names.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QString ControllerKey = QStringLiteral("pullController");
const QString InstalledKey = QStringLiteral("pullInstalledGph");
const QString Stage2Key = QStringLiteral("pullStage2Gph");
const QString RowsKey = QStringLiteral("pullRows");
const QString LogKey = QStringLiteral("pullLog");
const QString RpmColumnKey = QStringLiteral("pullRpmColumn");
const QString BoostColumnKey = QStringLiteral("pullBoostColumn");
const QString BoostUnitKey = QStringLiteral("pullBoostUnit");
const QString AxisKey = QStringLiteral("pullPlotAgainst");

// Listed once so that load, save and KeepUnchangedSetPoints walk the same five keys. Unlike the
// planner's numbers, there is no box rule here: any finite value loads.
constexpr struct {
    const char *key;
    double PullSettings::*member;
} StoredSetPoints[] = {
    {"pullSwitchPsi", &PullSettings::SwitchPsi}, {"pullStage1Psi", &PullSettings::Stage1Psi},
    {"pullStage2Psi", &PullSettings::Stage2Psi}, {"pullStartPsi", &PullSettings::StartPsi},
    {"pullFullPsi", &PullSettings::FullPsi},
};

std::optional<double> Finite(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Refuses text that does not parse, and also the infinities and NaN that do.
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// Ratings above zero, or none when any is not.
std::optional<std::vector<double>> StoredRatings(const QSettings &store, const QString &key)
{
    std::vector<double> ratings;
    for (const QString &text : store.value(key).toStringList()) {
        const auto rating = Finite(text);
        // One bad entry discards the whole list, so ratings are never half loaded.
        if (!rating || !(*rating > 0))
            return std::nullopt;
        ratings.push_back(*rating);
    }
    // A missing key gives an empty list, which comes back as an empty set of ratings, not as none.
    return ratings;
}

void WriteRatings(QSettings &store, const QString &key, const std::vector<double> &ratings)
{
    QStringList texts;
    for (const double rating : ratings)
        texts << StoredNumberText(rating);
    store.setValue(key, texts);
}

// "rpm boost" pairs; none when a row is unreadable, its RPM below zero, or
// there are more rows than are kept.
std::optional<std::vector<PullRow>> StoredRows(const QStringList &pairs)
{
    // An empty list, which includes a missing key, yields none, so LoadPullSettings goes on to try
    // the log.
    if (pairs.isEmpty() || static_cast<std::size_t>(pairs.size()) > MaxStoredPullRows)
        return std::nullopt;
    std::vector<PullRow> rows;
    rows.reserve(static_cast<std::size_t>(pairs.size()));
    for (const QString &pair : pairs) {
        // SkipEmptyParts lets extra blanks between the numbers pass. Anything other than exactly
        // two numbers refuses the whole list.
        const QStringList numbers = pair.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const auto rpm = numbers.size() == 2 ? Finite(numbers[0]) : std::nullopt;
        const auto boost = numbers.size() == 2 ? Finite(numbers[1]) : std::nullopt;
        // Only the RPM must be at least zero; a boost below zero is kept.
        if (!rpm || !boost || *rpm < 0)
            return std::nullopt;
        rows.push_back({*rpm, *boost});
    }
    return rows;
}

QStringList RowsText(const std::vector<PullRow> &rows)
{
    QStringList pairs;
    pairs.reserve(static_cast<qsizetype>(rows.size()));
    for (const PullRow &row : rows)
        pairs << StoredNumberText(row.Rpm) + QLatin1Char(' ') + StoredNumberText(row.BoostPsi);
    return pairs;
}

void WritePull(QSettings &store, const PullSettings &settings)
{
    // Every source key is cleared first, so switching from rows to a log, or to neither, leaves no
    // old rows for LoadPullSettings to prefer.
    for (const QString &key : {RowsKey, LogKey, RpmColumnKey, BoostColumnKey, BoostUnitKey})
        store.remove(key);
    if (settings.Source == PullSource::Rows) {
        store.setValue(RowsKey, RowsText(settings.Rows));
    } else if (settings.Source == PullSource::Log) {
        store.setValue(LogKey, settings.Log.Path);
        store.setValue(RpmColumnKey, settings.Log.RpmColumn);
        store.setValue(BoostColumnKey, settings.Log.BoostColumn);
        // An empty boost unit leaves its key removed; it loads back as an empty string.
        if (!settings.Log.BoostUnit.isEmpty())
            store.setValue(BoostUnitKey, settings.Log.BoostUnit);
    }
}

} // namespace

PullSettings LoadPullSettings(const QSettings &store)
{
    PullSettings settings;
    const QString controller = store.value(ControllerKey).toString();
    // A missing or unknown controller name keeps the default.
    for (const auto &[kind, name] : ControllerNames)
        if (controller == QLatin1String(name))
            settings.Controller = kind;
    for (const auto &[key, member] : StoredSetPoints)
        if (const auto value = Finite(store.value(QLatin1String(key)).toString()))
            settings.*member = *value;
    // Only a non-empty list of good ratings replaces the default; an empty or partly bad list is
    // ignored.
    if (store.contains(InstalledKey))
        if (auto installed = StoredRatings(store, InstalledKey); installed && !installed->empty())
            settings.InstalledGph = std::move(installed);
    // Here an empty list, including a missing key, replaces the default, unlike the installed
    // ratings above.
    if (auto stage2 = StoredRatings(store, Stage2Key))
        settings.Stage2Gph = std::move(*stage2);
    // Stored rows take precedence over a stored log; the log is read only when the rows are
    // missing or unreadable.
    if (auto rows = StoredRows(store.value(RowsKey).toStringList())) {
        settings.Source = PullSource::Rows;
        settings.Rows = std::move(*rows);
    } else if (const QString log = store.value(LogKey).toString(); !log.isEmpty()) {
        settings.Source = PullSource::Log;
        settings.Log = {log, store.value(RpmColumnKey).toString(), store.value(BoostColumnKey).toString(),
                        store.value(BoostUnitKey).toString()};
    }
    // Any text but "time", or no text at all, keeps the default axis.
    if (store.value(AxisKey).toString() == QLatin1String("time"))
        settings.Against = PlotAxis::Time;
    return settings;
}

void SavePullSettings(QSettings &store, const PullSettings &before, const PullSettings &after)
{
    if (after.Controller != before.Controller)
        for (const auto &[kind, name] : ControllerNames)
            if (kind == after.Controller)
                store.setValue(ControllerKey, QLatin1String(name));
    for (const auto &[key, member] : StoredSetPoints)
        if (after.*member != before.*member)
            store.setValue(QLatin1String(key), StoredNumberText(after.*member));
    // An installed list cleared to none has its key removed, so a later load falls back to the
    // default.
    if (after.InstalledGph != before.InstalledGph) {
        if (after.InstalledGph)
            WriteRatings(store, InstalledKey, *after.InstalledGph);
        else
            store.remove(InstalledKey);
    }
    if (after.Stage2Gph != before.Stage2Gph)
        WriteRatings(store, Stage2Key, after.Stage2Gph);
    // Any change to the source, its rows or its log rewrites every source key through WritePull.
    if (after.Source != before.Source || after.Rows != before.Rows || after.Log != before.Log)
        WritePull(store, after);
    if (after.Against != before.Against)
        store.setValue(AxisKey, after.Against == PlotAxis::Time ? QStringLiteral("time") : QStringLiteral("rpm"));
}

void KeepUnchangedSetPoints(PullSettings &after, const PullSettings &before, double tolerance)
{
    for (const auto &[key, member] : StoredSetPoints) {
        const double a = after.*member;
        const double b = before.*member;
        // A relative test with the caller's tolerance: with 1e-12, before 30 and after
        // 30.00000000001 differ by 1e-11, within 3e-11, so 30 is put back.
        if (std::abs(a - b) <= tolerance * std::max(std::abs(a), std::abs(b)))
            after.*member = b;
    }
}
