/*
 * Calls frequencyGrid directly and pins down the values it returns for linear and logarithmic
 * spacing, and the ranges it must answer with std::invalid_argument.
 */
#include "response/frequency_grid.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace kvir {
namespace {

TEST(FrequencyGrid, LinearStepsAreEven)
{
    EXPECT_EQ(frequencyGrid(0, 100, 5, false), (std::vector<double>{0, 25, 50, 75, 100}));
}

TEST(FrequencyGrid, LogarithmicGridHitsWholeDecades)
{
    EXPECT_EQ(frequencyGrid(1, 1000, 4, true), (std::vector<double>{1, 10, 100, 1000}));
    const std::vector<double> f = frequencyGrid(3, 7, 9, true);
    // Both ends are compared exactly, so a last value that misses 7 through rounding fails, while
    // the inner values get a relative tolerance.
    EXPECT_EQ(f.front(), 3);
    EXPECT_EQ(f.back(), 7);
    // On an even logarithmic grid each inner value is the geometric mean of its neighbours, as in
    // 1, 10, 100, where 10·10 = 1·100.
    for (std::size_t i = 1; i + 1 < f.size(); ++i)
        EXPECT_NEAR(f[i] * f[i], f[i - 1] * f[i + 1], 1e-12 * f[i] * f[i]);
}

struct BadRange {
    double f0;
    double f1;
    int count;
    bool logarithmic;
};

class FrequencyGridRejects : public ::testing::TestWithParam<BadRange> {};

TEST_P(FrequencyGridRejects, BadRanges)
{
    const BadRange& r = GetParam();
    EXPECT_THROW(frequencyGrid(r.f0, r.f1, r.count, r.logarithmic), std::invalid_argument);
}

// 1.0000000000000002 is the next double above 1, so a grid of three or more values between the two
// must repeat one.
INSTANTIATE_TEST_SUITE_P(Ranges, FrequencyGridRejects,
                         ::testing::Values(BadRange{10, 5, 5, false},  // downwards
                                           BadRange{5, 5, 5, false},   // empty
                                           BadRange{0, 5, 1, false},   // one frequency
                                           BadRange{0, 5, 4, true},    // log from 0
                                           BadRange{-1, 5, 4, false},  // negative
                                           BadRange{0, std::numeric_limits<double>::infinity(), 4, false},
                                           BadRange{1, 1.0000000000000002, 100, false},  // repeats
                                           BadRange{1, 1.0000000000000002, 3, true}));

}  // namespace
}  // namespace kvir
