/*
 * Turns the command-line tool's arguments into CliOptions. ParseCliOptions drops the program name
 * and lets ParseArguments match the rest against CliOptionTable. ReadOptions then picks a mode and
 * reads each group of options through a ValueReader. When --setup is given, each group starts from
 * the set-up's values and the given options override them. Every unusable value is thrown as a
 * BadValue carrying its whole message, caught once in ParseCliOptions, which returns either
 * options or a message.
 */
#include "cli_options.h"

#include "c_number.h"
#include "controller_setting.h"
#include "setup_options.h"

#include "calc/number_text.h"
#include "evaporation/evaporation_check.h"
#include "plan/nozzle_plan.h"
#include "setup/setup_file.h"

#include <QFileInfo>

#include <algorithm>
#include <variant>

namespace {

// A value the tool cannot use, with the message that names its option.
struct BadValue {
    // The complete text shown for the error; ParseCliOptions returns it unchanged.
    QString Message;
};

// The options by name, so that the readers below cannot misspell one.
namespace Name {
// Option names without their dashes; Dashed adds them for messages.
const QString Json = QStringLiteral("json");
const QString Csv = QStringLiteral("csv");
const QString Pull = QStringLiteral("pull");
const QString Controller = QStringLiteral("controller");
const QString Installed = QStringLiteral("installed");
const QString Stage2 = QStringLiteral("stage2");
const QString RpmColumn = QStringLiteral("rpm-column");
const QString BoostColumn = QStringLiteral("boost-column");
const QString BoostUnit = QStringLiteral("boost-unit");
const QString Rows = QStringLiteral("rows");
const QString Pump = QStringLiteral("pump");
const QString LineLoss = QStringLiteral("line-loss");
const QString Nozzles = QStringLiteral("nozzles");
const QString Afr = QStringLiteral("afr");
const QString Tank = QStringLiteral("tank");
const QString Evaporation = QStringLiteral("evaporation");
const QString ChargeTemp = QStringLiteral("charge-temp");
const QString AmbientTemp = QStringLiteral("ambient-temp");
const QString Humidity = QStringLiteral("humidity");
const QString Methanol = QStringLiteral("methanol");
const QString Version = QStringLiteral("version");
const QString Help = QStringLiteral("help");
const QString Setup = QStringLiteral("setup");
const QString SaveSetup = QStringLiteral("save-setup");
} // namespace Name

// Options that mean something only with a plan. --pull is among them, so ReadOptions also refuses
// a pull check, even the set-up's own, when no plan is on.
const QStringList NeedingPump{Name::LineLoss, Name::Nozzles, Name::Afr, Name::Tank, Name::Pull};
// Options of the pull check. ReadOptions accepts these without --pull when the set-up's own pull
// is used, except the file-reading ones, which need --pull itself.
const QStringList NeedingPull{Name::Controller, Name::Installed, Name::Stage2, Name::RpmColumn, Name::BoostColumn,
                              Name::BoostUnit, Name::Rows};
// Of those, the ones about reading a file: a set-up's own pull takes none.
const QStringList FileReading{Name::RpmColumn, Name::BoostColumn, Name::BoostUnit};
// Giving any of these turns the evaporation check on.
const QStringList ForEvaporation{Name::Evaporation, Name::ChargeTemp, Name::AmbientTemp, Name::Humidity,
                                 Name::Methanol};
// What --csv takes besides its file.
const QStringList WithCsv{Name::Csv, Name::Json};

// Joins the default ratings with single blanks in C notation for the help text; for example,
// ratings 1 and 2.5 give "1 2.5".
std::string DefaultNozzlesText()
{
    std::string text;
    for (const double rating : DefaultNozzleRatingsGph()) {
        if (!text.empty())
            text += ' ';
        AppendCNumber(text, rating);
    }
    return text;
}

QString Dashed(const QString &name)
{
    return QStringLiteral("--") + name;
}

// Reads option values from the parsed arguments in the chosen notation. Each reader throws a
// BadValue whose message names the option, so its callers only ever receive usable values. It
// holds references, so it must not outlive the arguments and notation it was built with.
class ValueReader {
public:
    ValueReader(const ParsedArguments &arguments, const Notation &notation)
        : m_arguments(arguments), m_notation(notation) {}

