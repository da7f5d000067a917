#pragma once

#include <QString>

// The name, without its extension, that a set-up's files are offered
// under (the set-up itself, its PDF, its printout to a file): the set-up's
// name, else its file's base name, else "nozzle-plan", made safe for a file
// name on every system a set-up may travel to, so that one customer's file
// never takes another's default name.
QString SetupFileBaseName(const QString &name, const QString &path);

// `text` as a file name that Windows and POSIX systems both take: each
// character neither allows becomes "-", blanks and dots at either end go
// (Windows drops them, and a leading dot hides the file), a device name of
// Windows gets a "_" before it, and a long text is cut short. Empty when
// nothing is left.
QString SafeFileBaseName(const QString &text);
