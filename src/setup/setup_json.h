#pragma once

#include "setup.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A set-up file: one UTF-8 JSON object, "format": "viveririr-setup" with its
// "version", the figures in the program's own units at full precision. The
// README's "Set-up files" lists every key.

// Either the set-up or why the file is refused, naming it ("car.viveririr,
// line 3, column 7: ..."): not JSON, not a set-up, a newer version, a key
// missing or of the wrong kind. Values outside what their boxes accept
// take their defaults, as stored settings do; `Replaced` names their keys
// ("plan.afr"), for the window to say and the tool to refuse.
struct SetupRead {
    std::optional<Setup> Value;
    QString Error;
    QStringList Replaced;
};

SetupRead ReadSetup(const QByteArray &bytes, const QString &fileName);

// The set-up as a file holds it, with the keys of the file it was read from
// that this version does not know.
QByteArray SetupJson(const Setup &setup);

// The pull kept for comparison as a set-up's "before" holds it, for untitled
// work to keep in the settings; none for a text that does not hold one.
QByteArray SetupBeforeJson(const SetupBefore &before);
std::optional<SetupBefore> ReadSetupBefore(const QByteArray &json);