    bool IsSet(const QString &name) const { return m_arguments.IsSet(name); }
    QString Text(const QString &name) const { return m_arguments.Value(name); }

    // The value as given, or the default it stands for.
    QString TextOr(const QString &name, double defaultValue) const
    {
        // An option not given is shown as the default that was used, in the locale's form, so the
        // message quotes the value actually judged.
        return IsSet(name) ? Shown(Text(name)) : m_notation.Locale.toString(defaultValue);
    }

    bool AnySet(const QStringList &names) const
    {
        return std::any_of(names.begin(), names.end(), [this](const QString &name) { return IsSet(name); });
    }

    double Number(const QString &name) const { return NumberText(Text(name), Dashed(name)); }

    double NotNegative(const QString &name) const
    {
        const double value = Number(name);
        if (value < 0)
            throw BadValue{Problem(name, QStringLiteral("expected 0 or more"))};
        return value;
    }

    double AboveZero(const QString &name) const
    {
        const double value = Number(name);
        // Written as a negated greater-than so that 0, negatives and NaN all fail.
        if (!(value > 0))
            throw BadValue{Problem(name, QStringLiteral("expected a number above 0"))};
        return value;
    }

    std::vector<double> Ratings(const QString &name) const
    {
        // simplified collapses any run of whitespace into one blank and trims the ends, so tabs or
        // newlines also separate sizes; " 0.5  1" gives two texts.
        const QStringList texts = Text(name).simplified().split(u' ', Qt::SkipEmptyParts);
        if (texts.isEmpty())
            throw BadValue{Problem(name, QStringLiteral("expected nozzle sizes in gph, separated by blanks"))};
        std::vector<double> ratings;
        for (const QString &text : texts) {
            // Each size is read on its own, but any error names the whole option.
            const double rating = NumberText(text, Dashed(name));
            if (!(rating > 0))
                throw BadValue{Problem(name, QStringLiteral("the size %1 is not above zero").arg(text))};
            ratings.push_back(rating);
        }
        return ratings;
    }

    std::optional<PullController> Controller(const QString &name) const
    {
        // ReadControllerSetting reports failure through a non-empty Error rather than by throwing;
        // that text is passed on unchanged.
        const ControllerSetting setting = ReadControllerSetting(Text(name), m_notation);
        if (!setting.Error.isEmpty())
            throw BadValue{setting.Error};
        return setting.Controller;
    }

    // A file name, or "-" for standard input.
    QString FileName(const QString &name) const
    {
        // Only an empty name is refused here; nothing checks that the file exists.
        if (Text(name).isEmpty())
            throw BadValue{QStringLiteral("%1 \"\": expected a file name, or - for standard input").arg(Dashed(name))};
        return Text(name);
    }

    // A header cell of a log, as the log writes it.
    std::string ColumnName(const QString &name) const
    {
        // A name of only blanks is refused, but the name is returned untrimmed, since the log's
        // header may carry those blanks.
        if (Text(name).trimmed().isEmpty())
            throw BadValue{Problem(name, QStringLiteral("expected a column's name as the log's header writes it"))};
        return Text(name).toStdString();
    }

    // One of the pressure units a log's boost column may be in.
    std::optional<PressureReading> PressureUnit(const QString &name) const
    {
        const std::optional<PressureReading> unit = BoostUnitChoice(Text(name).toStdString());
        if (!unit)
            throw BadValue{Problem(name, QStringLiteral("expected one of: %1")
                                             .arg(QString::fromLatin1(BoostUnitChoices.data(),
                                                                      qsizetype(BoostUnitChoices.size()))))};
        return unit;
    }

    // all, pulls or none.
    RowsShown RowsChoice(const QString &name) const
    {
        const QString choice = Text(name);
        if (choice == QStringLiteral("all"))
            return RowsShown::All;
        if (choice == QStringLiteral("pulls"))
            return RowsShown::Pulls;
        if (choice == QStringLiteral("none"))
            return RowsShown::None;
        throw BadValue{Problem(name, QStringLiteral("expected all, pulls or none"))};
    }

