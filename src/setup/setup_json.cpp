/*
 * Reads a set-up's JSON into a Setup and writes one back. Reading starts at ReadRoot, which checks
 * format and version first and then hands each object to a Section. A value of the wrong kind
 * throws a Refusal, which ReadSetup turns into a message. A value out of range takes its default,
 * and its path goes into a list shared by every Section of one read. Writing starts from the
 * object as read and merges the known keys over it, so unknown keys survive a save. It then puts
 * format and version first and folds each number list onto one line.
 */
#include "setup_json.h"

#include "input_rules.h"
#include "stored_names.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

// Required as "format" on reading; a file whose format differs is refused before any other key is
// looked at.
const QString FormatName = QStringLiteral("viveririr-setup");

// Why a file is refused; the reader puts the file's name in front.
struct Refusal {
    // Thrown from anywhere inside the reading and caught only in ReadSetup and ReadSetupBefore.
    QString Message;
};

// "line 3, column 7" of the parser's offset, which lies just past what it
// could not read; columns count characters, not bytes.
QString Place(const QByteArray &bytes, qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset - 1, 0, bytes.size());
    const qsizetype lineStart = offset > 0 ? bytes.lastIndexOf('\n', offset - 1) + 1 : 0;
    const qsizetype line = bytes.left(lineStart).count('\n') + 1;
    const qsizetype column = QString::fromUtf8(bytes.mid(lineStart, offset - lineStart)).size() + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

// One object of the file, read key by key. A key of the wrong kind refuses
// the file; a value out of range takes its default and is named in
// `replaced`.
class Section {
public:
    Section(QJsonObject object, QString path, QStringList &replaced)
        : m_object(std::move(object)), m_path(std::move(path)), m_replaced(replaced) {}

    // Paths read like "plan.afr" or "pull.rows[3]"; the root has an empty path, so its keys stand
    // bare.
    QString Path(const QString &key) const { return m_path.isEmpty() ? key : m_path + u'.' + key; }

    // A null value counts as missing, so null reads as the default everywhere; the writer uses
    // null for an empty optional number and for no pull.
    bool Has(const QString &key) const { return m_object.contains(key) && !m_object.value(key).isNull(); }

    [[noreturn]] void Refuse(const QString &key, const QString &what) const
    {
        // Unwinds the whole read; nothing read so far is kept.
        throw Refusal{Path(key) + QStringLiteral(": ") + what};
    }

    void Replaced(const QString &key) const { m_replaced << Path(key); }

    // A missing key is refused here too, so only required figures call this directly.
    double Number(const QString &key) const
    {
        if (!Has(key))
            throw Refusal{Path(key) + QStringLiteral(" is missing")};
        return NumberOf(m_object.value(key), key);
    }

    // The value, or the fallback when it is missing or its box would refuse it.
    double NumberOr(const QString &key, double fallback, const InputRule &rule) const
    {
        // Missing or null keeps the fallback without a note, but a value that is not a number
        // still refuses the file through Number. A rule accepts by returning an empty message; any
        // other message puts the key into the replaced list.
        if (!Has(key))
            return fallback;
        const double value = Number(key);
        if (!rule(value).isEmpty()) {
            Replaced(key);
            return fallback;
        }
        return value;
    }

    // A value that may be left empty (null).
    std::optional<double> OptionalNumber(const QString &key, const InputRule &rule) const
    {
        // Unlike NumberOr, a value the rule refuses becomes empty rather than a fallback.
        if (!Has(key))
            return std::nullopt;
        const double value = Number(key);
        if (!rule(value).isEmpty()) {
            Replaced(key);
            return std::nullopt;
        }
        return value;
    }

    QString Text(const QString &key) const
    {
        if (!Has(key))
            return {};
        // Missing gives an empty text; any kind other than a string refuses.
        if (!m_object.value(key).isString())
            Refuse(key, QStringLiteral("expected a text"));
        return m_object.value(key).toString();
    }

    bool Flag(const QString &key) const
    {
        // Missing or null is false.
        if (!Has(key))
            return false;
        if (!m_object.value(key).isBool())
            Refuse(key, QStringLiteral("expected true or false"));
        return m_object.value(key).toBool();
    }

    std::size_t Count(const QString &key) const
    {
        // Missing counts as 0. The upper bound is 2^53, the largest whole number a double holds
        // exactly, so the cast loses nothing; 2.5 or -1 refuse.
        const double value = Has(key) ? Number(key) : 0;
        if (value < 0 || value != std::floor(value) || value > 9007199254740992.0)
            Refuse(key, QStringLiteral("expected a whole number, 0 or more"));
        return static_cast<std::size_t>(value);
    }

    // An object inside a list of this section's, named by its path.
    Section Entry(const QJsonValue &value, const QString &path) const { return {value.toObject(), path, m_replaced}; }

