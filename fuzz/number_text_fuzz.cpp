// Fuzz target for the number texts of model/number_text.h.
//
// The first byte picks the check, the rest is its input:
//   0, 1  toDouble with the separator "." or "," against an independent
//         grammar: it returns the double strtod reads exactly when the text
//         is blanks, a sign, digits with at most one separator and at least
//         one digit, an optional exponent and blanks, and that double is
//         finite; otherwise it throws ConversionError.
//   2     format: 8 bytes of a double and a byte picking the pattern; the
//         text has the pattern's shape and reads back within half a unit
//         of its last place.
//   3     general: 8 bytes of a double; the text reads back within 15
//         significant digits and the rounding of the reading.
#include "model/errors.h"
#include "model/number_text.h"

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

namespace {

using kvir::ConversionError;
using kvir::NumberText;

[[noreturn]] void fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "%s: '%s'\n", what, text.c_str());
    std::abort();
}

void checkParser(const std::string& text, char separator)
{
    const NumberText numbers(std::string(1, separator));
    static const std::regex pointGrammar(R"(^[ \t]*[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?[ \t]*$)");
    static const std::regex commaGrammar(R"(^[ \t]*[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)([eE][+-]?[0-9]+)?[ \t]*$)");
    const bool grammatical = std::regex_match(text, separator == '.' ? pointGrammar : commaGrammar);
    double expected = 0;
    if (grammatical) {
        std::string plain = text;
        for (char& c : plain)
            if (c == separator)
                c = '.';
        expected = std::strtod(plain.c_str(), nullptr);
    }
    const bool accept = grammatical && std::isfinite(expected);
    try {
        const double value = numbers.toDouble(text);
        if (!accept)
            fail("accepted", text);
        if (std::memcmp(&value, &expected, sizeof value) != 0)
            fail("read a different value", text);
    } catch (const ConversionError&) {
        if (accept)
            fail("rejected", text);
    }
}

double doubleOf(const std::uint8_t* data)
{
    double value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

bool allZeroDigits(const std::string& text)
{
    for (char c : text) {
        if (c == 'e')
            break;
        if (c >= '1' && c <= '9')
            return false;
    }
    return true;
}

void checkFormat(double value, std::uint8_t choice)
{
    struct Pattern {
        const char* pattern;
        std::regex shape;
        int decimals;  // for fixed patterns; -1 for the exponent pattern
    };
    static const Pattern patterns[] = {
        {"0.00", std::regex(R"(^-?[0-9]+\.[0-9]{2}$)"), 2},
        {"0.000", std::regex(R"(^-?[0-9]+\.[0-9]{3}$)"), 3},
        {"000", std::regex(R"(^-?[0-9]{3,}$)"), 0},
        {"0.00e+00", std::regex(R"(^-?[0-9]\.[0-9]{2}e[+-][0-9]{2,3}$)"), -1},
    };
    const Pattern& p = patterns[choice % 4];
    const NumberText numbers(".");
    const std::string text = numbers.format(p.pattern, value);
    if (!std::isfinite(value)) {
        if (text != (std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF"))
            fail("non-finite text", text);
        return;
    }
    if (!std::regex_match(text, p.shape))
        fail("text out of shape", text);
    if (text[0] == '-' && allZeroDigits(text))
        fail("signed zero text", text);
    double back = 0;
    try {
        back = numbers.toDouble(text);
    } catch (const ConversionError&) {
        fail("unreadable text", text);
    }
    const double unit = p.decimals >= 0 ? std::pow(10.0, -p.decimals) : 0.01 * std::fabs(value);
    const double tolerance = 0.5 * unit * (1 + 1e-12) + 1e-15 * std::fabs(value) + DBL_TRUE_MIN;
    if (!(std::fabs(back - value) <= tolerance))
        fail("text does not read back", text);
}

void checkGeneral(double value)
{
    const NumberText numbers(".");
    const std::string text = numbers.general(value);
    if (!std::isfinite(value))
        return;
    static const std::regex shape(R"(^-?([0-9]+(\.[0-9]+)?|[0-9](\.[0-9]+)?E-?[0-9]+)$)");
    if (!std::regex_match(text, shape))
        fail("general text out of shape", text);
    double back = 0;
    try {
        back = numbers.toDouble(text);
    } catch (const ConversionError&) {
        fail("unreadable general text", text);
    }
    // Rounding to 15 significant digits moves the value by at most 5e-15 of
    // itself, reading the text back by half an ulp more.
    if (!(std::fabs(back - value) <= (5e-15 + DBL_EPSILON) * std::fabs(value) + DBL_TRUE_MIN))
        fail("general text does not read back", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t mode = data[0] % 4;
    ++data;
    --size;
    if (mode <= 1) {
        if (size > 256)
            return 0;
        checkParser(std::string(reinterpret_cast<const char*>(data), size), mode == 0 ? '.' : ',');
    } else if (mode == 2) {
        if (size >= 9)
            checkFormat(doubleOf(data), data[8]);
    } else if (size >= 8) {
        checkGeneral(doubleOf(data));
    }
    return 0;
}