    // Reads a given option into its field with one of the readers above; an
    // option not given leaves the field's default.
    template <typename Field, typename Value>
    void ReadIfSet(const QString &name, Field &field, Value (ValueReader::*read)(const QString &) const) const
    {
        // The reader's result type may differ from the field's: an optional field takes the
        // reader's optional, and a plain field takes a plain value.
        if (IsSet(name))
            field = (this->*read)(name);
    }

    // `--humidity 101: the humidity is outside 0 to 100 %`.
    QString Problem(const QString &name, const QString &what) const
    {
        return QStringLiteral("%1 %2: %3").arg(Dashed(name), Shown(Text(name)), what);
    }

private:
    double NumberText(const QString &text, const QString &name) const
    {
        const OptionNumber number = ReadOptionNumber(text, name, m_notation);
        // An empty Value means the text was refused, and Error then holds the message to show.
        if (!number.Value)
            throw BadValue{number.Error};
        return *number.Value;
    }

    // Both refer to ReadOptions' objects, which stay alive while the reader is in use.
    const ParsedArguments &m_arguments;
    const Notation &m_notation;
};

// "--setup: car.viveririr: ...".
QString SetupProblem(const ValueReader &values, const QString &what)
{
    // Names only the file part of the set-up's path, so the message is the same wherever the file
    // lies.
    return QStringLiteral("--setup: %1: %2").arg(QFileInfo(values.Text(Name::Setup)).fileName(), what);
}

// Starts from the given plan, which is the set-up's or the defaults, and overwrites only the
// fields whose options are given. Pump pressure and line loss may be 0; AFR and tank must be above
// 0.
PlanOptions ReadPlan(const ValueReader &values, PlanOptions plan)
{
    values.ReadIfSet(Name::Pump, plan.PumpPsi, &ValueReader::NotNegative);
    values.ReadIfSet(Name::LineLoss, plan.LineLossPsi, &ValueReader::NotNegative);
    values.ReadIfSet(Name::Nozzles, plan.NozzleRatingsGph, &ValueReader::Ratings);
    values.ReadIfSet(Name::Afr, plan.Afr, &ValueReader::AboveZero);
    values.ReadIfSet(Name::Tank, plan.TankGallons, &ValueReader::AboveZero);
    return plan;
}

PullOptions ReadPull(const ValueReader &values, PullOptions pull)
{
    // A given --pull replaces the set-up's file and drops whatever the set-up held in Held, so the
    // two never mix.
    if (values.IsSet(Name::Pull)) {
        pull.File = values.FileName(Name::Pull);
        pull.Held.reset();
    }
    values.ReadIfSet(Name::Controller, pull.Controller, &ValueReader::Controller);
    values.ReadIfSet(Name::Installed, pull.InstalledGph, &ValueReader::Ratings);
    // Decided after --controller is read, so a given controller overrides the set-up's.
    const bool twoStage = pull.Controller && std::holds_alternative<TwoStageController>(*pull.Controller);
    // A set-up's second stage goes with its own two-stage controller only.
    if (!twoStage || values.IsSet(Name::Controller))
        pull.Stage2Gph.clear();
    // Three refusals in order. A set-up's two-stage controller with no second-stage list gets a
    // message naming the set-up's field. A two-stage --controller without --stage2 is refused.
    // --stage2 without a two-stage controller is refused. The list was cleared above when
    // --controller was given, so only --stage2 can fill it then.
    if (twoStage && pull.Stage2Gph.empty() && !values.IsSet(Name::Stage2) && !values.IsSet(Name::Controller))
        throw BadValue{SetupProblem(values, QStringLiteral("controller.stage2_gph is empty; give --stage2 \"LIST\""))};
    if (twoStage && pull.Stage2Gph.empty() && !values.IsSet(Name::Stage2))
        throw BadValue{values.Problem(Name::Controller,
                                      QStringLiteral("expected --stage2 \"LIST\" too, the second stage's nozzles"))};
    if (!twoStage && values.IsSet(Name::Stage2))
        throw BadValue{QStringLiteral("--stage2 is for a two-stage controller; give --controller two-stage:S1:S2")};
    // Read only after the checks, which test whether --stage2 is given rather than its contents.
    values.ReadIfSet(Name::Stage2, pull.Stage2Gph, &ValueReader::Ratings);
    values.ReadIfSet(Name::RpmColumn, pull.RpmColumn, &ValueReader::ColumnName);
    values.ReadIfSet(Name::BoostColumn, pull.BoostColumn, &ValueReader::ColumnName);
    values.ReadIfSet(Name::BoostUnit, pull.BoostUnit, &ValueReader::PressureUnit);
    values.ReadIfSet(Name::Rows, pull.Rows, &ValueReader::RowsChoice);
    return pull;
}

// The evaporation check's own judgement of each condition, so that the tool
// refuses what the check would.
void Refuse(const ValueReader &values, const QString &name, const std::optional<std::string> &problem)
{
    if (problem)
        throw BadValue{values.Problem(name, QString::fromStdString(*problem))};
}

EvaporationOptions ReadEvaporation(const ValueReader &values, EvaporationOptions evaporation)
{
    // Values are read first and judged afterwards, so a set-up's value that no option overrides is
    // refused just as a given one would be.
    values.ReadIfSet(Name::ChargeTemp, evaporation.ChargeInC, &ValueReader::Number);
    values.ReadIfSet(Name::AmbientTemp, evaporation.AmbientC, &ValueReader::Number);
    values.ReadIfSet(Name::Humidity, evaporation.HumidityPercent, &ValueReader::Number);
    values.ReadIfSet(Name::Methanol, evaporation.MethanolPercent, &ValueReader::Number);
    Refuse(values, Name::ChargeTemp, ChargeTemperatureProblem(evaporation.ChargeInC));
    Refuse(values, Name::Humidity, HumidityProblem(evaporation.HumidityPercent));
    Refuse(values, Name::Methanol, MethanolProblem(evaporation.MethanolPercent));
    // Ambient temperature is judged together with humidity. For example, when the ambient problem
    // is the too-humid message, the text reads "--ambient-temp 35 at 90 % humidity: …", showing
    // the humidity given or the default used.
    if (const auto problem = AmbientProblem(evaporation.AmbientC, evaporation.HumidityPercent)) {
        // The same temperature may do in drier air: name the humidity it was judged with.
        const QString at = *problem == AmbientTooHumidMessage
            ? QStringLiteral(" at %1 % humidity").arg(values.TextOr(Name::Humidity, evaporation.HumidityPercent))
            : QString();
        throw BadValue{QStringLiteral("%1 %2%3: %4")
                           .arg(Dashed(Name::AmbientTemp), values.TextOr(Name::AmbientTemp, evaporation.AmbientC),
                                at, QString::fromStdString(*problem))};
    }
    return evaporation;
}

// Without "--", a negative first figure reads as an option; say how to give it.
QString UnknownOptionMessage(const QString &argument, const QLocale &locale)
{
    // Tested in both the user's locale and C, so "-2.5" is recognised even where the locale's
    // decimal mark is not a point.
    if (IsNumber(argument, locale) || IsNumber(argument, QLocale::c()))
        return QStringLiteral("%1 reads as an option; to give a negative number, put -- before the "
                              "figures: viveririr-cli [OPTIONS] -- RPM BOOST LITERS").arg(argument);
    return QStringLiteral("unknown option \"%1\"; see --help for the options").arg(argument);
}

QString ArgumentErrorMessage(const ArgumentError &error, const QLocale &locale)
{
    // The last three cases read error.Option, so it must be set for those faults.
    switch (error.Fault) {
    case ArgumentFault::UnknownOption:
        return UnknownOptionMessage(error.Argument, locale);
    case ArgumentFault::MissingValue:
        return QStringLiteral("%1 needs a value, %2; see --help").arg(error.Argument, error.Option->ValueName);
    case ArgumentFault::Repeated:
        return QStringLiteral("%1 is given twice (\"%2\", then \"%3\"); give it once")
            .arg(Dashed(*error.Option), error.FirstValue, error.Argument);
    case ArgumentFault::ValueForSwitch:
        return QStringLiteral("%1 takes no value; give it as %1").arg(Dashed(*error.Option));
    }
    // Reached only for a fault outside the enumerators, and gives an empty message.
    return {};
}

CliOptions ReadCsv(const ValueReader &values, const ParsedArguments &arguments, CliOptions result)
{
    // Batch mode takes its figures from the file. Positional figures and any option in Values
    // other than --csv and --json are refused before the file name is checked.
    if (!arguments.Positional.isEmpty())
        throw BadValue{QStringLiteral("--csv reads the figures from the file; give no RPM BOOST LITERS")};
    for (const auto &[name, value] : arguments.Values)
        if (!WithCsv.contains(name))
            throw BadValue{QStringLiteral("--csv writes the three figures only and takes no options but --json; "
                                          "%1 is one").arg(Dashed(name))};
    result.Mode = CliMode::Csv;
    result.CsvFile = values.Text(Name::Csv);
    if (result.CsvFile.isEmpty())
        throw BadValue{QStringLiteral("--csv \"\": expected a file name, or - for standard input")};
    return result;
}

// The set-up --setup names. The tool refuses what the window would replace.
Setup ReadSetupOption(const ValueReader &values)
{
    if (values.Text(Name::Setup).isEmpty())
        throw BadValue{QStringLiteral("--setup \"\": expected a set-up file")};
    SetupRead read = ReadSetupFile(values.Text(Name::Setup));
    if (!read.Value)
        throw BadValue{QStringLiteral("--setup: ") + read.Error};
    // Replaced lists the fields the reader found out of range. A boost below
    // LowestPlausibleBoostPsi joins them at the front, and any entry refuses the whole set-up. For
    // example, two entries give "engine.boost_psi, x: values out of range".
    QStringList outOfRange = read.Replaced;
    // The window opens it, its main window taking any boost, and plans
    // nothing with it; the tool refuses it as it does a value the window
    // would replace.
    if (read.Value->Engine.BoostPsi < LowestPlausibleBoostPsi)
        outOfRange.prepend(QStringLiteral("engine.boost_psi"));
    if (!outOfRange.isEmpty())
        throw BadValue{SetupProblem(values, QStringLiteral("%1: %2 out of range")
                                                .arg(outOfRange.join(QStringLiteral(", ")),
                                                     outOfRange.size() == 1 ? QStringLiteral("a value")
                                                                            : QStringLiteral("values")))};
    // Moved out, since the read result is not used again.
    return std::move(*read.Value);
}

CliOptions ReadOptions(const ParsedArguments &arguments, const QLocale &locale)
{
    CliOptions result;
    // Help comes before version, and both return before anything else is read, so neither is
    // refused for other options given beside it.
    if (arguments.IsSet(Name::Help)) {
        result.Mode = CliMode::Help;
        return result;
    }
    if (arguments.IsSet(Name::Version)) {
        result.Mode = CliMode::Version;
        return result;
    }
    result.Json = arguments.IsSet(Name::Json);
    // Machine notation for --json or --csv, so figures are read with a point whatever the locale;
    // the locale's notation otherwise. It is set before the reader is built, since the reader
    // keeps a reference to it.
    result.Numbers = result.Json || arguments.IsSet(Name::Csv) ? MachineNotation() : TextNotation(locale);
    const ValueReader values(arguments, result.Numbers);
    // --csv returns here, so no set-up, plan, pull or evaporation option is read.
    if (values.IsSet(Name::Csv))
        return ReadCsv(values, arguments, result);

    std::optional<Setup> setup;
    if (values.IsSet(Name::Setup))
        setup = ReadSetupOption(values);
    const QStringList &figures = arguments.Positional;
    if (setup && figures.isEmpty()) {
        // The set-up's figures are turned into text in the chosen notation, so the result holds
        // text figures in every case; 6500 rpm becomes "6500".
        result.Rpm = DoubleText(setup->Engine.Rpm, result.Numbers.Locale);
        result.Boost = DoubleText(setup->Engine.BoostPsi, result.Numbers.Locale);
        result.Liters = DoubleText(setup->Engine.Liters, result.Numbers.Locale);
    } else if (figures.size() == 3) {
        result.Rpm = figures[0];
        result.Boost = figures[1];
        result.Liters = figures[2];
    } else {
        // Any other count is refused. For example, two figures with --setup give "expected three
        // figures, RPM BOOST LITERS, and got 2 (or none, to take the set-up's); see --help".
        throw BadValue{QStringLiteral("expected three figures, RPM BOOST LITERS, and got %1%2; see --help")
                           .arg(figures.size())
                           .arg(setup ? QStringLiteral(" (or none, to take the set-up's)") : QString())};
    }
    // A plan or pull check is on when its option is given or the set-up records it.
    const bool plan = values.IsSet(Name::Pump) || (setup && setup->Checks.Plan);
    const bool pull = values.IsSet(Name::Pull) || (setup && setup->Checks.Pull);
    for (const QString &name : NeedingPull)
        if (values.IsSet(name) && !(pull && (values.IsSet(Name::Pull) || !FileReading.contains(name))))
            throw BadValue{Dashed(name) + QStringLiteral(" needs --pull")};
    for (const QString &name : NeedingPump)
        if (!plan && (values.IsSet(name) || (name == Name::Pull && pull)))
            throw BadValue{Dashed(name) + QStringLiteral(" needs --pump")};
    if (plan) {
        // A set-up's plan with no pump pressure is refused unless --pump supplies one.
        if (setup && !values.IsSet(Name::Pump) && !setup->Planner.PumpPsi)
            throw BadValue{SetupProblem(values, QStringLiteral("plan.pump_psi is empty; give --pump"))};
        result.Plan = ReadPlan(values, setup ? PlanOptionsOf(*setup) : PlanOptions());
    }
    if (pull) {
        PullOptions base;
        // The set-up's pull is the base only when --pull is not given; a new file starts from the
        // default pull options.
        if (setup && !values.IsSet(Name::Pull)) {
            SetupPullOptions held = PullOptionsOf(*setup, QFileInfo(values.Text(Name::Setup)).fileName());
            if (!held.Options)
                throw BadValue{QStringLiteral("--setup: ") + held.Error};
            base = std::move(*held.Options);
        }
        result.Pull = ReadPull(values, std::move(base));
    }
    // The check runs when any of its options is given or the set-up records it, starting from the
    // set-up's conditions when there is one.
    if (values.AnySet(ForEvaporation) || (setup && setup->Checks.Evaporation))
        result.Evaporation = ReadEvaporation(values, setup ? EvaporationOptionsOf(*setup) : EvaporationOptions());
    if (values.IsSet(Name::SaveSetup)) {
        result.SaveSetup = values.Text(Name::SaveSetup);
        if (result.SaveSetup.isEmpty())
            throw BadValue{QStringLiteral("--save-setup \"\": expected a file name")};
    }
    // The set-up is moved last, after every reader above has finished using it.
    result.FromSetup = std::move(setup);
    return result;
}

} // namespace

