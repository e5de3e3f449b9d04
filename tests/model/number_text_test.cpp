/*
 * Checks the conversion between doubles and their text in both directions, with a decimal comma
 * and with a decimal point. Reading accepts surrounding blanks and an exponent but refuses a text
 * that is not wholly a finite number. Writing goes through zero patterns or through a general form
 * without a pattern. The last test joins both directions: what is written near the largest double
 * must read back without an error.
 */
#include "model/errors.h"
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace kvir {
namespace {

const NumberText comma(",");
const NumberText point(".");

TEST(NumberText, ReadsNumbersWithTheLocaleSeparator)
{
    struct Case {
        const char* text;
        double value;
    };
    // Digits on one side of the separator are enough, so ",5" reads as 0.5 and "5," as 5. A value
    // too small for a double is no error: 1e-400 becomes 0, whereas 1e999 is refused in the next
    // test.
    const Case cases[] = {
        {"0,5", 0.5},           {"1,0", 1.0},    {"0,75e-5", 7.5e-6}, {"0,5e-2", 0.005},
        {"  -12,25  ", -12.25}, {"+3", 3.0},     {",5", 0.5},         {"5,", 5.0},
        {"1E3", 1000.0},        {"2e+2", 200.0}, {"0", 0.0},          {"1e-400", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(comma.toDouble(c.text), c.value) << c.text;
    EXPECT_EQ(point.toDouble("0.5"), 0.5);
}

TEST(NumberText, RejectsWhatIsNotAFiniteNumber)
{
    const char* bad[] = {"",    " ",   "abc", "1.5",   "1,5,0",  "1e",   "e5",   "-",
                         "1 5", "nan", "inf", "1e999", "-1e999", "0x10", "1,5x", ","};
    for (const char* text : bad) {
        try {
            comma.toDouble(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' ist kein gültiger Gleitkommawert");
        }
    }
    EXPECT_THROW(point.toDouble("0,5"), ConversionError);
}

TEST(NumberText, Patterns)
{
    struct Case {
        const char* pattern;
        double value;
        const char* text;
    };
    // Halves go away from zero: 0.125 gives 0,13 and 2.5 gives 003, where rounding to even would
    // give 0,12 and 002. A negative value that rounds to zero loses its minus sign. Rounding can
    // carry into the exponent: 9.996 becomes 10,00 and so 1,00e+01.
    const Case cases[] = {
        {"0.00", 1.4875, "1,49"},
        {"0.00", 2, "2,00"},
        {"0.00", 0.125, "0,13"},
        {"0.00", -0.125, "-0,13"},
        {"0.00", -0.001, "0,00"},
        {"0.00", 0.005, "0,01"},
        {"0.00", 0.0049, "0,00"},
        {"0.00", 99.999, "100,00"},
        {"0.00", 1234567.891, "1234567,89"},
        {"0.000", 0.0125, "0,013"},
        {"0.000", 2, "2,000"},
        {"0.000", 0, "0,000"},
        {"000", 160, "160"},
        {"000", 999, "999"},
        {"000", 5, "005"},
        {"000", 1234, "1234"},
        {"000", 2.5, "003"},
        {"000", -7, "-007"},
        {"0.00e+00", 7.5e-6, "7,50e-06"},
        {"0.00e+00", 0.005, "5,00e-03"},
        {"0.00e+00", 2.1e11, "2,10e+11"},
        {"0.00e+00", 0, "0,00e+00"},
        {"0.00e+00", -1.5e-4, "-1,50e-04"},
        {"0.00e+00", 9.996, "1,00e+01"},
        {"0.00e+00", 1e-100, "1,00e-100"},
        {"0.00e+00", 249.75, "2,50e+02"},
        {"0.00e+00", 6e-3, "6,00e-03"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(comma.format(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
    EXPECT_EQ(point.format("0.00e+00", 4.5e-8), "4.50e-08");
    EXPECT_EQ(comma.format("0.00e+00", std::numeric_limits<double>::infinity()), "INF");
}

TEST(NumberText, GeneralFormat)
{
    struct Case {
        double value;
        const char* text;
    };
    // At most fifteen significant digits are shown, so 0.1 + 0.2 loses its trailing 4 and gives
    // 0,3. 1e-4 is still written out, while 1e-5 and 1e15 take the exponent form.
    const Case cases[] = {
        {0, "0"},
        {100, "100"},
        {-100, "-100"},
        {1.5, "1,5"},
        {0.1 + 0.2, "0,3"},
        {1e-4, "0,0001"},
        {1e-5, "1E-5"},
        {-2.5e-7, "-2,5E-7"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1,5E20"},
        {0.000123, "0,000123"},
        {99, "99"},
        {2.0 / 3, "0,666666666666667"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(comma.general(c.value), c.text) << c.value;
}

// Rounding up the largest doubles would give texts that read as infinity.
TEST(NumberText, TheLargestDoublesReadBack)
{
    const double largest = std::numeric_limits<double>::max();
    // To fifteen digits the nearest text would be 1.79769313486232E308, which is above the largest
    // double, so the last digit stays 1. With three digits 1.80e+308 is avoided in the same way.
    EXPECT_EQ(point.general(largest), "1.79769313486231E308");
    EXPECT_EQ(point.general(-largest), "-1.79769313486231E308");
    EXPECT_EQ(point.format("0.00e+00", largest), "1.79e+308");
    EXPECT_EQ(point.format("0.00e+00", 1.794e308), "1.79e+308");
    EXPECT_EQ(point.format("0.00e+00", 1.7e308), "1.70e+308");
    EXPECT_EQ(point.general(1.7976931348623e308), "1.7976931348623E308");
    for (const double value : {largest, -largest, 1.7976931348623155e308})
        for (const char* pattern : {"0.00", "0.000", "000", "0.00e+00"})
            EXPECT_NO_THROW(point.toDouble(point.format(pattern, value))) << pattern << " " << value;
}

}  // namespace
}  // namespace kvir
