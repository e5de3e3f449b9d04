// Numbers as the user reads and types them.
//
// All conversions between text and double use one decimal separator, the
// one of the user's locale in the windows and a point on the command line.
#pragma once

#include <cstddef>
#include <string>

namespace kvir {

class NumberText {
public:
    explicit NumberText(std::string decimalSeparator);

    const std::string& separator() const { return m_separator; }

    // Text to double. Accepts optional blanks around the number, a sign,
    // digits with at most one decimal separator (digits on at least one
    // side of it) and an optional exponent (e or E, optional sign, digits).
    // Anything else, and any text whose value is not a finite double
    // ("nan", "inf", "1e999"), throws ConversionError naming the text.
    double toDouble(const std::string& text) const;

    // Formats with one of the display patterns "0.00", "0.000" (fixed
    // decimals), "000" (integer of at least three digits) or "0.00e+00"
    // (one digit, two decimals, exponent with its sign and at least two
    // digits). Halves round away from zero; a value that rounds to zero is
    // written without a sign, and one that would round beyond the largest
    // double is rounded towards zero, so that every text reads back.
    std::string format(const std::string& pattern, double value) const;

    // The general number format: the shortest form with at most 15
    // significant digits, fixed notation for decimal exponents -4..14,
    // otherwise scientific with a capital E ("1E-5", "1.5E20"). Like
    // format, it rounds towards zero where rounding would pass the largest
    // double.
    std::string general(double value) const;

private:
    std::string m_separator;
};

// The shortest text with a decimal point that reads back to the same
// double, for files and the command line.
std::string roundTrip(double value);

// Room for the longest such text ("-2.2250738585072014e-308").
inline constexpr std::size_t RoundTripChars = 24;

// Writes roundTrip(value) at out, which has room for RoundTripChars, and
// returns the end of what it wrote.
char* writeRoundTrip(char* out, double value);

}  // namespace kvir
