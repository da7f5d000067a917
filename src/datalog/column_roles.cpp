/*
 * Decides which log columns hold engine speed, pressure or time, and what a pressure column means.
 * Names and aliases are split into lower-case words by WordsOf and queried through Words. RpmScore
 * and PressureScore take the better of the name's score and the alias's score, then add points for
 * a matching unit or an absolute reading; percent or volt units score zero. LabelOf splits a
 * header cell into name, unit and absolute qualifier, using trailing brackets or a trailing unit
 * word. PressureMeaningOf settles whether a pressure is absolute and which unit it is read in when
 * the log gives none.
 */
#include "column_roles.h"

#include "ascii_case.h"
#include "csv_cells.h"
#include "log_units.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// Bracketed words that are no unit: the standard a channel follows, how it
// was averaged or computed.
constexpr std::array<std::string_view, 20> NonUnits = {
    "SAE",   "Avg",      "Average", "Raw",   "Calc",  "Calculated", "Custom",   "OBD", "OBD2", "OBDII",
    "Filtered", "Smoothed", "Actual", "Measured", "ECU", "PID",     "Mean",     "Std", "Sensor", "Ist"};

std::optional<bool> QualifierOf(std::string_view word)
{
    // The single letters "a" and "g" count too, so "(a)" reads as absolute and "(g)" as gauge.
    for (const std::string_view absolute : {"abs", "absolute", "a"})
        if (EqualsIgnoringCase(word, absolute))
            return true;
    for (const std::string_view gauge : {"rel", "relative", "gauge", "g"})
        if (EqualsIgnoringCase(word, gauge))
            return false;
    return std::nullopt;
}

bool IsNonUnit(std::string_view word)
{
    // Empty brackets, or brackets holding only digits and blanks such as "(1)", are not units.
    if (word.empty() || word.find_first_not_of("0123456789 ") == std::string_view::npos)
        return true;
    return std::any_of(NonUnits.begin(), NonUnits.end(),
                       [word](std::string_view known) { return EqualsIgnoringCase(word, known); });
}

// The text inside a pair of brackets that ends the text, and what stands
// before it; false when it does not end so.
bool SplitTrailingBracket(std::string_view text, std::string_view &before, std::string_view &inside)
{
    if (text.empty())
        return false;
    const char close = text.back();
    // Only a trailing ')' or ']' starts a split, and the last opening bracket of the same kind is
    // taken, so "MAP (abs) (kPa)" splits off "kPa" first.
    const char open = close == ')' ? '(' : close == ']' ? '[' : '\0';
    if (open == '\0')
        return false;
    const std::size_t start = text.rfind(open);
    if (start == std::string_view::npos)
        return false;
    before = TrimBlanks(text.substr(0, start));
    // The inner text runs from just past the opener to just before the closer: "MAP (kPa)" gives
    // before "MAP" and inside "kPa".
    inside = TrimBlanks(text.substr(start + 1, text.size() - start - 2));
    return true;
}

// Cyrillic capitals in UTF-8 made small, in place: А-П (D0 90-9F) to а-п
// (D0 B0-BF), Р-Я (D0 A0-AF) to р-я (D1 80-8F), Ё (D0 81) to ё (D1 91).
void LowerCyrillic(std::string &word)
{
    for (std::size_t i = 0; i + 1 < word.size(); ++i) {
        auto &lead = reinterpret_cast<unsigned char &>(word[i]);
        auto &next = reinterpret_cast<unsigned char &>(word[i + 1]);
        if (lead != 0xD0)
            continue;
        if (next >= 0x90 && next <= 0x9F) {
            next = static_cast<unsigned char>(next + 0x20);
        } else if (next >= 0xA0 && next <= 0xAF) {
            lead = 0xD1;
            next = static_cast<unsigned char>(next - 0x20);
        } else if (next == 0x81) {
            lead = 0xD1;
            next = 0x91;
        }
        // Both bytes of a pair that starts with the lead are stepped over, so a changed second
        // byte is not read again as a lead.
        ++i;
    }
}

