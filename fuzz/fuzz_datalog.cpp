// The reader of pull files fed any bytes, with or without columns named:
// it either reads rows that hold together with what it says it read, or
// fails with a message naming the input. Its line reader, at small
// capacities, splits exactly as a plain split at LF does.
#include "datalog/line_reader.h"
#include "datalog/pull_file.h"
#include "fuzz_input.h"

#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Name = "fuzz";

bool IsValidUtf8(const std::string &text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded = decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    return !decoder.hasError();
}

void CheckFile(const PullFile &file, const PullFileOptions &options)
{
    const PullFileSummary &summary = file.Summary;
    FUZZ_CHECK(summary.File == Name);
    FUZZ_CHECK(!file.Rows.empty() && file.Rows.size() == summary.RowsRead);
    for (const PullRow &row : file.Rows)
        FUZZ_CHECK(std::isfinite(row.Rpm) && std::isfinite(row.BoostPsi));
    FUZZ_CHECK(summary.SkippedLines.size() == std::min<std::size_t>(summary.RowsSkipped, SkippedLinesKept));
    const std::vector<std::size_t> &skipped = summary.SkippedLines;
    FUZZ_CHECK(std::adjacent_find(skipped.begin(), skipped.end(), std::greater_equal<>()) == skipped.end());
    FUZZ_CHECK(summary.HasTime == !file.TimesSeconds.empty());
    FUZZ_CHECK(!summary.HasTime || file.TimesSeconds.size() == file.Rows.size());
    FUZZ_CHECK(summary.Separator == ',' || summary.Separator == ';' || summary.Separator == '\t');
    FUZZ_CHECK(IsValidUtf8(summary.BoostUnit));
    // Only what an engine can give is used.
    for (const PullRow &row : file.Rows)
        FUZZ_CHECK(PlausibleRpm(row.Rpm) && PlausibleBoost(row.BoostPsi));
    FUZZ_CHECK(summary.ImplausibleLines.size() == std::min<std::size_t>(summary.RowsImplausible, SkippedLinesKept));
    const std::vector<std::size_t> &implausible = summary.ImplausibleLines;
    FUZZ_CHECK(std::adjacent_find(implausible.begin(), implausible.end(), std::greater_equal<>()) == implausible.end());
    if (!summary.RpmColumn) {
        // Plain rows.
        FUZZ_CHECK(summary.Layout == "rows");
        FUZZ_CHECK(!summary.BoostColumn && summary.Columns.empty() && summary.RowsSkipped == 0);
        FUZZ_CHECK(summary.BoostUnit == "psi" && !summary.Absolute && summary.Separator == ',' && !summary.HasTime);
        FUZZ_CHECK(options.RpmColumn.empty() && options.BoostColumn.empty());
        return;
    }
    FUZZ_CHECK(summary.BoostColumn);
    const auto inHeader = [&summary](const std::string &cell) {
        return std::find(summary.Columns.begin(), summary.Columns.end(), cell) != summary.Columns.end();
    };
    FUZZ_CHECK(inHeader(*summary.RpmColumn) && inHeader(*summary.BoostColumn));
    for (const std::string &candidate : summary.RpmCandidates)
        FUZZ_CHECK(inHeader(candidate));
    for (const std::string &candidate : summary.BoostCandidates)
        FUZZ_CHECK(inHeader(candidate));
    FUZZ_CHECK(!summary.TimeColumn || inHeader(*summary.TimeColumn));
    for (const std::string &cell : summary.Columns)
        FUZZ_CHECK(IsValidUtf8(cell));
}

// What the line reader must give: the text split at LF, a CR before it and
// a byte-order mark at the start dropped, lines over the capacity marked;
// split at CR instead where the first line end within the capacity is a CR
// alone.
std::vector<std::string> PlainSplit(std::string_view text, std::size_t capacity)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const std::size_t first = text.substr(0, capacity + 1).find_first_of("\r\n");
    const char lineEnd = first != std::string_view::npos && text[first] == '\r'
                                 && (first + 1 == text.size() || text[first + 1] != '\n')
                             ? '\r'
                             : '\n';
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(lineEnd), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.size() > capacity)
            line = "<too long>";
        else if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

void CheckLineReader(const std::string &text, std::size_t capacity)
{
    std::istringstream stream(text);
    LineReader reader(stream, capacity);
    std::vector<std::string> lines;
    PhysicalLine line;
    while (reader.Next(line)) {
        FUZZ_CHECK(line.Number == lines.size() + 1);
        lines.emplace_back(line.TooLong ? std::string_view("<too long>") : line.Text);
    }
    FUZZ_CHECK(!reader.Failed());
    FUZZ_CHECK(lines == PlainSplit(text, capacity));
}

} // namespace

// The first byte picks what is named and the line reader's capacity; the
// rest, up to a NUL, is the file, and the texts after NULs name its RPM and
// boost columns. With the top bit set, the whole rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzInput input(data, size, 3);
    const std::string rest = size > 0 ? std::string(reinterpret_cast<const char *>(data) + 1, size - 1) : std::string();
    const bool wholeRest = (input.variant & 0x80) != 0;
    const std::string text = wholeRest ? rest : rest.substr(0, rest.find('\0'));
    PullFileOptions options;
    if (!wholeRest && (input.variant & 1) != 0)
        options.RpmColumn = input.texts[1].toStdString();
    if (!wholeRest && (input.variant & 2) != 0)
        options.BoostColumn = input.texts[2].toStdString();

    std::istringstream stream(text);
    const PullFileResult result = ReadPullFile(stream, std::string(Name), options);
    if (result.File) {
        FUZZ_CHECK(result.Error.empty());
        CheckFile(*result.File, options);
    } else {
        FUZZ_CHECK(result.Error.rfind(std::string(Name) + ", line ", 0) == 0
                   || result.Error.rfind(std::string(Name) + ": ", 0) == 0);
    }
    CheckLineReader(text, 4 + ((input.variant >> 2) & 0x1F));
    return 0;
}
