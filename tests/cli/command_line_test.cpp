// How kvir-cli reads whole numbers.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace kvir::cli {
namespace {

TEST(WholeNumber, ReadsTheRangeAndNamesTheOption)
{
    EXPECT_EQ(wholeNumber("elements", "160", 1, 10'000'000), 160);
    // The lower bound is inclusive, so 0 passes for the range 0 to 160.
    EXPECT_EQ(wholeNumber("node", "0", 0, 160), 0);
    struct Bad {
        const char* text;
        const char* message;
    };
    // 2147483648 is 2^31, one past a 32-bit int, and the next two overflow 64 bits as well; all
    // must get the range message rather than wrap. Malformed texts get the other message, which
    // quotes them and prints the control byte as an escape.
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
