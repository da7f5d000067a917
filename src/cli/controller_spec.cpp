/*
 * Reads a --controller spec into a PullController, or into an error message that names the spec.
 * The spec is split at colons, and the first part chooses switch, two-stage or progressive, and
 * with it how many numeric set points must follow. Each set point is read with ReadOptionNumber in
 * the given notation. ControllerProblem then has the last word on the built controller.
 */
#include "controller_spec.h"

#include <QStringList>

#include <vector>

namespace {

const QString Option = QStringLiteral("--controller");

ControllerSpec Refused(const QString &spec, const QString &what)
{
    return {std::nullopt, QStringLiteral("%1 %2: %3").arg(Option, Shown(spec), what)};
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

ControllerSpec ReadControllerSpec(const QString &spec, const Notation &notation)
{
    const QStringList parts = spec.split(u':');
    // progressive:auto gives a result that holds neither a controller nor an error.
    if (parts.size() == 2 && parts[0] == QStringLiteral("progressive") && parts[1] == QStringLiteral("auto"))
        return {};
    const std::optional<qsizetype> setPoints = SetPointsOf(parts[0]);
    if (!setPoints || parts.size() != *setPoints + 1)
        return Refused(spec, QStringLiteral("expected switch:S, two-stage:S1:S2, progressive:S:F or progressive:auto"));
    std::vector<double> points;
    // A set point that fails to read is returned with ReadOptionNumber's own message, not the
    // Refused wording.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const OptionNumber point = ReadOptionNumber(parts[i], Option, notation);
        if (!point.Value)
            return {std::nullopt, point.Error};
        points.push_back(*point.Value);
    }
    // ControllerOf indexes points without checks. The count test above guarantees there is one
    // point for switch and two otherwise.
    const PullController controller = ControllerOf(parts[0], points);
    if (const std::optional<std::string> problem = ControllerProblem(controller))
        return Refused(spec, QString::fromStdString(*problem));
    return {controller, {}};
}