    Section Object(const QString &key) const
    {
        // A missing key gives a Section over an empty object, so optional objects need no check:
        // each of their keys then reads as missing.
        if (Has(key) && !m_object.value(key).isObject())
            Refuse(key, QStringLiteral("expected an object"));
        return {m_object.value(key).toObject(), Path(key), m_replaced};
    }

    QJsonArray Array(const QString &key) const
    {
        // Missing gives an empty list.
        if (Has(key) && !m_object.value(key).isArray())
            Refuse(key, QStringLiteral("expected a list"));
        return m_object.value(key).toArray();
    }

    std::vector<std::string> Texts(const QString &key) const
    {
        std::vector<std::string> texts;
        // One entry that is not a string refuses the whole list.
        for (const QJsonValue text : Array(key)) {
            if (!text.isString())
                Refuse(key, QStringLiteral("expected a list of texts"));
            texts.push_back(text.toString().toStdString());
        }
        return texts;
    }

    std::vector<std::size_t> Lines(const QString &key) const
    {
        std::vector<std::size_t> lines;
        for (const QJsonValue line : Array(key)) {
            const double value = line.toDouble(-1);
            if (!line.isDouble() || value < 1 || value != std::floor(value) || value > 9007199254740992.0)
                Refuse(key, QStringLiteral("expected a list of line numbers"));
            lines.push_back(static_cast<std::size_t>(value));
        }
        return lines;
    }

    // The name's entry of the table, or the fallback when the name is not among them.
    template <typename Value, std::size_t N>
    Value Named(const QString &key, const UnitName<Value> (&names)[N], Value fallback) const
    {
        // Missing keeps the fallback. A text not in the table keeps it too and is noted in
        // replaced. A value that is not text refuses through Text.
        if (!Has(key))
            return fallback;
        const QString name = Text(key);
        for (const auto &entry : names)
            if (name == QLatin1String(entry.name))
                return entry.unit;
        Replaced(key);
        return fallback;
    }

    double NumberOf(const QJsonValue &value, const QString &key) const
    {
        // Also used for list elements, with the list's key standing in the message.
        if (!value.isDouble())
            Refuse(key, QStringLiteral("expected a number"));
        return value.toDouble();
    }

private:
    QJsonObject m_object;
    QString m_path;
    // Held by reference, so each Section made through Entry or Object adds to the same list as its
    // parent; the list must outlive them.
    QStringList &m_replaced;
};

// A rule that takes any number, used for the controller's set points.
QString Accept(double)
{
    return {};
}

// Ratings above zero; none when any is not.
std::optional<std::vector<double>> Ratings(const Section &section, const QString &key)
{
    std::vector<double> ratings;
    for (const QJsonValue value : section.Array(key)) {
        const double rating = section.NumberOf(value, key);
        // A single rating of 0 or below makes the whole answer none and names the key once. An
        // empty list gives an empty vector, not none.
        if (!(rating > 0)) {
            section.Replaced(key);
            return std::nullopt;
        }
        ratings.push_back(rating);
    }
    return ratings;
}

std::vector<NozzleSize> ReadNozzles(const Section &plan)
{
    const QString key = QStringLiteral("nozzles");
    // Only a missing or null key gives the default sizes; a present list, even an empty one, goes
    // through UsableSizes.
    if (!plan.Has(key))
        return DefaultNozzleSizes();
    std::vector<NozzleSize> sizes;
    bool refused = false;
    const QJsonArray entries = plan.Array(key);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // A non-object entry, or one without a numeric gph, refuses the file.
        if (!entries[i].isObject())
            plan.Refuse(key, QStringLiteral("expected a list of {\"gph\": N, \"label\": TEXT}"));
        const Section size = plan.Entry(entries[i], QStringLiteral("%1[%2]").arg(plan.Path(key)).arg(i));
        const double rating = size.Number(QStringLiteral("gph"));
        // A rating of 0 or below, or an entry past MaxNozzleSizes, is dropped rather than refused.
        // The key is named once in replaced, however many entries were dropped.
        if (rating > 0 && sizes.size() < MaxNozzleSizes)
            sizes.push_back({rating, size.Text(QStringLiteral("label"))});
        else
            refused = true;
    }
    if (refused)
        plan.Replaced(key);
    return UsableSizes(std::move(sizes));
}

void ReadPlan(const Section &plan, PlannerSettings &into)
{
    // Each fallback is the value already in `into`, so a missing or refused figure keeps the
    // planner's default; pump_psi and tank_gallons may be null, meaning empty.
    into.PumpPsi = plan.OptionalNumber(QStringLiteral("pump_psi"), NotBelowZero);
    into.LineLossPsi = plan.NumberOr(QStringLiteral("line_loss_psi"), into.LineLossPsi, NotBelowZero);
    into.Afr = plan.NumberOr(QStringLiteral("afr"), into.Afr, AboveZero);
    into.TankGallons = plan.OptionalNumber(QStringLiteral("tank_gallons"), AboveZero);
    into.Nozzles = ReadNozzles(plan);
}

