#include "plain_rows.h"

#include "csv_cells.h"
#include "log_number.h"

#include <array>

namespace {

struct PlainFields {
    std::array<std::optional<double>, 2> Numbers;
    std::size_t Count = 0;
    bool AnyNumber = false;
};

PlainFields FieldsOf(std::string_view line)
{
    PlainFields fields;
    while (true) {
        const std::size_t comma = line.find(',');
        const std::optional<double> number = ParseLogNumber(TrimBlanks(line.substr(0, comma)), false);
        if (fields.Count < fields.Numbers.size())
            fields.Numbers[fields.Count] = number;
        fields.AnyNumber = fields.AnyNumber || number.has_value();
        ++fields.Count;
        if (comma == std::string_view::npos)
            return fields;
        line.remove_prefix(comma + 1);
    }
}

class PlainRows {
public:
    explicit PlainRows(PullFile &file) : file_(file) {}

    std::optional<LineError> Read(std::string_view text, std::size_t number, bool tooLong)
    {
        if (tooLong)
            return LineError{number, "the line is longer than " + std::to_string(LogLineCapacity) + " bytes"};
        const PlainFields fields = FieldsOf(text);
        const bool first = !seenLine_;
        seenLine_ = true;
        if (first && !fields.AnyNumber) {
            headerLine_ = number;
            return std::nullopt;
        }
        if (fields.Count != 2 || !fields.Numbers[0] || !fields.Numbers[1]) {
            std::string what = "expected two numbers \"rpm,boost\"";
            // Where no row was read yet, the file may be a log whose header
            // was not recognised.
            if (file_.Rows.empty())
                what += ", or a header with an RPM and a pressure column in the first "
                        + std::to_string(HeaderSearchLines) + " non-blank lines";
            return LineError{number, what};
        }
        file_.Rows.push_back({*fields.Numbers[0], *fields.Numbers[1]});
        return std::nullopt;
    }

    std::optional<LineError> Finish(const LineReader &lines) const
    {
        if (lines.Failed())
            return LineError{lines.LineNumber() + 1, "cannot be read from this line on"};
        if (file_.Rows.empty())
            return LineError{headerLine_, headerLine_ ? "no data rows below the header" : "no data rows"};
        file_.Summary.RowsRead = file_.Rows.size();
        return std::nullopt;
    }

private:
    PullFile &file_;
    bool seenLine_ = false;
    std::size_t headerLine_ = 0;
};

} // namespace

std::optional<LineError> ReadPlainRows(const std::vector<ExaminedLine> &examined, LineReader &rest, PullFile &file)
{
    PlainRows rows(file);
    for (const ExaminedLine &line : examined)
        if (auto error = rows.Read(line.Text, line.Number, line.TooLong))
            return error;
    PhysicalLine line;
    while (rest.Next(line)) {
        if (!line.TooLong && IsBlankLine(line.Text, ','))
            continue;
        if (auto error = rows.Read(line.Text, line.Number, line.TooLong))
            return error;
    }
    return rows.Finish(rest);
}
