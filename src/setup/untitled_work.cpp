/*
 * Keeps untitled work's name, notes and comparison pull in the settings' NozzlePlanner group, the
 * pull as the JSON text SetupBeforeJson gives. LoadUntitledWork reads all three keys;
 * SaveUntitledWork writes only those whose value differs from the earlier work it is given, so the
 * caller must pass what was last loaded or saved as `before`. Pulls are compared through
 * RememberedBefore, so one of more than MaxStoredPullRows rows counts as none on either side, just
 * as loading would give it back.
 */
#include "untitled_work.h"

#include "setup_json.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {

const QString PlannerGroup = QStringLiteral("NozzlePlanner");
const QString NameKey = QStringLiteral("setupName");
const QString NotesKey = QStringLiteral("setupNotes");
const QString BeforeKey = QStringLiteral("pullBefore");

// Blank times are NaN: alike, though NaN is unequal to itself.
bool SameTimes(const std::vector<double> &a, const std::vector<double> &b)
{
    // The four-iterator form makes lists of different lengths unequal instead of reading past the
    // shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
}

bool SameBefore(const SetupBefore *a, const SetupBefore *b)
{
    // Two nulls are alike; a null and a set before are not.
    if (!a || !b)
        return a == b;
    return a->Inputs == b->Inputs && a->Controller == b->Controller && a->InstalledGph == b->InstalledGph
        && a->Stage2Gph == b->Stage2Gph && a->Rows == b->Rows && SameTimes(a->TimesSeconds, b->TimesSeconds);
}

const SetupBefore *RememberedBefore(const std::optional<SetupBefore> &before)
{
    // A before too long to keep is treated as none, so a long pull in memory compares equal to no
    // stored pull.
    return before && BeforeIsRemembered(*before) ? &*before : nullptr;
}

void WriteTextOrNone(QSettings &store, const QString &key, const QString &text)
{
    // Empty text removes the key rather than storing an empty value.
    if (text.isEmpty())
        store.remove(key);
    else
        store.setValue(key, text);
}

} // namespace

bool BeforeIsRemembered(const SetupBefore &before)
{
    return before.Rows.size() <= MaxStoredPullRows;
}

bool SameWork(const UntitledWork &a, const UntitledWork &b)
{
    return a.Name == b.Name && a.Notes == b.Notes && SameBefore(RememberedBefore(a.Before), RememberedBefore(b.Before));
}

UntitledWork LoadUntitledWork(QSettings &store)
{
    UntitledWork work;
    store.beginGroup(PlannerGroup);
    work.Name = store.value(NameKey).toString();
    work.Notes = store.value(NotesKey).toString();
    auto before = ReadSetupBefore(store.value(BeforeKey).toString().toUtf8());
    // A stored pull of too many rows is dropped on reading too, so loading never yields one that
    // saving would not keep.
    if (before && BeforeIsRemembered(*before))
        work.Before = std::move(before);
    store.endGroup();
    return work;
}

void SaveUntitledWork(QSettings &store, const UntitledWork &before, const UntitledWork &after)
{
    store.beginGroup(PlannerGroup);
    if (after.Name != before.Name)
        WriteTextOrNone(store, NameKey, after.Name);
    if (after.Notes != before.Notes)
        WriteTextOrNone(store, NotesKey, after.Notes);
    const SetupBefore *remembered = RememberedBefore(after.Before);
    if (!SameBefore(remembered, RememberedBefore(before.Before))) {
        if (remembered)
            store.setValue(BeforeKey, QString::fromUtf8(SetupBeforeJson(*remembered)));
        else
            store.remove(BeforeKey);
    }
    store.endGroup();
}
