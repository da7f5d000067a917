/*
 * Reads the three command-line figures in the run's notation and runs the calculator on them.
 * Every figure is first checked to be a number, and the first that is not stops the read. Only
 * then are all three converted, so that one message can name every figure too large for single
 * precision. Only after that are the results computed. Overflow is set before the conversions and
 * cleared only once the results are in, so both later early returns report an overflow.
 */
#include "figures.h"

#include "calc/number_text.h"
#include "errors/app_error.h"

#include <QStringList>

namespace {

const QString Limit = QStringLiteral("the calculator holds figures up to about 3.4e38");

struct Figure {
    QString Name;
    QString Text;
    float *Value;
};

} // namespace

FiguresRead ReadFigures(const QString &rpm, const QString &boost, const QString &liters, const Notation &notation)
{
    ViveririrInputs inputs;
    const Figure figures[] = {{QStringLiteral("RPM"), rpm, &inputs.MaxRpm},
                              {QStringLiteral("BOOST"), boost, &inputs.MaxBoost},
                              {QStringLiteral("LITERS"), liters, &inputs.EngineLiters}};
    FiguresRead read;
    for (const Figure &figure : figures) {
        // A text error in any figure is reported before an overflow in another, since no
        // conversion happens until all three read as numbers.
        if (!IsNumber(figure.Text, notation.Locale)) {
            read.Error = NotANumberMessage(figure.Name, figure.Text, notation);
            return read;
        }
    }
    QStringList tooLarge;
    for (const Figure &figure : figures) {
        try {
            *figure.Value = ToSingle(figure.Text, notation.Locale);
        } catch (const AppError &) {
            // Conversion does not stop at the first failure: with RPM 1e40 and LITERS 5e39 the
            // message becomes "RPM 1e40, LITERS 5e39 are too large: ...".
            tooLarge += QStringLiteral("%1 %2").arg(figure.Name, figure.Text.trimmed());
        }
    }
    read.Overflow = true;
    if (!tooLarge.isEmpty()) {
        read.Error = QStringLiteral("%1 %2 too large: %3")
                         .arg(tooLarge.join(QStringLiteral(", ")),
                              tooLarge.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"), Limit);
        return read;
    }
    try {
        // The figures fit, yet a result may not. The message then names all three inputs, since no
        // single one is to blame.
        read.Results = ComputeViveririr(inputs);
    } catch (const AppError &) {
        read.Error = QStringLiteral("the results of RPM %1, BOOST %2, LITERS %3 are too large: %4")
                         .arg(rpm.trimmed(), boost.trimmed(), liters.trimmed(), Limit);
        return read;
    }
    read.Overflow = false;
    read.Inputs = inputs;
    return read;
}