// A name's words, lower case: split at anything but letters and digits, at
// a change from lower to upper case ("EngineSpeed") and between letters and
// digits ("boost2"). Bytes beyond ASCII count as letters, so that
// "Régime" stays one word; Cyrillic is made lower case too.
std::vector<std::string> WordsOf(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    const auto isLetter = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80; };
    const auto isDigit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    const auto flush = [&] {
        if (!word.empty()) {
            LowerCyrillic(word);
            words.push_back(std::move(word));
        }
        word.clear();
    };
    unsigned char previous = 0;
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (!isLetter(c) && !isDigit(c)) {
            flush();
            previous = 0;
            continue;
        }
        // "EngineSpeed" splits before "S"; "RPM" stays one word, since a capital after a capital
        // does not split; "boost2" splits at the digit.
        const bool upperAfterLower = c >= 'A' && c <= 'Z' && previous >= 'a' && previous <= 'z';
        // previous is 0 at the start and after a separator, so the first character of a word never
        // splits it.
        const bool kindChanges = previous != 0 && isDigit(c) != isDigit(previous);
        if (upperAfterLower || kindChanges)
            flush();
        // Only ASCII capitals are lowered here; Cyrillic is lowered when the word is flushed.
        word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : byte;
        previous = c;
    }
    flush();
    return words;
}

class Words {
public:
    explicit Words(std::string_view text) : words_(WordsOf(text)) {}

    bool Empty() const { return words_.empty(); }
    bool Has(std::string_view word) const { return std::find(words_.begin(), words_.end(), word) != words_.end(); }
    bool HasAny(std::initializer_list<std::string_view> words) const
    {
        return std::any_of(words.begin(), words.end(), [this](std::string_view word) { return Has(word); });
    }
    // A word containing the stem: German runs its words together.
    bool HasStem(std::string_view stem) const
    {
        return std::any_of(words_.begin(), words_.end(),
                           [stem](const std::string &word) { return word.find(stem) != std::string::npos; });
    }
    // Phrases are written in lower case, their words parted by one blank.
    bool HasPhrase(std::string_view phrase) const
    {
        for (std::size_t i = 0; i < words_.size(); ++i)
            if (PhraseAt(phrase, i) != 0)
                return true;
        return false;
    }
    // The phrase must cover every word from the first: "engine speed" matches "Engine_Speed" but
    // not "Engine Speed Target". An empty name never matches.
    bool Is(std::string_view phrase) const { return PhraseAt(phrase, 0) == words_.size() && !words_.empty(); }
    bool IsAny(std::initializer_list<std::string_view> phrases) const
    {
        return std::any_of(phrases.begin(), phrases.end(), [this](std::string_view phrase) { return Is(phrase); });
    }

private:
    // How many words the phrase matches from word `at` on; 0 when it does
    // not match there.
    std::size_t PhraseAt(std::string_view phrase, std::size_t at) const
    {
        std::size_t count = 0;
        while (!phrase.empty()) {
            const std::size_t blank = phrase.find(' ');
            const std::string_view part = phrase.substr(0, blank);
            // A phrase that runs past the last word, or a part that differs from the word, ends
            // the match with 0.
            if (at + count >= words_.size() || words_[at + count] != part)
                return 0;
            ++count;
            if (blank == std::string_view::npos)
                break;
            phrase.remove_prefix(blank + 1);
        }
        return count;
    }

    std::vector<std::string> words_;
};

// Words that make a channel something other than the measured value: what
// is wanted of it, how it is controlled or limited, in the languages our
// users log in.
bool NeverMeasured(const Words &words)
{
    // Short words such as "sp", "dc" and "req" match whole words only, never part of a longer
    // word.
    return words.HasAny({"target", "trgt", "desired", "requested", "request", "req", "setpoint", "sp",
                         "specified", "table", "duty", "dc", "output", "limit", "limiter", "error", "control",
                         "derivative", "predicted", "max", "cut", "cmd", "command", "aim", "correction",
                         "trim", "offset", "soll", "sollwert", "ziel", "vorgabe", "grenze", "consigne",
                         "cible", "objetivo", "obiettivo", "alvo", "matching"})
        || words.HasPhrase("set point") || words.HasPhrase("open loop") || words.HasPhrase("closed loop");
}

