/*
 * Reads a pull log, binary or text, into a sink of RPM and boost rows, or into a result saying why
 * it cannot. ReadPullFile tells a TunerStudio binary log by its magic and replays any other stream
 * from its first byte as text. ReadTextLog then tries, in order, a layout marked in the first
 * lines, a plain rpm,boost header, an unmarked header, a log of one reading a line, and finally
 * plain rows. Each header path chooses the RPM and pressure columns before a row source is served
 * from the first data line, and ReadRows fills the summary from the chosen header. The overloads
 * without a sink gather every row through KeptRows.
 */
#include "pull_file.h"

#include "csv_cells.h"
#include "datalog_rows.h"
#include "line_error.h"
#include "line_reader.h"
#include "line_source.h"
#include "log_header.h"
#include "log_layouts.h"
#include "long_layout.h"
#include "mlg_log.h"
#include "plain_rows.h"
#include "replay_buffer.h"

#include <array>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace {

// The non-blank lines a layout's mark is looked for in.
constexpr std::size_t MarkSearchLines = 10;
// The data rows looked at to choose the columns.
constexpr std::size_t FirstRowsLooked = 100;
// Columns named in a message, the rest counted.
constexpr std::size_t ColumnsNamed = 8;

// Builds "name, line N: what", leaving the line out when it is 0. The columns and chosen names are
// attached only when the error offers a remedy the user can act on.
PullFileResult Failure(const std::string &name, const LineError &error, std::vector<std::string> columns = {},
                       const std::string &rpm = {}, const std::string &boost = {})
{
    PullFileResult result;
    result.Error = name;
    if (error.Line > 0)
        result.Error += ", line " + std::to_string(error.Line);
    result.Error += ": " + error.What;
    result.Fix = error.Remedy == LineError::Fix::Unit      ? PullFileResult::Remedy::NameUnit
                 : error.Remedy == LineError::Fix::Columns ? PullFileResult::Remedy::NameColumns
                                                           : PullFileResult::Remedy::None;
    if (result.Fix != PullFileResult::Remedy::None) {
        result.Columns = std::move(columns);
        result.RpmColumn = rpm;
        result.BoostColumn = boost;
    }
    return result;
}

PullFileResult Success(PullFile &&file)
{
    PullFileResult result;
    result.File = std::move(file);
    return result;
}

// "the columns found: "TIME", "engine/rpm" and 12 more"
std::string ColumnsFound(const std::vector<std::string> &columns)
{
    std::string text = "the columns found: ";
    std::size_t named = 0;
    for (const std::string &column : columns) {
        if (column.empty())
            continue;
        // Empty names are skipped. After eight are named the rest are counted, so twelve named
        // columns end with "and 4 more".
        if (named == ColumnsNamed) {
            text += " and " + std::to_string(columns.size() - named) + " more";
            return text;
        }
        text += (named > 0 ? ", \"" : "\"") + column + "\"";
        ++named;
    }
    return text;
}

// Why no header was found for the columns the options name.
LineError NoHeaderFor(const PullFileOptions &options, const NamedColumnsSeen &seen)
{
    const std::string within = " in the first " + std::to_string(HeaderSearchLines) + " non-blank lines";
    // A named RPM column that was not seen is reported first, then a named boost column, then the
    // general case.
    if (!options.RpmColumn.empty() && !seen.Rpm)
        return {0, "no RPM column \"" + options.RpmColumn + "\"" + within};
    if (!options.BoostColumn.empty() && !seen.Boost)
        return {0, "no boost column \"" + options.BoostColumn + "\"" + within};
    return {0, "no header with both an RPM and a pressure column" + within};
}

struct FoundHeader {
    LogHeader Header;
    std::size_t DataFrom = 0; // index of the first data line among the held ones
};