void ReadEvaporation(const Section &evaporation, PlannerSettings &into)
{
    into.ChargeInC = evaporation.NumberOr(QStringLiteral("charge_c"), into.ChargeInC, ChargeTemperatureRule);
    into.HumidityPercent =
        evaporation.NumberOr(QStringLiteral("humidity_percent"), into.HumidityPercent, ZeroToHundred);
    // Humidity is read first because the ambient rule is checked against it. A refused humidity
    // leaves the default, and ambient is then checked against that.
    const double humidity = into.HumidityPercent;
    into.AmbientC = evaporation.NumberOr(QStringLiteral("ambient_c"), into.AmbientC, [humidity](double celsius) {
        return AmbientTemperatureRule(celsius, humidity);
    });
    into.MethanolPercent =
        evaporation.NumberOr(QStringLiteral("methanol_percent"), into.MethanolPercent, ZeroToHundred);
}

void ReadDisplay(const Section &display, PlannerSettings &into)
{
    into.Flow = display.Named(QStringLiteral("flow"), FlowNames, into.Flow);
    into.Pressure = display.Named(QStringLiteral("pressure"), PressureNames, into.Pressure);
    into.Temperature = display.Named(QStringLiteral("temperature"), TemperatureNames, into.Temperature);
    // The plot axis is read from the display object, although it is stored in the pull settings.
    constexpr UnitName<PlotAxis> Axes[] = {{PlotAxis::Rpm, "rpm"}, {PlotAxis::Time, "time"}};
    into.Pull.Against = display.Named(QStringLiteral("pull_plot"), Axes, into.Pull.Against);
}

// A type outside ControllerNames: it marks progressive with the set points the check suggests,
// held as the AutoProgressive flag.
const QString AutoProgressiveName = QStringLiteral("progressive:auto");

// One table of key and member pointer serves both this reader and ControllerJson, so a set point's
// key is the same both ways.
constexpr struct {
    const char *key;
    double PullSettings::*member;
} FileSetPoints[] = {
    {"switch_psi", &PullSettings::SwitchPsi}, {"stage1_psi", &PullSettings::Stage1Psi},
    {"stage2_psi", &PullSettings::Stage2Psi}, {"start_psi", &PullSettings::StartPsi},
    {"full_psi", &PullSettings::FullPsi},
};

void ReadController(const Section &controller, Setup &into)
{
    PullSettings &pull = into.Planner.Pull;
    const QString type = QStringLiteral("type");
    // A non-text type refuses through Text. "progressive:auto" sets both the flag and the
    // progressive kind. Any other name goes through ControllerNames, and an unknown one keeps the
    // current kind and is noted.
    into.AutoProgressive = controller.Has(type) && controller.Text(type) == AutoProgressiveName;
    pull.Controller = into.AutoProgressive ? ControllerKind::Progressive
                                           : controller.Named(type, ControllerNames, pull.Controller);
    for (const auto &[key, member] : FileSetPoints)
        pull.*member = controller.NumberOr(QString::fromLatin1(key), pull.*member, Accept);
    // installed_gph replaces the planner's value only when it is present, non-empty and every
    // rating is above zero; otherwise the value already there stays.
    if (controller.Has(QStringLiteral("installed_gph")))
        if (auto installed = Ratings(controller, QStringLiteral("installed_gph")); installed && !installed->empty())
            pull.InstalledGph = std::move(installed);
    // stage2_gph works differently: a missing key reads as an empty list and clears the stage-two
    // nozzles, while a bad rating keeps them.
    if (auto stage2 = Ratings(controller, QStringLiteral("stage2_gph")))
        pull.Stage2Gph = std::move(*stage2);
}

