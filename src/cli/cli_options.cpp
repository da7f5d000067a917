#include "cli_options.h"

#include "calc/number_text.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>
#include <cmath>

namespace {

// A value the tool cannot use, with the message that names its option.
struct BadValue {
    QString Message;
};

struct Options {
    QCommandLineOption Json{QStringLiteral("json"), {}};
    QCommandLineOption Csv{QStringLiteral("csv"), {}, QStringLiteral("FILE")};
    QCommandLineOption Pump{QStringLiteral("pump"), {}, QStringLiteral("PSI")};
    QCommandLineOption LineLoss{QStringLiteral("line-loss"), {}, QStringLiteral("PSI")};
    QCommandLineOption Nozzles{QStringLiteral("nozzles"), {}, QStringLiteral("LIST")};
    QCommandLineOption Afr{QStringLiteral("afr"), {}, QStringLiteral("N")};
    QCommandLineOption Tank{QStringLiteral("tank"), {}, QStringLiteral("GALLONS")};
    QCommandLineOption Evaporation{QStringLiteral("evaporation"), {}};
    QCommandLineOption ChargeTemp{QStringLiteral("charge-temp"), {}, QStringLiteral("C")};
    QCommandLineOption AmbientTemp{QStringLiteral("ambient-temp"), {}, QStringLiteral("C")};
    QCommandLineOption Humidity{QStringLiteral("humidity"), {}, QStringLiteral("PERCENT")};
    QCommandLineOption Methanol{QStringLiteral("methanol"), {}, QStringLiteral("PERCENT")};
    QCommandLineOption Version{QStringLiteral("version"), {}};
    QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")}, {}};

    QList<QCommandLineOption> All() const
    {
        return {Json, Csv, Pump, LineLoss, Nozzles, Afr, Tank, Evaporation,
                ChargeTemp, AmbientTemp, Humidity, Methanol, Version, Help};
    }
    QList<QCommandLineOption> NeedingPump() const { return {LineLoss, Nozzles, Afr, Tank}; }
    QList<QCommandLineOption> ForEvaporation() const
    {
        return {Evaporation, ChargeTemp, AmbientTemp, Humidity, Methanol};
    }
};

QString Dashed(const QCommandLineOption &option)
{
    return QStringLiteral("--") + option.names().constLast();
}

double NumberText(const QString &text, const QString &option, const QLocale &locale)
{
    if (!IsNumber(text, locale))
        throw BadValue{QStringLiteral("%1: \"%2\" is not a number").arg(option, text)};
    const double value = ToDouble(text, locale);
    if (!std::isfinite(value))
        throw BadValue{QStringLiteral("%1: %2 is too large").arg(option, text)};
    return value;
}

class ValueReader {
public:
    ValueReader(const QCommandLineParser &parser, const QLocale &locale)
        : m_parser(parser), m_locale(locale) {}

    double Number(const QCommandLineOption &option) const
    {
        return NumberText(m_parser.value(option), Dashed(option), m_locale);
    }

    double NotNegative(const QCommandLineOption &option) const
    {
        const double value = Number(option);
        if (value < 0)
            throw BadValue{Dashed(option) + QStringLiteral(": must not be negative")};
        return value;
    }

    double AboveZero(const QCommandLineOption &option) const
    {
        const double value = Number(option);
        if (!(value > 0))
            throw BadValue{Dashed(option) + QStringLiteral(": must be above zero")};
        return value;
    }

    double Percent(const QCommandLineOption &option) const
    {
        const double value = Number(option);
        if (value < 0 || value > 100)
            throw BadValue{Dashed(option) + QStringLiteral(": must be between 0 and 100")};
        return value;
    }

    std::vector<double> Ratings(const QCommandLineOption &option) const
    {
        const QStringList texts = m_parser.value(option).simplified().split(u' ', Qt::SkipEmptyParts);
        if (texts.isEmpty())
            throw BadValue{Dashed(option) + QStringLiteral(": the list of nozzle sizes is empty")};
        std::vector<double> ratings;
        for (const QString &text : texts) {
            const double rating = NumberText(text, Dashed(option), m_locale);
            if (!(rating > 0))
                throw BadValue{QStringLiteral("%1: the size %2 is not above zero").arg(Dashed(option), text)};
            ratings.push_back(rating);
        }
        return ratings;
    }

    bool IsSet(const QCommandLineOption &option) const { return m_parser.isSet(option); }

    // Reads a given option into its field with one of the readers above; an
    // option not given leaves the field's default.
    template <typename Field, typename Value>
    void ReadIfSet(const QCommandLineOption &option, Field &field,
                   Value (ValueReader::*read)(const QCommandLineOption &) const) const
    {
        if (IsSet(option))
            field = (this->*read)(option);
    }

