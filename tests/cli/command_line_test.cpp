// What kvir-cli shows of the user's text, and how it reads whole numbers.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace kvir::cli {
namespace {

TEST(Printable, EscapesControlBytesAndBrokenUtf8)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"--f", "--f"},
        {"1\t5", "1\\x095"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x7f", "\\x7f"},
        {"--l\xc3\xa4nge", "--l\xc3\xa4nge"},      // ä
        {"\xe2\x82\xac", "\xe2\x82\xac"},          // €
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},  // a four-byte character
        {"--fr\xff", "--fr\\xff"},                 // no UTF-8 byte
        {"\xc3", "\\xc3"},                         // cut off
        {"\xc0\xaf", "\\xc0\\xaf"},                // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},       // surrogate
        {"\xc2\x85", "\\xc2\\x85"},                // C1 control
    };
    for (const Case& c : cases)
        EXPECT_EQ(printable(c.text), c.shown) << c.shown;
    EXPECT_EQ(quoted("1\n"), "'1\\x0a'");
}

TEST(WholeNumber, ReadsTheRangeAndNamesTheOption)
{
    EXPECT_EQ(wholeNumber("elements", "160", 1, 10'000'000), 160);
    EXPECT_EQ(wholeNumber("node", "0", 0, 160), 0);
    struct Bad {
        const char* text;
        const char* message;
    };
    const Bad bad[] = {
        {"2147483648", "--elements must lie between 1 and 10000000"},
        {"99999999999999999999999", "--elements must lie between 1 and 10000000"},
        {"-99999999999999999999999", "--elements must lie between 1 and 10000000"},
        {"0", "--elements must lie between 1 and 10000000"},
        {"1.5", "--elements: '1.5' is not a whole number"},
        {"", "--elements: '' is not a whole number"},
        {"+5", "--elements: '+5' is not a whole number"},
        {"5\x01", "--elements: '5\\x01' is not a whole number"},
    };
    for (const Bad& b : bad) {
        try {
            wholeNumber("elements", b.text, 1, 10'000'000);
            ADD_FAILURE() << "accepted " << b.text;
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), b.message);
        }
    }
}

}  // namespace
}  // namespace kvir::cli
