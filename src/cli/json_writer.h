#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A small JSON writer for the tool's one object: keys in the order written,
// numbers at their shortest exact C form, no spaces. Qt's JSON classes would
// turn every single-precision figure into its long double-precision text.
// A long object can be taken out in pieces as it is written.
class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Starts a member of the open object; its value follows.
    void Key(std::string_view key);

    void Number(float value);
    void Number(double value);
    void Number(std::size_t value);
    void Bool(bool value);
    void Null();
    void String(std::string_view text);

    // A member of the open object, key and value at once; an absent value
    // is null.
    void Field(std::string_view key, float value) { Key(key); Number(value); }
    void Field(std::string_view key, double value) { Key(key); Number(value); }
    void Field(std::string_view key, bool value) { Key(key); Bool(value); }
    void Field(std::string_view key, std::size_t value) { Key(key); Number(value); }
    void Field(std::string_view key, std::string_view text) { Key(key); String(text); }
    // A literal would otherwise convert to bool.
    void Field(std::string_view key, const char *text) { Field(key, std::string_view(text)); }
    void Field(std::string_view key, const std::optional<double> &value);
    void Field(std::string_view key, const std::optional<std::size_t> &value);

    const std::string &Text() const { return m_text; }
    // The text written since the last Take; writing goes on where it was.
    std::string Take();

private:
    void BeforeValue();
    void AppendQuoted(std::string_view text);

    std::string m_text;
    bool m_afterKey = false;
    bool m_afterValue = false; // a value or key-value pair ended; the next needs a comma
};
