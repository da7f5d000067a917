#pragma once

#include "pull/pull_warnings.h"

#include <QList>
#include <QLocale>
#include <QString>

// The pull check's warnings in words and the locale's numbers, the same in
// the window, its copy and printout, and the tool (the tool's JSON in C
// notation); each with its stable code.
struct PullWarningText {
    QString Code; // "boost_at_rest", "peak_boost_far_from_sizing"
    QString Text;
};

QList<PullWarningText> PullWarningTexts(const PullWarnings &warnings, const QLocale &locale);