PullFileSummary ReadSource(const Section &source)
{
    PullFileSummary summary;
    // Any key here may be missing. Texts then read as empty, counts as 0, lists as empty and flags
    // as false. Layout, the three columns and boost_unit keep the summary's own values when
    // absent.
    summary.File = source.Text(QStringLiteral("file")).toStdString();
    if (source.Has(QStringLiteral("layout")))
        summary.Layout = source.Text(QStringLiteral("layout")).toStdString();
    summary.RowsRead = source.Count(QStringLiteral("rows_read"));
    summary.RowsSkipped = source.Count(QStringLiteral("rows_skipped"));
    summary.SkippedLines = source.Lines(QStringLiteral("skipped_lines"));
    summary.RowsImplausible = source.Count(QStringLiteral("implausible_rows"));
    summary.ImplausibleLines = source.Lines(QStringLiteral("implausible_lines"));
    for (const auto &[key, into] : {std::pair{QStringLiteral("rpm_column"), &summary.RpmColumn},
                                    std::pair{QStringLiteral("boost_column"), &summary.BoostColumn},
                                    std::pair{QStringLiteral("time_column"), &summary.TimeColumn}})
        if (source.Has(key))
            *into = source.Text(key).toStdString();
    summary.RpmCandidates = source.Texts(QStringLiteral("rpm_candidates"));
    summary.BoostCandidates = source.Texts(QStringLiteral("boost_candidates"));
    if (source.Has(QStringLiteral("boost_unit")))
        summary.BoostUnit = source.Text(QStringLiteral("boost_unit")).toStdString();
    summary.BoostUnitInferred = source.Flag(QStringLiteral("boost_unit_inferred"));
    summary.BoostUnitGiven = source.Flag(QStringLiteral("boost_unit_given"));
    summary.Absolute = source.Flag(QStringLiteral("absolute"));
    const QString separator = source.Has(QStringLiteral("separator")) ? source.Text(QStringLiteral("separator"))
                                                                      : QStringLiteral(",");
    // Only these three are taken, so an empty text or ", " refuses, and at(0) is always the whole
    // separator.
    if (separator != QStringLiteral(",") && separator != QStringLiteral(";") && separator != QStringLiteral("\t"))
        source.Refuse(QStringLiteral("separator"), QStringLiteral("expected \",\", \";\" or a tab"));
    summary.Separator = static_cast<char>(separator.at(0).unicode());
    // HasTime is not stored; SourceJson writes time_column only when HasTime holds, so a time
    // column read back means the pull had time.
    summary.HasTime = summary.TimeColumn.has_value();
    summary.Columns = source.Texts(QStringLiteral("columns"));
    return summary;
}

// Rows [rpm, boost psi], or [rpm, boost psi, seconds] for a pull with time
// (null for a blank time).
void ReadRows(const Section &pull, std::vector<PullRow> &into, std::vector<double> &times)
{
    const QString key = QStringLiteral("rows");
    if (!pull.Has(key))
        throw Refusal{pull.Path(key) + QStringLiteral(" is missing")};
    const QJsonArray rows = pull.Array(key);
    into.reserve(static_cast<std::size_t>(rows.size()));
    // The first row sets the width for all rows. With [6500, 20, 3.1] first, a later [6600, 21] is
    // refused. A row that is not a list reads as empty and fails the size check.
    const bool timed = !rows.isEmpty() && rows.first().toArray().size() == 3;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonArray row = rows[i].toArray();
        const QString at = QStringLiteral("%1[%2]").arg(key).arg(i);
        if (!rows[i].isArray() || row.size() != (timed ? 3 : 2))
            pull.Refuse(at, timed ? QStringLiteral("expected [rpm, boost_psi, seconds] as the first row has")
                                  : QStringLiteral("expected [rpm, boost_psi]"));
        const double rpm = pull.NumberOf(row[0], at);
        // Only RPM is checked for sign; boost may be any number.
        if (rpm < 0)
            pull.Refuse(at, QStringLiteral("an RPM below zero"));
        into.push_back({rpm, pull.NumberOf(row[1], at)});
        if (timed)
            times.push_back(row[2].isNull() ? std::nan("") : pull.NumberOf(row[2], at));
    }
}

SetupPull ReadPull(const Section &pull)
{
    SetupPull read;
    ReadRows(pull, read.Rows, read.TimesSeconds);
    if (pull.Has(QStringLiteral("source")))
        read.Source = ReadSource(pull.Object(QStringLiteral("source")));
    // Missing means 0, the whole log.
    read.ChosenPull = pull.Count(QStringLiteral("chosen_pull"));
    read.LogPath = pull.Text(QStringLiteral("log_path"));
    return read;
}

// A controller as the tool's JSON writes it: "type" with its set points.
PullController ReadFrozenController(const Section &controller)
{
    // Unlike ReadController, nothing falls back here: every set point is required, and a missing
    // or unknown type refuses.
    const QString type = controller.Text(QStringLiteral("type"));
    if (type == QStringLiteral("switch"))
        return SwitchController{controller.Number(QStringLiteral("on_psi"))};
    if (type == QStringLiteral("two-stage"))
        return TwoStageController{controller.Number(QStringLiteral("on_psi")),
                                  controller.Number(QStringLiteral("second_psi"))};
    if (type == QStringLiteral("progressive"))
        return ProgressiveController{controller.Number(QStringLiteral("start_psi")),
                                     controller.Number(QStringLiteral("full_psi"))};
    // Refuse never returns, so no return statement follows.
    controller.Refuse(QStringLiteral("type"), QStringLiteral("expected \"switch\", \"two-stage\" or \"progressive\""));
}

std::vector<double> FrozenRatings(const Section &before, const QString &key)
{
    std::vector<double> ratings;
    for (const QJsonValue value : before.Array(key)) {
        const double rating = before.NumberOf(value, key);
        // Here a rating of 0 or below refuses the file, where Ratings only notes it; a missing key
        // gives an empty list.
        if (!(rating > 0))
            before.Refuse(key, QStringLiteral("expected ratings above zero"));
        ratings.push_back(rating);
    }
    return ratings;
}

