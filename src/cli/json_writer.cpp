/*
 * Writes JSON into one growing string and places separators with just two flags: whether a key was
 * just written and whether a value has ended at the current level. Callers drive the structure
 * with Begin, End and Key calls in order. They must balance Begin with End and give a key before
 * each object member, since nothing here checks nesting. Take hands out the text so far but keeps
 * the flags, so a long output can be streamed in pieces.
 */
#include "json_writer.h"

#include "c_number.h"

#include <array>
#include <charconv>

namespace {

// The control characters JSON has a short form for ("\t" for a tab, as a
// separator is written); none for the others.
const char *ShortEscape(char c)
{
    switch (c) {
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        return nullptr;
    }
}

} // namespace

void JsonWriter::BeforeValue()
{
    // A value after a key follows its colon; any other value after another
    // value in the same array needs a comma.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // Worked case for [1,2]: BeginArray clears m_afterValue, the first Number sets it without a
    // comma, and the second finds it set and writes the comma.
    if (m_afterValue)
        m_text += ',';
    m_afterValue = true;
}

void JsonWriter::BeginObject()
{
    BeforeValue();
    m_text += '{';
    // Cleared after the brace so the first member gets no comma; EndObject sets it so a following
    // sibling does.
    m_afterValue = false;
}

void JsonWriter::EndObject()
{
    // No BeforeValue here: nothing separates the last member from the closing brace.
    m_text += '}';
    m_afterValue = true;
}

void JsonWriter::BeginArray()
{
    BeforeValue();
    m_text += '[';
    m_afterValue = false;
}

void JsonWriter::EndArray()
{
    m_text += ']';
    m_afterValue = true;
}

void JsonWriter::Key(std::string_view key)
{
    BeforeValue();
    AppendQuoted(key);
    m_text += ':';
    // Key's own BeforeValue wrote any comma before the member; this flag makes the value that
    // follows skip adding another.
    m_afterKey = true;
}

void JsonWriter::Number(float value)
{
    BeforeValue();
    AppendCNumber(m_text, value);
}

void JsonWriter::Number(double value)
{
    BeforeValue();
    AppendCNumber(m_text, value);
}

void JsonWriter::Number(std::size_t value)
{
    BeforeValue();
    // A 64-bit size_t has at most 20 digits, so to_chars always fits and result.ptr marks the end
    // of the digits.
    std::array<char, 24> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    m_text.append(buffer.data(), result.ptr);
}

void JsonWriter::Bool(bool value)
{
    BeforeValue();
    m_text += value ? "true" : "false";
}

void JsonWriter::Null()
{
    BeforeValue();
    m_text += "null";
}

void JsonWriter::String(std::string_view text)
{
    BeforeValue();
    AppendQuoted(text);
}

std::string JsonWriter::Take()
{
    // Swapping leaves m_text empty but the flags untouched, so the first value written after a
    // Take still gets its comma.
    std::string taken;
    taken.swap(m_text);
    return taken;
}

void JsonWriter::Field(std::string_view key, const std::optional<std::size_t> &value)
{
    Key(key);
    if (value)
        Number(*value);
    else
        Null();
}

void JsonWriter::Field(std::string_view key, const std::optional<double> &value)
{
    Key(key);
    if (value)
        Number(*value);
    else
        Null();
}

void JsonWriter::AppendQuoted(std::string_view text)
{
    m_text += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            m_text += '\\';
            m_text += c;
        } else if (const char *escape = ShortEscape(c)) {
            m_text += escape;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char Hex[] = "0123456789abcdef";
            m_text += "\\u00";
            // c is below 0x20 here, so c >> 4 is 0 or 1 and both indexes stay inside Hex.
            m_text += Hex[c >> 4];
            m_text += Hex[c & 0xf];
        } else {
            m_text += c;
        }
    }
    m_text += '"';
}
