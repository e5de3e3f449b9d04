#include "model/number_text.h"

#include "model/errors.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <stdexcept>

namespace kvir {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Reads a number written with a point, whatever the process locale says.
double parsePointNumber(const std::string& text)
{
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    return strtod_l(text.c_str(), nullptr, cLocale);
}

// The decimal digits of |value| with 17 significant digits: value equals
// 0.d1d2...d17 · 10^(exponent + 1), that is d1.d2...d17 · 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal decimalOf(double value, int significant)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(value));
    Decimal d;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (isDigit(*p))
            d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

// Keeps the first `count` digits of d, rounding the rest half away from
// zero; a carry out of the first digit raises the exponent. With count <= 0
// the result is either zero (no digits) or a single 1 one place up.
Decimal roundedTo(Decimal d, int count)
{
    if (count >= int(d.digits.size()))
        return d;
    const bool up = count >= 0 && d.digits[std::size_t(count)] >= '5';
    if (count <= 0) {
        // Only a digit at the rounding position itself can round up to one
        // unit of that position.
        if (count == 0 && up)
            return {"1", d.exponent + 1};
        return {"", d.exponent};
    }
    d.digits.resize(std::size_t(count));
    if (!up)
        return d;
    int i = count - 1;
    while (i >= 0 && d.digits[std::size_t(i)] == '9') {
        d.digits[std::size_t(i)] = '0';
        --i;
    }
    if (i >= 0) {
        ++d.digits[std::size_t(i)];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    }
    return d;
}

// A decimal of at most 17 digits reads back as infinity from halfway
// between the largest double and 2^1024 on, 1.79769313486231580793...e308.
// Such a decimal is rounded towards zero instead, one unit of its last
// digit less. Compared digit by digit, so that no floating-point flag is
// raised.
Decimal readable(Decimal d)
{
    std::string digits = d.digits;
    digits.resize(20, '0');
    if (d.exponent < 308 || (d.exponent == 308 && digits <= "17976931348623158079"))
        return d;
    int i = int(d.digits.size()) - 1;
    while (i >= 0 && d.digits[std::size_t(i)] == '0')
        d.digits[std::size_t(i--)] = '9';
    if (i >= 0)
        --d.digits[std::size_t(i)];
    return d;
}

bool allZero(const std::string& digits)
{
    return digits.find_first_not_of('0') == std::string::npos;
}

std::string nonFinite(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

struct Pattern {
    int integerDigits = 0;
    int decimals = 0;
    int exponentDigits = -1;  // -1: no exponent
};

Pattern parsePattern(const std::string& pattern)
{
    Pattern p;
    std::size_t i = 0;
    while (i < pattern.size() && pattern[i] == '0') {
        ++p.integerDigits;
        ++i;
    }
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        while (i < pattern.size() && pattern[i] == '0') {
            ++p.decimals;
            ++i;
        }
    }
    if (i + 1 < pattern.size() && pattern[i] == 'e' && pattern[i + 1] == '+') {
        i += 2;
        p.exponentDigits = 0;
        while (i < pattern.size() && pattern[i] == '0') {
            ++p.exponentDigits;
            ++i;
        }
    }
    if (p.integerDigits == 0 || i != pattern.size() || p.exponentDigits == 0)
        throw std::invalid_argument("unsupported number pattern: " + pattern);
    return p;
}

}  // namespace

NumberText::NumberText(std::string decimalSeparator) : m_separator(std::move(decimalSeparator)) {}