// The first of the lines held that is a header, with the lines below it it
// takes; none when no line is.
std::optional<FoundHeader> FindUnmarkedHeader(const LineSource &lines, const std::vector<std::size_t> &nonBlank,
                                              const PullFileOptions &options, NamedColumnsSeen &seen)
{
    const auto &held = lines.Held();
    for (std::size_t k = 0; k < nonBlank.size() && k < HeaderSearchLines; ++k) {
        const auto &line = held[nonBlank[k]];
        if (line.TooLong)
            continue;
        // Each of the first HeaderSearchLines non-blank lines is tried in turn. The non-blank
        // lines below it are offered to ReadHeaderLines, up to LinesBelowHeader and stopping at a
        // too-long one, and ReadHeaderLines tells how many of them it took.
        std::vector<std::string_view> below;
        std::vector<std::size_t> belowLines;
        for (std::size_t j = k + 1; j < nonBlank.size() && below.size() < LinesBelowHeader && !held[nonBlank[j]].TooLong;
             ++j) {
            below.push_back(held[nonBlank[j]].Text);
            belowLines.push_back(held[nonBlank[j]].Number);
        }
        FoundHeader found;
        std::size_t taken = 0;
        if (ReadHeaderLines(line.Text, line.Number, below, belowLines, options, seen, found.Header.Lines, taken)) {
            // The data starts on the held line after the header's last line: a header at held
            // index 2 taking one line, held at index 4, gives 5.
            found.DataFrom = (taken == 0 ? nonBlank[k] : nonBlank[k + taken]) + 1;
            return found;
        }
    }
    return std::nullopt;
}

// A line among the first that names columns, though not both an engine
// speed and a pressure: a log whose columns the user can name.
std::optional<std::size_t> LineWithColumns(const LineSource &lines, const std::vector<std::size_t> &nonBlank)
{
    for (std::size_t k = 0; k < nonBlank.size() && k < HeaderSearchLines; ++k) {
        const auto &line = lines.Held()[nonBlank[k]];
        if (!line.TooLong && CellsOf(line.Text, ChooseSeparator(line.Text), 3).size() >= 3
            && NamesSomeCandidate(line.Text))
            return nonBlank[k];
    }
    return std::nullopt;
}

// The columns chosen, or why none can be.
std::optional<LineError> ChooseColumnsOf(LogHeader &header, const std::vector<std::string_view> &firstRows,
                                         const PullFileOptions &options)
{
    auto error = ChooseColumns(header, firstRows, options);
    // The columns found are added to the reason and the columns remedy is set, so the user can
    // name them.
    if (error) {
        error->What += "; " + ColumnsFound(header.Columns);
        error->Remedy = LineError::Fix::Columns;
    }
    return error;
}

PullFileResult ReadRows(LogRowSource &rows, const LogHeader &header, const std::string &name,
                        const PullFileOptions &options, PullRowSink &sink)
{
    PullFile file;
    PullFileSummary &summary = file.Summary;
    summary.File = name;
    summary.Layout = header.Lines.Layout;
    summary.Separator = header.Lines.Separator;
    summary.Columns = header.Columns;
    // The header's column indexes become names for the summary, both the chosen columns and the
    // other candidates.
    summary.RpmColumn = header.Columns[header.Rpm];
    summary.BoostColumn = header.Columns[header.Pressure];
    for (const std::size_t column : header.OtherRpm)
        summary.RpmCandidates.push_back(header.Columns[column]);
    for (const std::size_t column : header.OtherPressure)
        summary.BoostCandidates.push_back(header.Columns[column]);
    if (auto error = ReadDatalogRows(rows, header, options, summary, sink))
        return Failure(name, *error, header.Columns, *summary.RpmColumn, *summary.BoostColumn);
    return Success(std::move(file));
}

PullFileResult ReadDatalog(LineSource &lines, FoundHeader &found, const std::string &name,
                           const PullFileOptions &options, PullRowSink &sink)
{
    LogHeader &header = found.Header;
    // Reads ahead until FirstRowsLooked lines are held past the header or the input ends. Blank
    // and too-long lines among them are not offered for choosing.
    while (lines.Held().size() < found.DataFrom + FirstRowsLooked && lines.ReadAhead()) {
    }
    std::vector<std::string_view> firstRows;
    for (std::size_t i = found.DataFrom; i < lines.Held().size(); ++i)
        if (!lines.Held()[i].TooLong && !IsBlankLine(lines.Held()[i].Text, header.Lines.Separator))
            firstRows.push_back(lines.Held()[i].Text);
    if (auto error = ChooseColumnsOf(header, firstRows, options))
        return Failure(name, *error, header.Columns);
    lines.ServeFrom(found.DataFrom);
    WideRows rows(lines, header);
    return ReadRows(rows, header, name, options, sink);
}