bool IsPercentOrVolts(std::string_view unit)
{
    // The unit is trimmed of blanks before it is compared.
    for (const std::string_view other : {"%", "V", "mV", "volt", "volts"})
        if (EqualsIgnoringCase(TrimBlanks(unit), other))
            return true;
    return false;
}

int RpmScoreOfName(const Words &name)
{
    // A ruled-out name scores 0 before any speed word is looked at.
    if (name.Empty() || NeverMeasured(name))
        return 0;
    // A name that is nothing but one of these phrases scores 100.
    if (name.IsAny({"rpm", "engine speed", "engine rpm", "rpm engine", "motor speed", "motor rpm", "nmot",
                    "nmot w", "drehzahl", "motordrehzahl", "motor drehzahl", "régime", "regime", "régime moteur",
                    "regime moteur", "vitesse moteur", "régimen", "regimen", "régimen motor", "regimen motor",
                    "revoluciones", "rpm motor", "giri", "giri motore", "regime motore", "rotação", "rotacao",
                    "rotação do motor", "rotacao do motor", "rpm do motor", "tach", "engine rev", "revs", "обороты",
                    "обороты двигателя", "частота вращения двигателя"}))
        return 100;
    // Otherwise the name must at least contain an RPM word or phrase, or the "drehzahl" stem, or
    // it scores 0.
    if (!name.Has("rpm") && !name.HasPhrase("engine speed") && !name.HasStem("drehzahl")
        && !name.HasPhrase("régime moteur") && !name.HasPhrase("regime moteur") && !name.HasPhrase("giri motore"))
        return 0;
    // Another shaft's speed, or the speed a controller works with.
    if (name.HasAny({"shaft", "driveshaft", "wheel", "turbo", "fan", "pump", "vehicle", "idle", "cam", "gp",
                     "input", "gearbox", "transmission", "trans"}))
        return 20;
    return 60;
}

enum class PressureName { None, Manifold, Boost, ManifoldGauge, Intake, AbsoluteAlone, Plain };

PressureName PressureNameOf(const Words &name)
{
    if (name.Empty() || NeverMeasured(name))
        return PressureName::None;
    // These words rule a column out before any pressure word counts, e.g. "Fuel Pressure" or
    // "Boost Solenoid".
    if (name.HasAny({"baro", "barometric", "atmospheric", "atmosphere", "ambient", "amb", "fuel", "oil", "exhaust",
                     "coolant", "water", "brake", "tyre", "tire", "wastegate", "wg", "rail", "line", "nozzle",
                     "meth", "crankcase", "delta", "diff", "differential", "ratio", "solenoid", "wgdc", "volt",
                     "voltage", "v", "raw", "adc", "counts", "load", "switch", "number", "select", "selected", "slot",
                     "mode", "pu", "kraftstoff", "öl", "umgebung", "carburant", "combustible", "aceite", "huile"}))
        return PressureName::None;
    const bool pressure = name.HasAny({"pressure", "press", "pres", "druck", "pression", "presión", "presion",
                                       "pressione", "pressão", "pressao"})
        || name.HasStem("druck") || name.HasStem("давлени");
    // The tests run in order, and the first match decides: "Manifold Pressure Relative" is a gauge
    // manifold name, and "Boost MAP" is a manifold name, not a boost one.
    if (name.Has("mgp") || (name.Has("manifold") && pressure && name.HasAny({"relative", "gauge", "rel"})))
        return PressureName::ManifoldGauge;
    if (name.HasAny({"map", "iap"}) || (name.Has("manifold") && pressure) || name.HasStem("saugrohrdruck")
        || name.HasAny({"collecteur", "colector", "collettore", "coletor"}) || (name.HasStem("коллектор") && pressure))
        return PressureName::Manifold;
    if (name.Has("boost") || name.HasStem("ladedruck") || name.HasAny({"pvdkds", "pvdks"})
        || name.HasAny({"suralimentation", "sobrealimentación", "sobrealimentacion", "sovralimentazione"})
        || name.HasStem("наддув")
        || (pressure && name.Has("turbo")) || (pressure && name.Has("charge")))
        return PressureName::Boost;
    // ME7's manifold pressure, behind the throttle: after its pressure
    // ahead of it, the boost the spray meets.
    if (name.Is("ps w"))
        return PressureName::Intake;
    if (pressure
        && name.HasAny({"intake", "inlet", "admission", "admisión", "admision", "aspirazione", "admissão", "admissao",
                        "ansaug"}))
        return PressureName::Intake;
    if (pressure && (name.HasAny({"absolute", "abs"}) || name.HasStem("абсолютн")))
        return PressureName::AbsoluteAlone;
    // Only a name that is a pressure word and nothing else reaches Plain.
    if (pressure && name.IsAny({"pressure", "press", "druck", "pression", "presión", "pressione", "pressão"}))
        return PressureName::Plain;
    return PressureName::None;
}

