#pragma once

#include "setup_json.h"

#include <QString>

// Set-up files on disk. Messages name the file as the user knows it.

// A set-up file larger than this is refused unread: no pull a set-up holds
// comes near it.
inline constexpr qint64 MaxSetupFileBytes = qint64(512) * 1024 * 1024;

SetupRead ReadSetupFile(const QString &path);

// Writes the set-up to a new file that then takes the old one's place in one
// step, so that a failed write (a read-only folder, a full disk) leaves the
// old file as it was. Empty on success, else what went wrong, naming the file.
QString SaveSetupFile(const QString &path, const Setup &setup);
