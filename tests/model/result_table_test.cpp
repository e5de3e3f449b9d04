/*
 * Checks the lines of a result table to the character: a header, an empty line, then a row for
 * each node from 0 to the given last index, as far as the result arrays hold values.
 */
#include "model/result_table.h"

#include <gtest/gtest.h>

namespace kvir {
namespace {

const NumberText comma(",");

TEST(ResultTable, HeaderAndColumns)
{
    TResults r;
    r.ResX = {0.0, 0.0125};
    r.ResW = {1.5e-4, -2e-3};
    r.ResV = {0.0, 1e-3};
    r.ResN = {499.5, -12345.0};
    r.ResM = {-0.5, 249.75};
    const auto lines = ResultTableLines(r, 1, 2.0, comma);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "     n      x             N              M              v              w");
    EXPECT_EQ(lines[0].size(), 72u);
    EXPECT_EQ(lines[1], "");
    // The w column shows ResW with its sign reversed, 1.5e-4 as -1,50e-04, while v keeps the sign
    // of ResV.
    EXPECT_EQ(lines[2], "     0    0,000       5,00e+02      -5,00e-01       0,00e+00      -1,50e-04");
    EXPECT_EQ(lines[3], "     1    0,013      -1,23e+04       2,50e+02       1,00e-03       2,00e-03");
    EXPECT_EQ(lines[2].size(), 75u);
}

TEST(ResultTable, ListsOnlyWhatTheArraysHold)
{
    TResults empty;
    EXPECT_EQ(ResultTableLines(empty, 160, 2.0, comma).size(), 2u);

    // Results without abscissae: x comes from the beam length.
    TResults r;
    r.ResW = r.ResV = r.ResN = r.ResM = std::vector<double>(161, 0.0);
    // 160 elements have 161 nodes; after the two heading lines node 160 stands in lines[162].
    const auto lines = ResultTableLines(r, 160, 2.0, comma);
    ASSERT_EQ(lines.size(), 163u);
    EXPECT_EQ(lines[162].substr(0, 15), "   160    2,000");
    EXPECT_EQ(ResultTableLines(r, -1, 2.0, comma).size(), 2u);
}

}  // namespace
}  // namespace kvir