// What was checked, and with what: every figure is needed to check it again.
SetupBefore ReadBefore(const Section &before)
{
    SetupBefore read;
    PullInputs &inputs = read.Inputs;
    // All seven figures and the controller are required; a missing one is refused with its path,
    // such as "before.max_rpm is missing".
    inputs.MaxRpm = before.Number(QStringLiteral("max_rpm"));
    inputs.MaxBoostPsi = before.Number(QStringLiteral("boost_psi"));
    inputs.EngineLitres = before.Number(QStringLiteral("liters"));
    inputs.FlowNeededGph = before.Number(QStringLiteral("flow_needed_gph"));
    inputs.PumpPsi = before.Number(QStringLiteral("pump_psi"));
    inputs.LineLossPsi = before.Number(QStringLiteral("line_loss_psi"));
    inputs.Afr = before.Number(QStringLiteral("afr"));
    if (!before.Has(QStringLiteral("controller")))
        throw Refusal{before.Path(QStringLiteral("controller")) + QStringLiteral(" is missing")};
    read.Controller = ReadFrozenController(before.Object(QStringLiteral("controller")));
    read.InstalledGph = FrozenRatings(before, QStringLiteral("installed_gph"));
    read.Stage2Gph = FrozenRatings(before, QStringLiteral("stage2_gph"));
    // The rows are required too, through ReadRows.
    ReadRows(before, read.Rows, read.TimesSeconds);
    return read;
}

void ReadVersion(const Section &root)
{
    // A missing format reads as empty and is refused the same way.
    if (root.Text(QStringLiteral("format")) != FormatName)
        throw Refusal{QStringLiteral("not a set-up: \"format\" is not \"%1\"").arg(FormatName)};
    const double version = root.Number(QStringLiteral("version"));
    // With SetupVersion 1, version 2 or 1.5 asks for a newer program, while 0 or 0.5 gets
    // "version: expected 1".
    if (version > SetupVersion)
        throw Refusal{QStringLiteral("a set-up of version %1, from a newer Viveririr; this one reads version %2: "
                                     "update Viveririr to open it")
                          .arg(version)
                          .arg(SetupVersion)};
    if (version != SetupVersion)
        throw Refusal{QStringLiteral("version: expected %1").arg(SetupVersion)};
}

Setup ReadRoot(const QJsonObject &object, QStringList &replaced)
{
    // Format and version are checked first, so a file of another kind is refused for that and not
    // for its first odd key.
    const Section root(object, {}, replaced);
    ReadVersion(root);
    Setup setup;
    // The whole object is kept, so that SetupJson can write unknown keys back.
    setup.AsRead = object;
    setup.Name = root.Text(QStringLiteral("name"));
    setup.Notes = root.Text(QStringLiteral("notes"));
    // engine and its three figures are required. plan, evaporation, display, controller and checks
    // may be missing; each is then read as an empty object whose keys keep their defaults.
    if (!root.Has(QStringLiteral("engine")))
        throw Refusal{QStringLiteral("engine is missing")};
    const Section engine = root.Object(QStringLiteral("engine"));
    setup.Engine = {engine.Number(QStringLiteral("rpm")), engine.Number(QStringLiteral("boost_psi")),
                    engine.Number(QStringLiteral("liters"))};
    ReadPlan(root.Object(QStringLiteral("plan")), setup.Planner);
    ReadEvaporation(root.Object(QStringLiteral("evaporation")), setup.Planner);
    ReadDisplay(root.Object(QStringLiteral("display")), setup.Planner);
    ReadController(root.Object(QStringLiteral("controller")), setup);
    // The pull is read only when present and not null; without it the setup uses the typical pull.
    if (root.Has(QStringLiteral("pull")))
        setup.Pull = ReadPull(root.Object(QStringLiteral("pull")));
    const Section checks = root.Object(QStringLiteral("checks"));
    setup.Checks = {checks.Flag(QStringLiteral("plan")), checks.Flag(QStringLiteral("evaporation")),
                    checks.Flag(QStringLiteral("pull"))};
    if (root.Has(QStringLiteral("before")))
        setup.Before = ReadBefore(root.Object(QStringLiteral("before")));
    return setup;
}

// Writing: each object starts from the one read, so that keys this version
// does not know stay.

