// The number test and conversion, the arithmetic and the result texts, fed
// the texts a user might type in any of several locales.
#include "calc/calculation.h"
#include "calc/number_text.h"
#include "calc/viveririr.h"
#include "errors/app_error.h"
#include "errors/error_numbers.h"
#include "fuzz_input.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const QLocale Locales[] = {QLocale(QLocale::C), QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("de_DE")),
                           QLocale(QStringLiteral("fr_FR")), QLocale(QStringLiteral("ar_EG")),
                           QLocale(QStringLiteral("hi_IN"))};

// A text that passes the number test converts, or fails with the overflow.
std::optional<float> Convert(const QString &text, const QLocale &locale)
{
    if (!IsNumber(text, locale))
        return std::nullopt;
    try {
        return ToSingle(text, locale);
    } catch (const AppError &error) {
        FUZZ_CHECK(error.number() == ErrorNumber::Overflow);
        return std::nullopt;
    }
}

// A shown result is itself a number, and reads back as the value it shows:
// the value to seven significant digits. (Seven digits cannot always tell
// neighbouring singles apart, so reading back may land on a neighbour.)
void CheckShown(float value, const QLocale &locale)
{
    const QString text = SingleText(value, locale);
    FUZZ_CHECK(IsNumber(text, locale));
    const float back = ToSingle(text, locale);
    const double error = std::fabs(double(back) - double(value));
    if (error > 1e-6 * std::fabs(double(value)) + double(FLT_TRUE_MIN))
        std::fprintf(stderr, "%.9g shows as \"%s\", which reads back as %.9g\n", double(value),
                     text.toUtf8().constData(), double(back));
    FUZZ_CHECK(error <= 1e-6 * std::fabs(double(value)) + double(FLT_TRUE_MIN));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzInput input(data, size, 3);
    const QLocale &locale = Locales[input.variant % std::size(Locales)];

    const auto rpm = Convert(input.texts[0], locale);
    const auto liters = Convert(input.texts[2], locale);
    const auto boost = Convert(input.texts[1], locale);
    for (const auto &value : {rpm, liters, boost})
        if (value)
            CheckShown(*value, locale);
    if (!rpm || !liters || !boost)
        return 0;

    try {
        const ViveririrResult result = ComputeViveririr({*rpm, *boost, *liters});
        CheckShown(result.Cfm, locale);
        CheckShown(result.Btu, locale);
        CheckShown(result.Gph, locale);
        const ResultTexts texts = CalculateResultTexts(input.texts[0], input.texts[1], input.texts[2], locale);
        FUZZ_CHECK(texts.Gph == SingleText(result.Gph, locale) + QStringLiteral(" gph"));
        FUZZ_CHECK(texts.Cfm == SingleText(result.Cfm, locale));
        FUZZ_CHECK(texts.Btu == SingleText(result.Btu, locale));
    } catch (const AppError &error) {
        FUZZ_CHECK(error.number() == ErrorNumber::Overflow);
    }
    return 0;
}
