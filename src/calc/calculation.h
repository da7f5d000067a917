#pragma once

#include <QLocale>
#include <QString>

#include <optional>

struct ViveririrInputs;
struct ViveririrResult;

// Calculate's checks and conversions on the three input texts, shared by the
// window's command and the command-line tool.

enum class InputBox { Rpm, Boost, Liters };

struct ResultTexts {
    QString Gph; // ends in " gph"
    QString Cfm;
    QString Btu;
};

// The first input, in the order RPM, boost, litres, whose text is not a number.
std::optional<InputBox> FirstNonNumeric(const QString &rpm, const QString &boost,
                                        const QString &liters, const QLocale &locale = QLocale());

// The message that asks for a number in that box.
QString NonNumericMessage(InputBox box);
inline const QString NonNumericTitle = QStringLiteral("Non-Numeric Input");

// Converts the texts (RPM, then litres, then boost), computes and formats the
// results. Throws the overflow AppError; the texts must have passed the check.
ResultTexts CalculateResultTexts(const QString &rpm, const QString &boost,
                                 const QString &liters, const QLocale &locale = QLocale());

// The two halves of CalculateResultTexts, for callers that also need the
// single-precision figures: the conversion (which throws the overflow
// AppError) and the formatting.
ViveririrInputs ConvertInputs(const QString &rpm, const QString &boost,
                              const QString &liters, const QLocale &locale = QLocale());
ResultTexts FormatResults(const ViveririrResult &result, const QLocale &locale = QLocale());