double NumberText::toDouble(const std::string& text) const
{
    std::size_t i = 0;
    const std::size_t end = text.size();
    while (i < end && isBlank(text[i]))
        ++i;
    std::string plain;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        plain += text[i++];
    int mantissaDigits = 0;
    while (i < end && isDigit(text[i])) {
        plain += text[i++];
        ++mantissaDigits;
    }
    if (!m_separator.empty() && text.compare(i, m_separator.size(), m_separator) == 0) {
        i += m_separator.size();
        plain += '.';
        while (i < end && isDigit(text[i])) {
            plain += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        throw ConversionError(text);
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        plain += text[i++];
        if (i < end && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        int exponentDigits = 0;
        while (i < end && isDigit(text[i])) {
            plain += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            throw ConversionError(text);
    }
    while (i < end && isBlank(text[i]))
        ++i;
    if (i != end)
        throw ConversionError(text);
    const double value = parsePointNumber(plain);
    if (!std::isfinite(value))
        throw ConversionError(text);
    return value;
}

std::string NumberText::format(const std::string& pattern, double value) const
{
    const Pattern p = parsePattern(pattern);
    if (!std::isfinite(value))
        return nonFinite(value);

    if (p.exponentDigits > 0) {
        const int significant = p.integerDigits + p.decimals;
        Decimal d = readable(roundedTo(decimalOf(value, 17), significant));
        const bool zero = value == 0.0;
        if (zero)
            d = {std::string(std::size_t(significant), '0'), 0};
        const int exponent = d.exponent - (p.integerDigits - 1);
        std::string out = (value < 0 && !zero) ? "-" : "";
        out += d.digits.substr(0, std::size_t(p.integerDigits));
        if (p.decimals > 0)
            out += m_separator + d.digits.substr(std::size_t(p.integerDigits));
        std::string exponentText = std::to_string(std::abs(exponent));
        if (int(exponentText.size()) < p.exponentDigits)
            exponentText.insert(0, std::size_t(p.exponentDigits) - exponentText.size(), '0');
        return out + "e" + (exponent < 0 ? "-" : "+") + exponentText;
    }

    // Fixed notation: keep the digits down to the last decimal place, then
    // write every place from the leading one (or the units) to that place.
    const Decimal raw = decimalOf(value, 17);
    const Decimal d = roundedTo(raw, raw.exponent + 1 + p.decimals);
    std::string integerPart;
    std::string fraction;
    for (int place = std::max(d.exponent, 0); place >= -p.decimals; --place) {
        const int index = d.exponent - place;
        const bool present = index >= 0 && index < int(d.digits.size());
        (place >= 0 ? integerPart : fraction) += present ? d.digits[std::size_t(index)] : '0';
    }
    if (int(integerPart.size()) < p.integerDigits)
        integerPart.insert(0, std::size_t(p.integerDigits) - integerPart.size(), '0');
    const bool zero = allZero(integerPart) && allZero(fraction);
    std::string out = (value < 0 && !zero) ? "-" : "";
    out += integerPart;
    if (p.decimals > 0)
        out += m_separator + fraction;
    return out;
}

std::string NumberText::general(double value) const
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (value == 0.0)
        return "0";
    Decimal d = readable(decimalOf(value, 15));
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    const int digitCount = int(d.digits.size());
    if (d.exponent >= -4 && d.exponent <= 14) {
        if (d.exponent >= 0) {
            const int integerDigits = d.exponent + 1;
            for (int k = 0; k < integerDigits; ++k)
                out += k < digitCount ? d.digits[std::size_t(k)] : '0';
            if (digitCount > integerDigits)
                out += m_separator + d.digits.substr(std::size_t(integerDigits));
        } else {
            out += "0" + m_separator + std::string(std::size_t(-d.exponent - 1), '0') + d.digits;
        }
        return out;
    }
    out += d.digits.substr(0, 1);
    if (digitCount > 1)
        out += m_separator + d.digits.substr(1);
    return out + "E" + std::to_string(d.exponent);
}

char* writeRoundTrip(char* out, double value)
{
    return std::to_chars(out, out + RoundTripChars, value).ptr;
}

std::string roundTrip(double value)
{
    char digits[RoundTripChars];
    return std::string(digits, writeRoundTrip(digits, value));
}

}  // namespace kvir
