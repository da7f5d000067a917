#include "csv_batch.h"

#include "c_number.h"
#include "output_file.h"

#include "calc/viveririr.h"
#include "errors/app_error.h"

#include <array>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Longer lines than this are no rows of three numbers; they are reported,
// not read into memory.
constexpr std::size_t LineCapacity = 4096;
constexpr std::size_t OutputChunk = 1 << 16;

struct Fields {
    std::array<std::string_view, 3> Text;
    std::size_t Count = 0;
};

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Keeps the first three fields; Count says how many the line had.
Fields SplitFields(std::string_view line)
{
    Fields fields;
    while (true) {
        const auto comma = line.find(',');
        if (fields.Count < fields.Text.size())
            fields.Text[fields.Count] = Trimmed(line.substr(0, comma));
        ++fields.Count;
        if (comma == std::string_view::npos)
            return fields;
        line.remove_prefix(comma + 1);
    }
}

bool IsHeader(const Fields &fields)
{
    for (std::size_t i = 0; i < fields.Count && i < fields.Text.size(); ++i)
        if (ParseCNumber(fields.Text[i]).Status != CNumberStatus::NotANumber)
            return false;
    return true;
}

// The figures of one row, or the short reason there are none. The reasons
// never hold a comma.
const char *AppendFigures(std::string &out, const Fields &fields)
{
    if (fields.Count != 3)
        return "expected 3 fields";
    std::array<CNumber, 3> numbers;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = ParseCNumber(fields.Text[i]);
    for (const CNumber &number : numbers)
        if (number.Status == CNumberStatus::NotANumber)
            return "not a number";
    try {
        ViveririrInputs inputs;
        inputs.MaxRpm = StoreSingle(numbers[0].Value);
        inputs.MaxBoost = StoreSingle(numbers[1].Value);
        inputs.EngineLiters = StoreSingle(numbers[2].Value);
        const ViveririrResult result = ComputeViveririr(inputs);
        AppendCNumber(out, result.Gph);
        out += ',';
        AppendCNumber(out, result.Cfm);
        out += ',';
        AppendCNumber(out, result.Btu);
        out += ',';
        return nullptr;
    } catch (const AppError &) {
        return "overflow";
    }
}

// Writes one output row; false when it failed.
bool AppendRow(std::string &out, const Fields &fields)
{
    for (const std::string_view &text : fields.Text) {
        out += text;
        out += ',';
    }
    const std::size_t figuresStart = out.size();
    const char *error = AppendFigures(out, fields);
    if (error) {
        out.resize(figuresStart);
        out += ",,,";
        out += error;
    }
    out += '\n';
    return error == nullptr;
}

} // namespace

CsvBatchSummary RunCsvBatch(std::istream &input, OutputFile &output)
{
    CsvBatchSummary summary;
    std::string out = CsvBatchHeader;
    out.reserve(OutputChunk + 2 * LineCapacity);
    std::array<char, LineCapacity> line;
    bool firstRow = true;
    while (!output.Failed()) {
        input.getline(line.data(), line.size());
        const std::streamsize extracted = input.gcount();
        if (input.bad()) {
            summary.ReadFailed = true;
            break;
        }
        if (input.fail()) {
            if (input.eof() || extracted == 0)
                break;
            // The line is longer than the buffer: skip the rest of it.
            input.clear();
            input.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            ++summary.Rows;
            ++summary.FailedRows;
            out += ",,,,,,line too long\n";
            firstRow = false;
            continue;
        }
        // The count includes the line's end unless the input ended first.
        const auto length = static_cast<std::size_t>(input.eof() ? extracted : extracted - 1);
        std::string_view text(line.data(), length);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (!Trimmed(text).empty()) {
            const Fields fields = SplitFields(text);
            if (!(firstRow && IsHeader(fields))) {
                ++summary.Rows;
                if (!AppendRow(out, fields))
                    ++summary.FailedRows;
            }
            firstRow = false;
        }
        if (out.size() >= OutputChunk) {
            output.Write(out);
            out.clear();
        }
        if (input.eof())
            break;
    }
    output.Write(out);
    return summary;
}