int PressureNameScore(PressureName kind)
{
    // The scores rank the kinds from manifold names at 90 down to a bare "pressure" at 40.
    switch (kind) {
    case PressureName::None:
        return 0;
    case PressureName::Manifold:
        return 90;
    case PressureName::Boost:
        return 85;
    case PressureName::ManifoldGauge:
    case PressureName::Intake:
        return 80;
    case PressureName::AbsoluteAlone:
        return 70;
    case PressureName::Plain:
        return 40;
    }
    return 0;
}

bool IsExactPressureName(const Words &name)
{
    return name.IsAny({"map", "boost", "mgp", "manifold absolute pressure", "manifold pressure", "boost pressure",
                       "ladedruck", "saugrohrdruck", "intake manifold pressure", "intake manifold absolute pressure"});
}

// The better of the name's and the alias's.
template <typename Score>
int BestOf(const ColumnTexts &column, Score score)
{
    // An empty alias scores 0 rather than being split into words.
    return std::max(score(Words(column.Name)), column.Alias.empty() ? 0 : score(Words(column.Alias)));
}

} // namespace

ColumnLabel LabelOf(std::string_view cell)
{
    // Starts from the trimmed cell with no unit and no qualifier.
    ColumnLabel label{TrimBlanks(cell), {}, std::nullopt};
    std::string_view before;
    std::string_view inside;
    // Brackets are peeled from the end. For "MAP (abs) (kPa)", "kPa" becomes the unit, then "abs"
    // sets absolute, leaving the name "MAP".
    while (SplitTrailingBracket(label.Name, before, inside)) {
        if (const std::optional<bool> absolute = QualifierOf(inside)) {
            // The qualifier nearest the end of the cell is kept; any found further left are
            // ignored.
            label.Absolute = label.Absolute ? label.Absolute : absolute;
        } else if (IsNonUnit(inside)) {
            // dropped
        } else if (label.Unit.empty()) {
            label.Unit = inside;
        } else {
            // "X (psi) (kPa)" keeps "kPa" as the unit and leaves the name "X (psi)".
            break; // a second unit: the rest is the name's own
        }
        label.Name = before;
        // A cell made of brackets alone ends with an empty name.
        if (before.empty())
            break;
    }
    // Some loggers write a pressure's unit as the name's last word, without
    // brackets: "Boost pressure bar", "map_kpa". "RPM" ends names of speeds
    // ("Idle Speed RPM") and says no more than they do.
    const std::size_t last = label.Name.find_last_of(" _");
    // Only when no bracketed unit was found: a last word after a blank or underscore that
    // PressureUnitNamed recognises becomes the unit. RPM words are never moved, since only
    // pressure units are tested.
    if (label.Unit.empty() && last != std::string_view::npos && last > 0) {
        const std::string_view word = label.Name.substr(last + 1);
        if (PressureUnitNamed(word)) {
            label.Unit = word;
            label.Name = TrimBlanks(label.Name.substr(0, last));
        }
    }
    return label;
}

