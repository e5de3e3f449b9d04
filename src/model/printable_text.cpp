/*
 * Scans the text once from left to right, copying whatever can be shown and escaping the rest.
 * ASCII passes byte by byte, while a longer character is copied whole once utf8Length has accepted
 * its complete sequence. A rejected byte is escaped alone and the scan resumes at the very next
 * byte, so a broken sequence does not swallow the readable text after it.
 */
#include "model/printable_text.h"

#include <cstdio>

namespace kvir {

namespace {

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence of a printable character that
// starts at text[i] (C1 controls, surrogates and overlong forms excluded),
// or 0.
std::size_t utf8Length(const std::string& text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    const std::size_t left = text.size() - i;
    if (c >= 0xC2 && c <= 0xDF)
        return left >= 2 && isContinuation(byte(i + 1)) && !(c == 0xC2 && byte(i + 1) < 0xA0) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !isContinuation(byte(i + 1)) || !isContinuation(byte(i + 2)))
            return 0;
        // E0 followed by less than A0 would encode a value below U+0800, which has a shorter form;
        // ED A0 is where the surrogates begin, at U+D800.
        if ((c == 0xE0 && byte(i + 1) < 0xA0) || (c == 0xED && byte(i + 1) >= 0xA0))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !isContinuation(byte(i + 1)) || !isContinuation(byte(i + 2)) || !isContinuation(byte(i + 3)))
            return 0;
        // These bounds keep the value within U+10000 (F0 90) to U+10FFFF (F4 8F).
        if ((c == 0xF0 && byte(i + 1) < 0x90) || (c == 0xF4 && byte(i + 1) >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

}  // namespace

std::string printable(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
            ++i;
        } else if (const std::size_t length = c >= 0x80 ? utf8Length(text, i) : 0) {
            out.append(text, i, length);
            i += length;
        } else {
            char escaped[8];
            // The unsigned value keeps the escape at two digits: 0x9b gives \x9b, four characters
            // and the terminator.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", unsigned(c));
            out += escaped;
            ++i;
        }
    }
    return out;
}

std::string quoted(const std::string& text)
{
    std::string out(1, '\'');
    out += printable(text);
    out += '\'';
    return out;
}

}  // namespace kvir
