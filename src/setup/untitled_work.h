#pragma once

#include "setup.h"

#include <QString>

#include <optional>

class QSettings;

// What untitled work holds beside the planner's settings, kept with them so
// that it comes back whole at the next start: the name and notes given to
// it, and the pull kept for comparison, up to as many rows as the pull's
// own (MaxStoredPullRows).
struct UntitledWork {
    QString Name;
    QString Notes;
    std::optional<SetupBefore> Before;
};

// A before of more rows than are kept is not remembered.
bool BeforeIsRemembered(const SetupBefore &before);

// Whether the settings would keep the two alike.
bool SameWork(const UntitledWork &a, const UntitledWork &b);

// Reads and writes the keys in the planner's group; only what changed from
// `before`, what this planner last read or wrote, is written. A stored
// before that cannot be read counts as none.
UntitledWork LoadUntitledWork(QSettings &store);
void SaveUntitledWork(QSettings &store, const UntitledWork &before, const UntitledWork &after);
