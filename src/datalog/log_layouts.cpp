#include "log_layouts.h"

#include "ascii_case.h"
#include "csv_cells.h"

#include <array>
#include <string>

namespace {

// A marked preamble longer than this is no preamble.
constexpr std::size_t MarkedPreambleLines = 100000;

// False when the stream ends first or index reaches MarkedPreambleLines, which bounds the lines
// held before the data.
bool Held(LineSource &lines, std::size_t index)
{
    while (index >= lines.Held().size())
        if (index >= MarkedPreambleLines || !lines.ReadAhead())
            return false;
    return true;
}

std::string_view TextAt(const LineSource &lines, std::size_t index)
{
    return TrimBlanks(lines.Held()[index].Text);
}

std::optional<LineError> ReadHpTuners(LineSource &lines, MarkedHeader &header)
{
    // Searched from the first held line, case aside.
    std::size_t i = 0;
    for (; Held(lines, i); ++i)
        if (EqualsIgnoringCase(TextAt(lines, i), "[Channel Information]"))
            break;
    if (i >= lines.Held().size())
        return LineError{0, "no [Channel Information] section in this HP Tuners log"};
    std::vector<std::size_t> rows;
    // Non-blank lines up to the next one starting "[" are the channel rows; that line must be
    // [Channel Data].
    for (++i; Held(lines, i) && TextAt(lines, i).substr(0, 1) != "["; ++i)
        if (!TextAt(lines, i).empty())
            rows.push_back(i);
    if (i >= lines.Held().size() || !EqualsIgnoringCase(TextAt(lines, i), "[Channel Data]"))
        return LineError{0, "no [Channel Data] section in this HP Tuners log"};
    // Channel ids first where there are any, then the names and the units.
    std::size_t first = 0;
    // Three rows or more start with ids; two do only where the first is mostly numbers: "101,102"
    // over "RPM,MAP" gives names without units, "RPM,MAP" over "rpm,kPa" gives names and units.
    if (rows.size() >= 3 || (rows.size() == 2 && !IsHeaderLikeLine(TextAt(lines, rows[0]), ',')))
        first = 1;
    if (rows.size() <= first)
        return LineError{lines.Held()[i].Number, "no channel names in this HP Tuners log"};
    header.Lines.Layout = "hptuners";
    header.Lines.NamesLine = lines.Held()[rows[first]].Number;
    header.Lines.Separator = ChooseSeparator(TextAt(lines, rows[first]));
    header.Lines.Names = CellsOf(TextAt(lines, rows[first]), header.Lines.Separator);
    if (rows.size() > first + 1) {
        header.Lines.Units = CellsOf(TextAt(lines, rows[first + 1]), header.Lines.Separator);
        header.Lines.UnitsLine = lines.Held()[rows[first + 1]].Number;
    }
    // An index into the held lines, not a line number.
    header.DataFrom = i + 1;
    return std::nullopt;
}

std::optional<LineError> ReadMe7Logger(LineSource &lines, MarkedHeader &header)
{
    std::size_t i = 0;
    for (; Held(lines, i); ++i) {
        const std::string_view text = TextAt(lines, i);
        if (!text.empty() && text.front() != '#' && IsHeaderLikeLine(text, ',')
            && EqualsIgnoringCase(TrimBlanks(text.substr(0, text.find(','))), "TimeStamp"))
            break;
    }
    if (i >= lines.Held().size())
        return LineError{0, "no \"TimeStamp\" header line in this ME7Logger log"};
    std::vector<std::string_view> below;
    std::vector<std::size_t> belowLines;
    for (std::size_t k = i + 1; below.size() < LinesBelowHeader && Held(lines, k); ++k) {
        below.push_back(lines.Held()[k].Text);
        belowLines.push_back(lines.Held()[k].Number);
    }
    header.Lines.Layout = "me7logger";
    NamedColumnsSeen seen;
    std::size_t taken = 0;
    // Used for its splitting and its units and alias rows; its verdict is not used, so this line
    // is the header whatever its columns. Layout is set before, as the call leaves it alone.
    ReadHeaderLines(lines.Held()[i].Text, lines.Held()[i].Number, below, belowLines, {}, seen, header.Lines, taken);
    header.DataFrom = i + 1 + taken;
    return std::nullopt;
}

// "Key : value", blanks around either.
bool KeyValue(std::string_view text, std::string_view &key, std::string_view &value)
{
    // Splits at the first colon: "Channel : Boost" gives "Channel" and "Boost"; later colons stay
    // in the value.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    key = TrimBlanks(text.substr(0, colon));
    value = TrimBlanks(text.substr(colon + 1));
    return true;
}

std::string HaltechUnit(std::string_view type)
{
    if (EqualsIgnoringCase(type, "EngineSpeed"))
        return "rpm";
    if (ContainsIgnoringCase(type, "Pressure"))
        return "hPa";
    return {};
}

std::optional<LineError> ReadHaltech(LineSource &lines, MarkedHeader &header)
{
    header.Lines.Layout = "haltech-nsp";
    // Column 0 is the time, which no Channel declares; each Channel adds a name with a blank unit
    // for its Type to fill.
    header.Lines.Names = {"Time"};
    header.Lines.Units = {""};
    std::size_t i = 0;
    for (; Held(lines, i); ++i) {
        std::string_view key;
        std::string_view value;
        if (!KeyValue(TextAt(lines, i), key, value))
            continue;
        if (EqualsIgnoringCase(key, "Channel")) {
            header.Lines.Names.emplace_back(value);
            header.Lines.Units.emplace_back();
        } else if (EqualsIgnoringCase(key, "Type") && header.Lines.Names.size() > 1) {
            header.Lines.Units.back() = HaltechUnit(value);
        } else if (EqualsIgnoringCase(key, "Log")) {
            break;
        }
    }
    if (i >= lines.Held().size())
        return LineError{0, "no \"Log :\" line before the rows of this Haltech log"};
    if (header.Lines.Names.size() < 2)
        return LineError{lines.Held()[i].Number, "no channels declared in this Haltech log"};
    // The names come from many lines, so the Log line stands as the names line.
    header.Lines.NamesLine = lines.Held()[i].Number;
    header.DataFrom = i + 1;
    return std::nullopt;
}

} // namespace

std::string_view LayoutMarkedBy(std::string_view line)
{
    // The HP Tuners and Haltech marks must be the whole trimmed line; the ME7Logger one may be
    // part of it.
    line = TrimBlanks(line);
    if (EqualsIgnoringCase(line, "HP Tuners CSV Log File"))
        return "hptuners";
    if (EqualsIgnoringCase(line, "%DataLog%"))
        return "haltech-nsp";
    if (ContainsIgnoringCase(line, "ME7-Logger") || ContainsIgnoringCase(line, "ME7Logger"))
        return "me7logger";
    return {};
}

std::optional<LineError> ReadMarkedHeader(std::string_view layout, LineSource &lines, MarkedHeader &header)
{
    // Any other layout, empty included, is read as ME7Logger.
    if (layout == "hptuners")
        return ReadHpTuners(lines, header);
    if (layout == "haltech-nsp")
        return ReadHaltech(lines, header);
    return ReadMe7Logger(lines, header);
}

std::string_view LayoutTitle(std::string_view layout)
{
    // An unknown layout, csv included, gives an empty title.
    if (layout == "hptuners")
        return "HP Tuners";
    if (layout == "me7logger")
        return "ME7Logger";
    if (layout == "haltech-nsp")
        return "Haltech NSP";
    if (layout == "long")
        return "one reading a line";
    if (layout == "mlg")
        return "TunerStudio binary";
    return {};
}