// A log of one reading a line whose header is the line held at index.
PullFileResult ReadLongLog(LineSource &lines, std::size_t index, const LongColumns &columns, const std::string &name,
                           const PullFileOptions &options, PullRowSink &sink)
{
    const std::size_t namesLine = lines.Held()[index].Number;
    LogHeader header;
    header.Lines = LongHeaderLines(lines, index + 1, columns, namesLine);
    // No names below the header means no readings, and the error points at the header's line.
    if (header.Lines.Names.empty())
        return Failure(name, {namesLine, "no readings below the header"});
    // No first rows are offered, so the readings' names alone choose the columns.
    if (auto error = ChooseColumnsOf(header, {}, options))
        return Failure(name, *error, header.Columns);
    lines.ServeFrom(index + 1);
    LongRows rows(lines, columns, header.Lines.Names[header.Rpm], header.Lines.Names[header.Pressure]);
    return ReadRows(rows, header, name, options, sink);
}

// The first of the lines held that heads a log of one reading a line.
std::optional<std::size_t> FindLongHeader(const LineSource &lines, const std::vector<std::size_t> &nonBlank,
                                          LongColumns &columns)
{
    for (std::size_t k = 0; k < nonBlank.size() && k < HeaderSearchLines; ++k) {
        const auto &line = lines.Held()[nonBlank[k]];
        if (line.TooLong)
            continue;
        if (const std::optional<LongColumns> found = LongLayoutOf(line.Text)) {
            columns = *found;
            return nonBlank[k];
        }
    }
    return std::nullopt;
}

// Every row handed on, held for the caller.
class KeptRows : public PullRowSink {
public:
    void Begin(bool timed) override { timed_ = timed; }
    void Take(const PullRow &row, double seconds, std::size_t line) override
    {
        file_.Rows.push_back(row);
        file_.Lines.push_back(line);
        // Times are kept only when the source announced itself timed in Begin; Rows and Lines stay
        // parallel.
        if (timed_)
            file_.TimesSeconds.push_back(seconds);
    }
    PullFile &File() { return file_; }

private:
    PullFile file_;
    bool timed_ = false;
};

// The file read with the rows kept; times only where the log has any.
PullFileResult Kept(PullFileResult read, KeptRows &kept)
{
    // A failed read is returned as it is, and any rows gathered are dropped.
    if (!read.File)
        return read;
    PullFile &file = kept.File();
    file.Summary = std::move(read.File->Summary);
    // Times are dropped when the summary says the log has none.
    if (!file.Summary.HasTime)
        file.TimesSeconds.clear();
    read.File = std::move(file);
    return read;
}

std::string NameOf(const std::filesystem::path &path)
{
    // The path as UTF-8 bytes, whatever the platform's native encoding.
    const std::u8string name = path.u8string();
    return {name.begin(), name.end()};
}

// A TunerStudio binary log, whose magic has been read.
PullFileResult ReadMlgLog(std::istream &input, const std::string &name, const PullFileOptions &options,
                          PullRowSink &sink)
{
    MlgRows rows(input);
    if (auto error = rows.Open())
        return Failure(name, *error);
    LogHeader header;
    header.Lines = rows.Lines();
    if (auto error = ChooseColumnsOf(header, rows.FirstRows(), options))
        return Failure(name, *error, header.Columns);
    // Use comes after the columns are chosen, because it reads the chosen RPM and pressure columns
    // to pick a Time field apart from them.
    rows.Use(header);
    // A stream error found while reading replaces even a successful result.
    PullFileResult read = ReadRows(rows, header, name, options, sink);
    // Its rows are blocks, not lines.
    if (const std::optional<std::size_t> block = rows.BrokeOffAt())
        return Failure(name, {0, "cannot be read from block " + std::to_string(*block) + " on"});
    return read;
}