    bool AnySet(const QList<QCommandLineOption> &options) const
    {
        return std::any_of(options.begin(), options.end(),
                           [this](const QCommandLineOption &option) { return IsSet(option); });
    }

private:
    const QCommandLineParser &m_parser;
    const QLocale &m_locale;
};

PlanOptions ReadPlan(const Options &options, const ValueReader &values)
{
    PlanOptions plan;
    plan.PumpPsi = values.NotNegative(options.Pump);
    values.ReadIfSet(options.LineLoss, plan.LineLossPsi, &ValueReader::NotNegative);
    values.ReadIfSet(options.Nozzles, plan.NozzleRatingsGph, &ValueReader::Ratings);
    values.ReadIfSet(options.Afr, plan.Afr, &ValueReader::AboveZero);
    values.ReadIfSet(options.Tank, plan.TankGallons, &ValueReader::AboveZero);
    return plan;
}

EvaporationOptions ReadEvaporation(const Options &options, const ValueReader &values)
{
    EvaporationOptions evaporation;
    values.ReadIfSet(options.ChargeTemp, evaporation.ChargeInC, &ValueReader::Number);
    values.ReadIfSet(options.AmbientTemp, evaporation.AmbientC, &ValueReader::Number);
    values.ReadIfSet(options.Humidity, evaporation.HumidityPercent, &ValueReader::Percent);
    values.ReadIfSet(options.Methanol, evaporation.MethanolPercent, &ValueReader::Percent);
    return evaporation;
}

// Without "--", a negative first figure reads as an option; say how to give it.
QString ParseFailure(const QCommandLineParser &parser, const Options &options,
                     const QStringList &arguments, const QLocale &locale)
{
    QStringList valueNames;
    for (const QCommandLineOption &option : options.All())
        if (!option.valueName().isEmpty())
            valueNames += Dashed(option);
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QStringLiteral("--"); ++i) {
        const QString &argument = arguments[i];
        if (argument.startsWith(u'-') && IsNumber(argument, locale) && !valueNames.contains(arguments[i - 1]))
            return QStringLiteral("%1 reads as an option; to give a negative number, put -- before the "
                                  "figures: viveririr-cli [OPTIONS] -- RPM BOOST LITERS").arg(argument);
    }
    return parser.errorText();
}

CliOptions ReadOptions(const QCommandLineParser &parser, const Options &options, const QLocale &locale)
{
    const ValueReader values(parser, locale);
    CliOptions result;
    if (values.IsSet(options.Help)) {
        result.Mode = CliMode::Help;
        return result;
    }
    if (values.IsSet(options.Version)) {
        result.Mode = CliMode::Version;
        return result;
    }
    const QStringList figures = parser.positionalArguments();
    if (values.IsSet(options.Csv)) {
        if (!figures.isEmpty())
            throw BadValue{QStringLiteral("--csv reads the figures from the file; give no RPM BOOST LITERS")};
        if (values.AnySet({options.Json, options.Pump}) || values.AnySet(options.NeedingPump())
            || values.AnySet(options.ForEvaporation()))
            throw BadValue{QStringLiteral("--csv writes the three figures only and takes no other options")};
        result.Mode = CliMode::Csv;
        result.CsvFile = parser.value(options.Csv);
        return result;
    }
    if (figures.size() != 3)
        throw BadValue{QStringLiteral("expected three figures, RPM BOOST LITERS, and got %1; see --help")
                           .arg(figures.size())};
    result.Rpm = figures[0];
    result.Boost = figures[1];
    result.Liters = figures[2];
    result.Json = values.IsSet(options.Json);
    if (!values.IsSet(options.Pump)) {
        for (const QCommandLineOption &option : options.NeedingPump())
            if (values.IsSet(option))
                throw BadValue{Dashed(option) + QStringLiteral(" needs --pump")};
    } else {
        result.Plan = ReadPlan(options, values);
    }
    if (values.AnySet(options.ForEvaporation()))
        result.Evaporation = ReadEvaporation(options, values);
    return result;
}

} // namespace

CliOptionsResult ParseCliOptions(const QStringList &arguments, const QLocale &locale)
{
    const Options options;
    QCommandLineParser parser;
    parser.addOptions(options.All());
    if (!parser.parse(arguments))
        return {std::nullopt, ParseFailure(parser, options, arguments, locale)};
    try {
        return {ReadOptions(parser, options, locale), {}};
    } catch (const BadValue &bad) {
        return {std::nullopt, bad.Message};
    }
}