QJsonValue Optional(const std::optional<double> &value)
{
    // Null reads back as missing, and so as empty, through Has.
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonArray NumberArray(const std::vector<double> &values)
{
    QJsonArray array;
    for (const double value : values)
        array.append(value);
    return array;
}

template <typename Value, std::size_t N>
QString NameOf(const UnitName<Value> (&names)[N], Value value)
{
    // A value not in the table gives an empty text.
    for (const auto &entry : names)
        if (entry.unit == value)
            return QString::fromLatin1(entry.name);
    return {};
}

QJsonArray TextArray(const std::vector<std::string> &texts)
{
    QJsonArray array;
    for (const std::string &text : texts)
        array.append(QString::fromStdString(text));
    return array;
}

QJsonArray LineArray(const std::vector<std::size_t> &lines)
{
    QJsonArray array;
    // Line numbers go out as doubles; Lines reads them back exactly up to 2^53.
    for (const std::size_t line : lines)
        array.append(static_cast<double>(line));
    return array;
}

QJsonObject SourceJson(const PullFileSummary &summary)
{
    // The source object is built afresh, not merged, so keys of a read source that are not written
    // here are dropped.
    QJsonObject source{
        {QStringLiteral("file"), QString::fromStdString(summary.File)},
        {QStringLiteral("layout"), QString::fromStdString(summary.Layout)},
        {QStringLiteral("rows_read"), static_cast<double>(summary.RowsRead)},
        {QStringLiteral("rows_skipped"), static_cast<double>(summary.RowsSkipped)},
        {QStringLiteral("skipped_lines"), LineArray(summary.SkippedLines)},
        {QStringLiteral("implausible_rows"), static_cast<double>(summary.RowsImplausible)},
        {QStringLiteral("implausible_lines"), LineArray(summary.ImplausibleLines)},
        {QStringLiteral("rpm_candidates"), TextArray(summary.RpmCandidates)},
        {QStringLiteral("boost_candidates"), TextArray(summary.BoostCandidates)},
        {QStringLiteral("boost_unit"), QString::fromStdString(summary.BoostUnit)},
        {QStringLiteral("boost_unit_inferred"), summary.BoostUnitInferred},
        {QStringLiteral("boost_unit_given"), summary.BoostUnitGiven},
        {QStringLiteral("absolute"), summary.Absolute},
        {QStringLiteral("separator"), QString(QLatin1Char(summary.Separator))},
        {QStringLiteral("columns"), TextArray(summary.Columns)},
    };
    // A column is written only when it is set, and the time column only when HasTime also holds.
    for (const auto &[key, text] : {std::pair{QStringLiteral("rpm_column"), &summary.RpmColumn},
                                    std::pair{QStringLiteral("boost_column"), &summary.BoostColumn},
                                    std::pair{QStringLiteral("time_column"), &summary.TimeColumn}})
        if (*text && (key != QStringLiteral("time_column") || summary.HasTime))
            source.insert(key, QString::fromStdString(**text));
    return source;
}

QJsonArray RowsJson(const std::vector<PullRow> &rows, const std::vector<double> &times)
{
    // Times are written only when there is one per row; otherwise every row is [rpm, boost]. A
    // non-finite time goes out as null and ReadRows reads it back as NaN, so a NaN time
    // round-trips as [6500, 20, null].
    const bool timed = times.size() == rows.size() && !rows.empty();
    QJsonArray array;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QJsonArray row{rows[i].Rpm, rows[i].BoostPsi};
        if (timed)
            row.append(std::isfinite(times[i]) ? QJsonValue(times[i]) : QJsonValue(QJsonValue::Null));
        array.append(row);
    }
    return array;
}

QJsonValue PullJson(const std::optional<SetupPull> &pull, QJsonObject into)
{
    // No pull writes null, which the reader treats as absent.
    if (!pull)
        return QJsonValue::Null;
    into.insert(QStringLiteral("rows"), RowsJson(pull->Rows, pull->TimesSeconds));
    // source and log_path are removed when empty, so that values kept from the file as read do not
    // come back.
    if (pull->Source)
        into.insert(QStringLiteral("source"), SourceJson(*pull->Source));
    else
        into.remove(QStringLiteral("source"));
    // Written as a whole number, which Count requires on reading.
    into.insert(QStringLiteral("chosen_pull"), static_cast<qint64>(pull->ChosenPull));
    if (pull->LogPath.isEmpty())
        into.remove(QStringLiteral("log_path"));
    else
        into.insert(QStringLiteral("log_path"), pull->LogPath);
    return into;
}

QJsonObject FrozenControllerJson(const PullController &controller)
{
    // Switch and two-stage are tried in turn; what remains is progressive. Type names and keys
    // match ReadFrozenController.
    if (const auto *boostSwitch = std::get_if<SwitchController>(&controller))
        return {{QStringLiteral("type"), QStringLiteral("switch")}, {QStringLiteral("on_psi"), boostSwitch->OnPsi}};
    if (const auto *twoStage = std::get_if<TwoStageController>(&controller))
        return {{QStringLiteral("type"), QStringLiteral("two-stage")},
                {QStringLiteral("on_psi"), twoStage->OnPsi},
                {QStringLiteral("second_psi"), twoStage->SecondPsi}};
    const auto &progressive = std::get<ProgressiveController>(controller);
    return {{QStringLiteral("type"), QStringLiteral("progressive")},
            {QStringLiteral("start_psi"), progressive.StartPsi},
            {QStringLiteral("full_psi"), progressive.FullPsi}};
}