std::string_view UnitOf(std::string_view unitsRowCell)
{
    std::string_view before;
    std::string_view unit;
    // A units-row cell wholly in brackets, such as "(kPa)", yields what is inside; any other cell
    // is taken as it stands, trimmed.
    if (SplitTrailingBracket(TrimBlanks(unitsRowCell), before, unit) && before.empty())
        return unit;
    return TrimBlanks(unitsRowCell);
}

bool IsRpmUnit(std::string_view unit)
{
    unit = TrimBlanks(unit);
    for (const std::string_view rpm : {"rpm", "1/min", "/min", "U/min", "min-1", "min^-1", "tr/min", "r/min", "rev/min"})
        if (EqualsIgnoringCase(unit, rpm))
            return true;
    return false;
}

int RpmScore(const ColumnTexts &column)
{
    // A percent or volt unit gives 0 whatever the name says.
    if (IsPercentOrVolts(column.Unit))
        return 0;
    const int byName = BestOf(column, RpmScoreOfName);
    const bool excluded = NeverMeasured(Words(column.Name)) || (!column.Alias.empty() && NeverMeasured(Words(column.Alias)));
    // An RPM unit adds 10 on a floor of 20, unless the name or alias is ruled out: "Fan Speed" in
    // rpm scores 0 by name and 30 in all, while "Engine Speed" in 1/min scores 110.
    if (IsRpmUnit(column.Unit) && !excluded)
        return std::max(byName, 20) + 10;
    return byName;
}

int PressureScore(const ColumnTexts &column)
{
    if (IsPercentOrVolts(column.Unit))
        return 0;
    int best = 0;
    // Name and alias are scored on their own and the better is kept; an exact name adds 5, so
    // "MAP" scores 95 by name.
    for (const std::string_view text : {column.Name, column.Alias}) {
        if (text.empty())
            continue;
        const Words words(text);
        const int byName = PressureNameScore(PressureNameOf(words));
        if (byName == 0)
            continue;
        int score = byName;
        if (IsExactPressureName(words))
            score += 5;
        best = std::max(best, score);
    }
    // Without a pressure name the column scores 0, even with a pressure unit.
    if (best == 0)
        return 0;
    const std::optional<PressureReading> unit = PressureUnitNamed(column.Unit);
    if (unit)
        best += 10;
    // A unit that says absolute or gauge decides; otherwise the column's meaning does. A bare
    // "MAP" reads absolute, so it scores 95 + 10 = 105.
    const std::optional<bool> absolute = unit && unit->Absolute ? unit->Absolute : PressureMeaningOf(column).Absolute;
    if (absolute.value_or(false))
        best += 10;
    return best;
}

namespace {

std::optional<bool> QualifierIn(const Words &words)
{
    // Absolute words are tested first, so a name with both kinds of words reads as absolute.
    if (words.HasAny({"absolute", "abs"}) || words.HasStem("абсолютн"))
        return true;
    if (words.HasAny({"relative", "relativ", "gauge", "rel", "mgp"}) || words.HasStem("относительн"))
        return false;
    return std::nullopt;
}

// German ECUs and ME7 log their pressures in mbar, absolute.
bool MbarAbsoluteName(const Words &words)
{
    return words.HasStem("ladedruck") || words.HasStem("saugrohrdruck") || words.HasAny({"pvdkds", "pvdks"})
        || words.Is("ps w") || words.HasPhrase("boost pressure actual");
}

bool AbsoluteName(const Words &words)
{
    if (MbarAbsoluteName(words))
        return true;
    // Manifold, intake, bare-absolute and plain pressure names read as absolute; boost and gauge
    // manifold names do not.
    switch (PressureNameOf(words)) {
    case PressureName::Manifold:
    case PressureName::Intake:
    case PressureName::AbsoluteAlone:
    case PressureName::Plain:
        return true;
    case PressureName::None:
    case PressureName::Boost:
    case PressureName::ManifoldGauge:
        break;
    }
    return false;
}

} // namespace

