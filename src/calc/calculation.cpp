/*
 * Checks, converts and formats the calculation's texts. FirstNonNumeric tests the texts in a fixed
 * order and reports only the first failure. CalculateResultTexts chains ConvertInputs,
 * ComputeViveririr and FormatResults, so a conversion that throws stops everything before any
 * arithmetic runs.
 */
#include "calculation.h"

#include "number_text.h"
#include "viveririr.h"

std::optional<InputBox> FirstNonNumeric(const QString &rpm, const QString &boost,
                                        const QString &liters, const QLocale &locale)
{
    if (!IsNumber(rpm, locale))
        return InputBox::Rpm;
    if (!IsNumber(boost, locale))
        return InputBox::Boost;
    if (!IsNumber(liters, locale))
        return InputBox::Liters;
    return std::nullopt;
}

QString NonNumericMessage(InputBox box)
{
    switch (box) {
    case InputBox::Rpm:
        return QStringLiteral("Please Enter a Number in the RPM Textbox");
    case InputBox::Boost:
        return QStringLiteral("Please Enter a Number in the BOOST Textbox");
    case InputBox::Liters:
        return QStringLiteral("Please Enter a Number in the LITERS Textbox");
    }
    // Reached only for a value outside the three enumerators, and gives an empty message.
    return {};
}

ResultTexts CalculateResultTexts(const QString &rpm, const QString &boost,
                                 const QString &liters, const QLocale &locale)
{
    return FormatResults(ComputeViveririr(ConvertInputs(rpm, boost, liters, locale)), locale);
}

ViveririrInputs ConvertInputs(const QString &rpm, const QString &boost,
                              const QString &liters, const QLocale &locale)
{
    ViveririrInputs inputs;
    // Converted in the order RPM, litres, boost: when more than one value is outside single range,
    // the first in this order is the one that throws.
    inputs.MaxRpm = ToSingle(rpm, locale);
    inputs.EngineLiters = ToSingle(liters, locale);
    inputs.MaxBoost = ToSingle(boost, locale);
    return inputs;
}

ResultTexts FormatResults(const ViveririrResult &result, const QLocale &locale)
{
    return {SingleText(result.Gph, locale) + QStringLiteral(" gph"),
            SingleText(result.Cfm, locale), SingleText(result.Btu, locale)};
}
