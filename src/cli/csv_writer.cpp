/*
 * Writes one CSV field. It quotes the field when it holds a comma, quote, CR or LF, doubles any
 * quote inside, and writes the Replacement bytes in place of other control bytes.
 */
#include "csv_writer.h"

#include <algorithm>

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

bool IsControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

bool NeedsQuotes(char c)
{
    return c == ',' || c == '"' || c == '\r' || c == '\n';
}

} // namespace

void AppendCsvField(std::string &out, std::string_view field)
{
    // Most fields are plain numbers: copied as they are.
    if (std::none_of(field.begin(), field.end(), [](char c) { return IsControl(c) || c == ',' || c == '"'; })) {
        out += field;
        return;
    }
    // A field that holds a tab but no comma, quote or line end is written without quotes, with the
    // tab replaced. CR and LF are kept as they are, inside the quotes.
    const bool quoted = std::any_of(field.begin(), field.end(), NeedsQuotes);
    if (quoted)
        out += '"';
    for (const char c : field) {
        if (c == '"')
            out += "\"\"";
        else if (IsControl(c) && c != '\r' && c != '\n')
            out += Replacement;
        else
            out += c;
    }
    if (quoted)
        out += '"';
}