PressureMeaning PressureMeaningOf(const ColumnTexts &column)
{
    PressureMeaning meaning;
    const Words name(column.Name);
    const Words alias(column.Alias);
    const bool mbar = MbarAbsoluteName(name) || MbarAbsoluteName(alias);
    const bool manifold = AbsoluteName(name) || AbsoluteName(alias) || PressureNameOf(name) == PressureName::ManifoldGauge
        || PressureNameOf(alias) == PressureName::ManifoldGauge;
    // Precedence: a bracketed qualifier, then a qualifier word in the name, then one in the alias.
    // Qualified records whether one of these settled the question.
    meaning.Absolute = column.Absolute;
    if (!meaning.Absolute)
        meaning.Absolute = QualifierIn(name);
    if (!meaning.Absolute)
        meaning.Absolute = QualifierIn(alias);
    meaning.Qualified = meaning.Absolute.has_value();
    // Otherwise the kind of name decides: absolute names read absolute, boost names read gauge,
    // and any other name stays unknown.
    if (!meaning.Absolute) {
        if (AbsoluteName(name) || AbsoluteName(alias))
            meaning.Absolute = true;
        else if (PressureNameOf(name) == PressureName::Boost || PressureNameOf(alias) == PressureName::Boost)
            meaning.Absolute = false;
    }
    // The unit when the log gives none: mbar for the German and ME7 names, kPa for manifold, gauge
    // manifold or absolute ones, psi otherwise. "Boost" reads gauge, so it is in psi; "Ladedruck"
    // is in mbar.
    meaning.OwnUnit = mbar                                       ? LogPressureUnit::Mbar
                      : manifold || meaning.Absolute.value_or(false) ? LogPressureUnit::Kpa
                                                                 : LogPressureUnit::Psi;
    return meaning;
}

bool IsTimeColumn(const ColumnTexts &column)
{
    const std::vector<std::string> words = WordsOf(column.Name);
    // A name with no words is a time column only when its unit is a non-blank time unit.
    if (words.empty())
        return SecondsPerTimeUnit(column.Unit) && !TrimBlanks(column.Unit).empty();
    // "Time", "TimeStamp", "Time, elapsed", "Zeit": a time word first and
    // no number after it ("Timer 1" counts something else).
    static constexpr std::array<std::string_view, 11> TimeWords = {
        "time", "zeit", "temps", "tiempo", "tempo", "timestamp", "offset", "seconds", "sec", "elapsed", "runtime"};
    // The first word must be a time word, so "Timer 1" fails here, since "timer" is not in the
    // list.
    if (std::find(TimeWords.begin(), TimeWords.end(), words.front()) == TimeWords.end())
        return false;
    // Any word made only of digits rules the column out, so "Time 2" is not a time column.
    return std::none_of(words.begin(), words.end(),
                        [](const std::string &word) { return word.find_first_not_of("0123456789") == std::string::npos; });
}

bool LooksLikeUnit(std::string_view cell)
{
    const std::string_view unit = UnitOf(cell);
    if (unit.empty())
        return false;
    // The empty check guards the time unit test, so a unit that is empty after UnitOf never
    // counts.
    if (PressureUnitNamed(unit) || IsRpmUnit(unit) || (SecondsPerTimeUnit(unit) && !unit.empty()))
        return true;
    // Otherwise a fixed list of common units is checked with case ignored; "-" counts as a unit
    // here.
    for (const std::string_view other : {"%", "V", "mV", "°C", "°F", "C", "F", "degC", "degF", "deg", "°", "K",
                                         "AFR", "lambda", "g/s", "lb/min", "kg/h", "mg/stroke", "mg/hub", "km/h",
                                         "mph", "ms", "Hz", "A", "STAMP", "PED", "-"})
        if (EqualsIgnoringCase(unit, other))
            return true;
    return false;
}