QJsonObject BeforeJson(const SetupBefore &before, QJsonObject into)
{
    const PullInputs &inputs = before.Inputs;
    // The keys match ReadBefore's, so the output reads back through ReadSetupBefore as well as
    // inside a set-up.
    const std::pair<const char *, double> figures[] = {
        {"max_rpm", inputs.MaxRpm},     {"boost_psi", inputs.MaxBoostPsi},      {"liters", inputs.EngineLitres},
        {"flow_needed_gph", inputs.FlowNeededGph}, {"pump_psi", inputs.PumpPsi}, {"line_loss_psi", inputs.LineLossPsi},
        {"afr", inputs.Afr}};
    for (const auto &[key, value] : figures)
        into.insert(QString::fromLatin1(key), value);
    into.insert(QStringLiteral("controller"), FrozenControllerJson(before.Controller));
    into.insert(QStringLiteral("installed_gph"), NumberArray(before.InstalledGph));
    into.insert(QStringLiteral("stage2_gph"), NumberArray(before.Stage2Gph));
    into.insert(QStringLiteral("rows"), RowsJson(before.Rows, before.TimesSeconds));
    return into;
}

QJsonObject Merged(QJsonObject kept, const QJsonObject &known)
{
    // A known value replaces a kept one of the same key; other kept keys stay as read.
    for (auto it = known.begin(); it != known.end(); ++it)
        kept.insert(it.key(), it.value());
    return kept;
}

QJsonObject Child(const QJsonObject &root, const QString &key)
{
    // A missing key, or one that is not an object, gives an empty object, so merging starts from
    // nothing.
    return root.value(key).toObject();
}

// Lists of numbers, a pull's rows among them, one to a line rather than a
// number to a line: "[6500, 20]". Texts are left as they are.
QByteArray OneLineNumberLists(const QByteArray &json)
{
    // Scans from an opening bracket to the next closing one. Any character other than digits,
    // signs, points, exponents, the letters of null, commas and blanks gives -1. So a nested list,
    // true or a text leaves that list as it was, as does reaching the end.
    const auto numberList = [&json](qsizetype open) {
        qsizetype at = open + 1;
        while (at < json.size() && json[at] != ']') {
            if (!QByteArrayView("0123456789+-.eEnul, \n").contains(json[at]))
                return qsizetype(-1);
            ++at;
        }
        return at < json.size() ? at : qsizetype(-1);
    };
    QByteArray out;
    out.reserve(json.size());
    bool inText = false;
    for (qsizetype at = 0; at < json.size(); ++at) {
        const char c = json[at];
        // Inside a text every byte is copied. A backslash copies the next byte too, so an escaped
        // quote does not end the text, and a bracket inside a name is never folded.
        if (inText) {
            out += c;
            if (c == '\\')
                out += json[++at];
            else if (c == '"')
                inText = false;
            continue;
        }
        // Only a bracket outside any text can open a number list.
        const qsizetype close = c == '[' ? numberList(at) : -1;
        if (close < 0) {
            inText = c == '"';
            out += c;
            continue;
        }
        out += '[';
        // The items are trimmed and joined with ", ". "[\n 6500,\n 20\n]" becomes "[6500, 20]",
        // and "[ ]" becomes "[]".
        for (const QByteArray &item : json.mid(at + 1, close - at - 1).split(',')) {
            if (!item.trimmed().isEmpty())
                out += item.trimmed() + ", ";
        }
        if (out.endsWith(", "))
            out.chop(2);
        out += ']';
        // The loop's increment then steps past the closing bracket.
        at = close;
    }
    return out;
}

QJsonObject ControllerJson(const Setup &setup)
{
    const PullSettings &pull = setup.Planner.Pull;
    // Writes null when none; on reading, null leaves the planner's value.
    QJsonObject controller{
        {QStringLiteral("type"),
         setup.AutoProgressive ? AutoProgressiveName : NameOf(ControllerNames, pull.Controller)},
        {QStringLiteral("installed_gph"),
         pull.InstalledGph ? QJsonValue(NumberArray(*pull.InstalledGph)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("stage2_gph"), NumberArray(pull.Stage2Gph)},
    };
    for (const auto &[key, member] : FileSetPoints)
        controller.insert(QString::fromLatin1(key), pull.*member);
    return controller;
}

} // namespace

SetupRead ReadSetup(const QByteArray &bytes, const QString &fileName)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A parse failure is reported with its line and column; on any refusal Replaced is empty.
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt,
                QStringLiteral("%1, %2: not a set-up file: %3")
                    .arg(fileName, Place(bytes, error.offset), error.errorString()),
                {}};
    // A top-level list or bare value is refused.
    if (!document.isObject())
        return {std::nullopt, QStringLiteral("%1: not a set-up file: expected one JSON object").arg(fileName), {}};
    SetupRead read;
    try {
        // Replaced fills as the Sections read; a Refusal anywhere discards both the partial Setup
        // and the list.
        read.Value = ReadRoot(document.object(), read.Replaced);
    } catch (const Refusal &refusal) {
        return {std::nullopt, fileName + QStringLiteral(": ") + refusal.Message, {}};
    }
    return read;
}

