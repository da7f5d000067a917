/*
 * Reads the main window's result and input texts back into numbers at the single precision they
 * were computed with. Flow, boost and CFM must all read, or there are no results. RPM and litres
 * keep their texts and fall back to zero as numbers.
 */
#include "ui/planner/main_window_results.h"

#include "calc/number_text.h"
#include "errors/app_error.h"

namespace {

std::optional<double> Single(const QString &text, const QLocale &locale)
{
    // Text that is not a number, or that ToSingle refuses with AppError, gives no value. A number
    // is read as a single and widened, so it matches the figure the main window used.
    if (!IsNumber(text, locale))
        return std::nullopt;
    try {
        return static_cast<double>(ToSingle(text, locale));
    } catch (const AppError &) {
        // A value past the single range never made it into a result.
        return std::nullopt;
    }
}

} // namespace

std::optional<MainWindowResults> ReadMainWindowResults(const QString &nozzle, const QString &boost,
                                                       const QString &cfm, const QString &rpm,
                                                       const QString &liters, const QLocale &locale)
{
    const QString unit = QStringLiteral(" gph");
    // The nozzle result must end in " gph", and "3.72 gph" is chopped to "3.72". An empty result
    // or any other form gives no results.
    if (!nozzle.endsWith(unit))
        return std::nullopt;
    const auto flow = Single(nozzle.chopped(unit.size()), locale);
    const auto boostPsi = Single(boost, locale);
    const auto airFlow = Single(cfm, locale);
    if (!flow || !boostPsi || !airFlow)
        return std::nullopt;
    return MainWindowResults{*flow,
                             *boostPsi,
                             *airFlow,
                             rpm,
                             liters,
                             Single(rpm, locale).value_or(0),
                             Single(liters, locale).value_or(0),
                             boost};
}
