/*
 * Turns a --controller setting into a pull controller. The text is split at colons, and the first
 * part picks the controller type and fixes how many set points must follow. Each set point is read
 * as a number in the run's notation, and ControllerProblem checks the built controller before it
 * is returned. Any failure returns no controller, with a message naming the option and the
 * setting.
 */
#include "controller_setting.h"

#include <QStringList>

#include <vector>

namespace {

const QString Option = QStringLiteral("--controller");

ControllerSetting Refused(const QString &setting, const QString &what)
{
    return {std::nullopt, QStringLiteral("%1 %2: %3").arg(Option, Shown(setting), what)};
}

// How many set points a controller type takes; none for a type that is not one.
std::optional<qsizetype> SetPointsOf(const QString &type)
{
    if (type == QStringLiteral("switch"))
        return 1;
    if (type == QStringLiteral("two-stage") || type == QStringLiteral("progressive"))
        return 2;
    return std::nullopt;
}

PullController ControllerOf(const QString &type, const std::vector<double> &points)
{
    if (type == QStringLiteral("switch"))
        return SwitchController{points[0]};
    if (type == QStringLiteral("two-stage"))
        return TwoStageController{points[0], points[1]};
    return ProgressiveController{points[0], points[1]};
}

} // namespace

ControllerSetting ReadControllerSetting(const QString &setting, const Notation &notation)
{
    const QStringList parts = setting.split(u':');
    // progressive:auto returns both an empty controller and an empty error, which is how callers
    // tell it apart from a refusal.
    if (parts.size() == 2 && parts[0] == QStringLiteral("progressive") && parts[1] == QStringLiteral("auto"))
        return {};
    const std::optional<qsizetype> setPoints = SetPointsOf(parts[0]);
    // For "two-stage:3:5" the type takes 2 points, so exactly 3 parts are needed. Both "switch"
    // and "switch:1:2" are refused. ControllerOf relies on this count when it indexes points.
    if (!setPoints || parts.size() != *setPoints + 1)
        return Refused(setting,
                       QStringLiteral("expected switch:S, two-stage:S1:S2, progressive:S:F or progressive:auto"));
    std::vector<double> points;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // The first number that cannot be read ends the loop, and its error is returned as
        // ReadOptionNumber wrote it.
        const OptionNumber point = ReadOptionNumber(parts[i], Option, notation);
        if (!point.Value)
            return {std::nullopt, point.Error};
        points.push_back(*point.Value);
    }
    const PullController controller = ControllerOf(parts[0], points);
    if (const std::optional<std::string> problem = ControllerProblem(controller))
        return Refused(setting, QString::fromStdString(*problem));
    return {controller, {}};
}