PullFileResult ReadTextLog(std::istream &input, const std::string &name, const PullFileOptions &options,
                           PullRowSink &sink)
{
    LineReader reader(input);
    LineSource lines(reader);
    std::vector<std::size_t> nonBlank;
    std::string_view layout;
    // Reads ahead until HeaderSearchLines + 2 non-blank lines are held. It stops early once one of
    // the first MarkSearchLines non-blank lines marks a layout.
    while (nonBlank.size() < HeaderSearchLines + 2 && lines.ReadAhead()) {
        const auto &line = lines.Held().back();
        // Blank here means blank with a comma separator; a too-long line always counts as
        // non-blank.
        if (!line.TooLong && IsBlankLine(line.Text, ','))
            continue;
        nonBlank.push_back(lines.Held().size() - 1);
        if (nonBlank.size() <= MarkSearchLines && !line.TooLong)
            layout = LayoutMarkedBy(line.Text);
        if (!layout.empty())
            break;
    }
    // A read failure is reported at the line after the last one read, before any header is looked
    // for.
    if (reader.Failed())
        return Failure(name, {reader.LineNumber() + 1, "cannot be read from this line on"});

    if (!layout.empty()) {
        MarkedHeader marked;
        // A marked layout reads its own header and says where its data starts.
        if (auto error = ReadMarkedHeader(layout, lines, marked))
            return Failure(name, *error);
        FoundHeader found;
        found.Header.Lines = std::move(marked.Lines);
        found.DataFrom = marked.DataFrom;
        return ReadDatalog(lines, found, name, options, sink);
    }
    // Our own plain rows keep their meaning under a header line, unless the
    // user names columns to read.
    const bool plainHeader = nonBlank.size() >= 2 && !lines.Held()[nonBlank[0]].TooLong
        && !lines.Held()[nonBlank[1]].TooLong
        && IsPlainRowsHeader(lines.Held()[nonBlank[0]].Text, lines.Held()[nonBlank[1]].Text)
        && options.RpmColumn.empty() && options.BoostColumn.empty();
    // Filled by FindUnmarkedHeader with the named columns it saw, for NoHeaderFor's message.
    NamedColumnsSeen seen;
    if (!plainHeader) {
        if (std::optional<FoundHeader> found = FindUnmarkedHeader(lines, nonBlank, options, seen))
            return ReadDatalog(lines, *found, name, options, sink);
        LongColumns columns;
        if (const std::optional<std::size_t> header = FindLongHeader(lines, nonBlank, columns))
            return ReadLongLog(lines, *header, columns, name, options, sink);
    }
    // Columns the user named but no header found is an error, never plain rows.
    if (!options.RpmColumn.empty() || !options.BoostColumn.empty())
        return Failure(name, NoHeaderFor(options, seen));
    if (const std::optional<std::size_t> columns = LineWithColumns(lines, nonBlank)) {
        const auto &line = lines.Held()[*columns];
        // The line's cells become the columns offered for the user to name.
        std::vector<std::string> cells = CellsOf(line.Text, ChooseSeparator(line.Text));
        const LineError error{line.Number,
                              "no header names both an engine speed and a manifold pressure; " + ColumnsFound(cells),
                              LineError::Fix::Columns};
        return Failure(name, error, std::move(cells));
    }
    PullFile file;
    file.Summary.File = name;
    // Otherwise the lines are read as plain rows, from the first held line on.
    if (auto error = ReadPlainRows(lines, options, file.Summary, sink))
        return Failure(name, *error);
    return Success(std::move(file));
}

} // namespace

PullFileResult ReadPullFile(std::istream &input, const std::string &name, const PullFileOptions &options,
                            PullRowSink &sink)
{
    // A binary log is told by its first bytes, never by the file's name; any
    // other stream is text, read from its first byte.
    std::array<char, MlgMagic.size()> start{};
    input.read(start.data(), start.size());
    // A stream shorter than the magic yields fewer bytes, and gcount bounds the view so only what
    // was read is compared and replayed.
    const std::string_view begun(start.data(), static_cast<std::size_t>(input.gcount()));
    // On a match the stream is left just after the magic, where MlgRows expects to begin.
    if (begun == MlgMagic)
        return ReadMlgLog(input, name, options, sink);
    // The bytes already taken are served again before the rest of the stream, so the text reader
    // sees the file from its first byte.
    ReplayBuffer replayed(begun, input);
    std::istream text(&replayed);
    return ReadTextLog(text, name, options, sink);
}

PullFileResult ReadPullFile(const std::filesystem::path &path, const PullFileOptions &options, PullRowSink &sink)
{
    const std::string name = NameOf(path);
    std::error_code status;
    // A directory is refused before any attempt to open it.
    if (std::filesystem::is_directory(path, status))
        return Failure(name, {0, "cannot be read (" + std::make_error_code(std::errc::is_a_directory).message() + ")"});
    // errno is cleared so that a reason left over from earlier is not reported; where opening sets
    // none, the message gives no reason.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        const int reason = errno;
        return Failure(name, {0, reason != 0 ? "cannot be read (" + std::generic_category().message(reason) + ")"
                                             : std::string("cannot be read")});
    }
    return ReadPullFile(file, name, options, sink);
}

PullFileResult ReadPullFile(std::istream &input, const std::string &name, const PullFileOptions &options)
{
    KeptRows kept;
    // Gathers every row in KeptRows and moves them into the result's file.
    return Kept(ReadPullFile(input, name, options, kept), kept);
}

PullFileResult ReadPullFile(const std::filesystem::path &path, const PullFileOptions &options)
{
    KeptRows kept;
    return Kept(ReadPullFile(path, options, kept), kept);
}