QByteArray SetupJson(const Setup &setup)
{
    const PlannerSettings &planner = setup.Planner;
    // Starting from AsRead keeps root keys this version does not know; each known object below is
    // merged over the one read.
    QJsonObject root = setup.AsRead;
    root.insert(QStringLiteral("format"), FormatName);
    root.insert(QStringLiteral("version"), SetupVersion);
    root.insert(QStringLiteral("name"), setup.Name);
    root.insert(QStringLiteral("notes"), setup.Notes);
    root.insert(QStringLiteral("engine"), Merged(Child(root, QStringLiteral("engine")),
                                                 {{QStringLiteral("rpm"), setup.Engine.Rpm},
                                                  {QStringLiteral("boost_psi"), setup.Engine.BoostPsi},
                                                  {QStringLiteral("liters"), setup.Engine.Liters}}));
    QJsonArray nozzles;
    for (const NozzleSize &size : planner.Nozzles)
        nozzles.append(QJsonObject{{QStringLiteral("gph"), size.RatingGph}, {QStringLiteral("label"), size.Label}});
    root.insert(QStringLiteral("plan"), Merged(Child(root, QStringLiteral("plan")),
                                               {{QStringLiteral("pump_psi"), Optional(planner.PumpPsi)},
                                                {QStringLiteral("line_loss_psi"), planner.LineLossPsi},
                                                {QStringLiteral("afr"), planner.Afr},
                                                {QStringLiteral("tank_gallons"), Optional(planner.TankGallons)},
                                                {QStringLiteral("nozzles"), nozzles}}));
    root.insert(QStringLiteral("evaporation"),
                Merged(Child(root, QStringLiteral("evaporation")),
                       {{QStringLiteral("charge_c"), planner.ChargeInC},
                        {QStringLiteral("ambient_c"), planner.AmbientC},
                        {QStringLiteral("humidity_percent"), planner.HumidityPercent},
                        {QStringLiteral("methanol_percent"), planner.MethanolPercent}}));
    root.insert(QStringLiteral("display"),
                Merged(Child(root, QStringLiteral("display")),
                       {{QStringLiteral("flow"), NameOf(FlowNames, planner.Flow)},
                        {QStringLiteral("pressure"), NameOf(PressureNames, planner.Pressure)},
                        {QStringLiteral("temperature"), NameOf(TemperatureNames, planner.Temperature)},
                        {QStringLiteral("pull_plot"), planner.Pull.Against == PlotAxis::Time
                                                          ? QStringLiteral("time")
                                                          : QStringLiteral("rpm")}}));
    root.insert(QStringLiteral("controller"), Merged(Child(root, QStringLiteral("controller")), ControllerJson(setup)));
    root.insert(QStringLiteral("pull"), PullJson(setup.Pull, Child(root, QStringLiteral("pull"))));
    // With no before, one kept in AsRead is removed, so it is not written back.
    if (setup.Before)
        root.insert(QStringLiteral("before"), BeforeJson(*setup.Before, Child(root, QStringLiteral("before"))));
    else
        root.remove(QStringLiteral("before"));
    root.insert(QStringLiteral("checks"), Merged(Child(root, QStringLiteral("checks")),
                                                 {{QStringLiteral("plan"), setup.Checks.Plan},
                                                  {QStringLiteral("evaporation"), setup.Checks.Evaporation},
                                                  {QStringLiteral("pull"), setup.Checks.Pull}}));
    // The format and version come first, where a reader looks for them.
    root.remove(QStringLiteral("format"));
    root.remove(QStringLiteral("version"));
    QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // QJsonObject writes its keys in sorted order, so the two keys are inserted as text after the
    // first line, "{", indented four spaces as the output is. Other keys always follow, so the
    // trailing comma stays valid.
    json.insert(json.indexOf('\n') + 1, QStringLiteral("    \"format\": \"%1\",\n    \"version\": %2,\n")
                                            .arg(FormatName)
                                            .arg(SetupVersion)
                                            .toUtf8());
    // The number lists are folded last, once the text is complete.
    return OneLineNumberLists(json);
}

QByteArray SetupBeforeJson(const SetupBefore &before)
{
    // Compact and without merging: only the known keys are written.
    return QJsonDocument(BeforeJson(before, {})).toJson(QJsonDocument::Compact);
}

std::optional<SetupBefore> ReadSetupBefore(const QByteArray &json)
{
    // A parse failure, a non-object or a refusal gives none, with no message; the replaced list is
    // thrown away.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    QStringList replaced;
    try {
        // Paths start at "before", as they do inside a set-up.
        return ReadBefore(Section(document.object(), QStringLiteral("before"), replaced));
    } catch (const Refusal &) {
        return std::nullopt;
    }
}
