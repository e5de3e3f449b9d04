// What a message shows of text from outside: control bytes and broken
// UTF-8 escaped, every printable character kept.
#include "model/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kvir {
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

}  // namespace
}  // namespace kvir
