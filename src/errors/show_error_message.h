#pragma once

#include <QString>

#include <functional>

class QWidget;
class Toolkit;

// The error box's text: where, which number, what happened; CR LF breaks.
QString ErrorMessageText(const QString &location, const QString &number, const QString &description);
inline const QString ErrorMessageTitle = QStringLiteral("Warning - Error");

void ShowErrorMessage(Toolkit &toolkit, QWidget *owner, const QString &location,
                      const QString &number, const QString &description);

// Runs a command's steps under its trap: any failure skips the remaining
// steps and is reported in the error box under the command's location.
// Nothing is undone.
void RunTrapped(Toolkit &toolkit, QWidget *owner, const QString &location,
                const std::function<void()> &steps);
