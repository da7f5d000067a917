/*
 * Turns arbitrary bytes into valid UTF-8. IsValidUtf8 walks the text one well-formed sequence at a
 * time, and text that passes is returned unchanged. Otherwise every byte is re-read as
 * Windows-1252 and encoded with AppendUtf8.
 */
#include "utf8_text.h"

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// Continuation bytes have the bit pattern 10xxxxxx.
bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence at the start of text, 0 when there
// is none: no overlong forms, surrogates or code points beyond U+10FFFF.
std::size_t SequenceLength(std::string_view text)
{
    // The caller must pass non-empty text; IsValidUtf8 calls this only while text remains.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // These bounds apply to the second byte only. E0 and F0 raise the low bound to reject overlong
    // forms, ED lowers the high bound to exclude surrogates, and F4 lowers it to stop at U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        // C0, C1 and F5 upward can never begin a well-formed sequence.
        return 0;
    }
    // A sequence cut off by the end of the text is malformed.
    if (text.size() < length)
        return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[i])))
            return 0;
    return length;
}

bool IsValidUtf8(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

// Windows-1252's characters for 0x80 to 0x9F; 0 where it has none.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Three bytes suffice because a char16_t is at most 0xFFFF.
void AppendUtf8(std::string &to, char16_t code)
{
    if (code < 0x80) {
        to += static_cast<char>(code);
    } else if (code < 0x800) {
        to += static_cast<char>(0xC0 | (code >> 6));
        to += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        to += static_cast<char>(0xE0 | (code >> 12));
        to += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        to += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string ValidUtf8(std::string_view text)
{
    // A single invalid byte sends the whole text to the fallback, so even its valid UTF-8 parts
    // are re-read as Windows-1252.
    if (IsValidUtf8(text))
        return std::string(text);
    std::string decoded;
    decoded.reserve(text.size() + text.size() / 2);
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x80) {
            decoded += byte;
        } else if (c < 0xA0) {
            const char16_t code = Windows1252High[c - 0x80];
            if (code == 0)
                decoded += Replacement;
            else
                AppendUtf8(decoded, code);
        } else {
            // Bytes from 0xA0 up are their own code points. For example, 0xE9 becomes C3 A9.
            AppendUtf8(decoded, c);
        }
    }
    return decoded;
}
