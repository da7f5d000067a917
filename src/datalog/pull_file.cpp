#include "pull_file.h"

#include "csv_cells.h"
#include "datalog_rows.h"
#include "line_error.h"
#include "line_reader.h"
#include "log_header.h"
#include "plain_rows.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace {

PullFileResult Failure(const std::string &name, const LineError &error)
{
    PullFileResult result;
    result.Error = name;
    if (error.Line > 0)
        result.Error += ", line " + std::to_string(error.Line);
    result.Error += ": " + error.What;
    return result;
}

PullFileResult Success(PullFile &&file)
{
    PullFileResult result;
    result.File = std::move(file);
    return result;
}

// Why no header was found for the columns the options name.
LineError NoHeaderFor(const PullFileOptions &options, const NamedColumnsSeen &seen)
{
    const std::string within = " in the first " + std::to_string(HeaderSearchLines) + " non-blank lines";
    if (!options.RpmColumn.empty() && !seen.Rpm)
        return {0, "no RPM column \"" + options.RpmColumn + "\"" + within};
    if (!options.BoostColumn.empty() && !seen.Boost)
        return {0, "no boost column \"" + options.BoostColumn + "\"" + within};
    return {0, "no header with both an RPM and a pressure column" + within};
}

std::optional<LineError> MissingNamedColumn(const LogHeader &header, const PullFileOptions &options)
{
    if (header.Rpm == NoColumn)
        return LineError{header.Line, "the header has no RPM column \"" + options.RpmColumn + "\""};
    if (header.Pressure == NoColumn)
        return LineError{header.Line, "the header has no boost column \"" + options.BoostColumn + "\""};
    return std::nullopt;
}

PullFileResult ReadDatalog(LineReader &lines, const LogHeader &header, const std::string &name,
                           const PullFileOptions &options)
{
    if (auto error = MissingNamedColumn(header, options))
        return Failure(name, *error);
    PullFile file;
    file.Summary.File = name;
    file.Summary.Separator = header.Separator;
    file.Summary.Columns = header.Cells;
    file.Summary.RpmColumn = header.Cells[header.Rpm];
    file.Summary.BoostColumn = header.Cells[header.Pressure];
    if (auto error = ReadDatalogRows(lines, header, file))
        return Failure(name, *error);
    return Success(std::move(file));
}

std::string NameOf(const std::filesystem::path &path)
{
    const std::u8string name = path.u8string();
    return {name.begin(), name.end()};
}

} // namespace

PullFileResult ReadPullFile(std::istream &input, const std::string &name, const PullFileOptions &options)
{
    LineReader lines(input);
    std::vector<ExaminedLine> examined;
    NamedColumnsSeen seen;
    PhysicalLine line;
    while (examined.size() < HeaderSearchLines && lines.Next(line)) {
        if (!line.TooLong && IsBlankLine(line.Text, ','))
            continue;
        examined.push_back({std::string(line.Text), line.Number, line.TooLong});
        if (line.TooLong)
            continue;
        if (const std::optional<LogHeader> header = ReadHeader(line.Text, line.Number, options, seen))
            return ReadDatalog(lines, *header, name, options);
    }
    if (lines.Failed())
        return Failure(name, {lines.LineNumber() + 1, "cannot be read from this line on"});
    if (!options.RpmColumn.empty() || !options.BoostColumn.empty())
        return Failure(name, NoHeaderFor(options, seen));
    PullFile file;
    file.Summary.File = name;
    if (auto error = ReadPlainRows(examined, lines, file))
        return Failure(name, *error);
    return Success(std::move(file));
}

PullFileResult ReadPullFile(const std::filesystem::path &path, const PullFileOptions &options)
{
    const std::string name = NameOf(path);
    std::error_code status;
    if (std::filesystem::is_directory(path, status))
        return Failure(name, {0, "cannot be read (" + std::make_error_code(std::errc::is_a_directory).message() + ")"});
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        const int reason = errno;
        return Failure(name, {0, reason != 0 ? "cannot be read (" + std::generic_category().message(reason) + ")"
                                             : std::string("cannot be read")});
    }
    return ReadPullFile(file, name, options);
}