const std::vector<OptionEntry> &CliOptionTable()
{
    // Built once, on first use, and shared by every later call; the --nozzles default text is
    // taken from DefaultNozzleRatingsGph then.
    static const std::vector<OptionEntry> table{
        {Name::Json, {}, {}, "print one JSON object instead of text (with --csv, one\nper row)"},
        {Name::Pump, {}, QStringLiteral("PSI"), "plan the nozzles for a pump of this pressure"},
        {Name::LineLoss, {}, QStringLiteral("PSI"), "pressure lost between pump and nozzle (default 0)"},
        {Name::Nozzles, {}, QStringLiteral("\"LIST\""),
         "the nozzle sizes to choose from, ratings in gph at\n100 psi separated by blanks; by default\n" +
             DefaultNozzlesText()},
        {Name::Afr, {}, QStringLiteral("N"), "air/fuel ratio for the fuel-share check (default 11.5)"},
        {Name::Tank, {}, QStringLiteral("GALLONS"),
         "tank size, for the minutes of spray it holds\n(--line-loss, --nozzles, --afr and --tank need --pump)"},
        {Name::Evaporation, {}, {}, "check how much of the fluid evaporates before the port"},
        {Name::ChargeTemp, {}, QStringLiteral("C"),
         "charge temperature before injection, in degrees Celsius,\nup to 373.946 (default 60)"},
        {Name::AmbientTemp, {}, QStringLiteral("C"), "ambient temperature, in degrees Celsius (default 25)"},
        {Name::Humidity, {}, QStringLiteral("PERCENT"), "ambient relative humidity, 0 to 100 (default 50)"},
        {Name::Methanol, {}, QStringLiteral("PERCENT"),
         "methanol share of the mix by volume, 0 to 100\n(default 50; these four imply --evaporation)"},
        {Name::Pull, {}, QStringLiteral("FILE"),
         "check the nozzles along a pull: rows \"rpm,boost\" or a\n"
         "datalog, read from FILE (\"-\" for standard input);\nneeds --pump; see Pull below"},
        {Name::Controller, {}, QStringLiteral("SETTING"),
         "what switches the nozzles by boost (psi): switch:S,\ntwo-stage:S1:S2, progressive:S:F or progressive:auto\n"
         "(the default: the suggested start and full points)"},
        {Name::Installed, {}, QStringLiteral("\"LIST\""),
         "the installed nozzles, ratings in gph at 100 psi\nseparated by blanks (default: the plan's one-nozzle\n"
         "pick at or above the flow needed)"},
        {Name::Stage2, {}, QStringLiteral("\"LIST\""), "the second stage's nozzles, for two-stage (required)"},
        {Name::RpmColumn, {}, QStringLiteral("NAME"), "the log's RPM column, as its header writes it"},
        {Name::BoostColumn, {}, QStringLiteral("NAME"),
         "the log's boost column, as its header writes it\n(\"MAP#2\" for the second of two alike)"},
        {Name::BoostUnit, {}, QStringLiteral("UNIT"),
         "the boost column's unit, over the file's: psi psia\nkpa kpa-abs bar bar-abs mbar mbar-abs hpa hpa-abs\n"
         "inhg inhg-abs, or psi-inhg (psi above zero, inHg of\nvacuum below); also for plain rows"},
        {Name::Rows, {}, QStringLiteral("WHICH"),
         "the rows the pull check lists: all (the default), pulls\n(the rows of the pulls found, each with its pull) or none\n"
         "(these seven need --pull)"},
        {Name::Setup, {}, QStringLiteral("FILE"),
         "read every input from a set-up file (.viveririr): the\nfigures, which may then be left out, and the checks it\n"
         "records; the options given beside it override its values"},
        {Name::SaveSetup, {}, QStringLiteral("FILE"),
         "write the set-up this run used to FILE, keeping from\n--setup's file what no option overrides"},
        {Name::Csv, {}, QStringLiteral("FILE"),
         "batch: read rows \"rpm,boost,liters\" from FILE (\"-\" for\nstandard input) and write a CSV row of "
         "figures for each;\nsee CSV below. Takes no figures and no options but --json"},
        {Name::Version, u'v', {}, "print the version"},
        {Name::Help, u'h', {}, "print this help"},
    };
    return table;
}

CliOptionsResult ParseCliOptions(const QStringList &arguments, const QLocale &locale)
{
    // mid(1) drops the list's first entry, the program name.
    const ParseResult parsed = ParseArguments(arguments.mid(1), CliOptionTable());
    if (!parsed.Arguments)
        return {std::nullopt, ArgumentErrorMessage(parsed.Error, locale)};
    // Only BadValue is turned into a message; any other exception passes to the caller.
    try {
        return {ReadOptions(*parsed.Arguments, locale), {}};
    } catch (const BadValue &bad) {
        return {std::nullopt, bad.Message};
    }
}
