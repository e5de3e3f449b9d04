// The CSV table of a sweep: every line in the order of the frequencies,
// across the blocks in which the text goes out.
#include "response/sweep_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kvir::TComplex;

TEST(SweepCsv, EveryLineInOrderAcrossItsBlocks)
{
    // Some sixteen blocks of text, the last one not full.
    constexpr std::size_t Lines = 10007;
    std::vector<double> f(Lines);
    std::vector<TComplex> z(Lines);
    for (std::size_t i = 0; i < Lines; ++i) {
        f[i] = 0.1 * double(i);
        z[i] = {std::sin(double(i)) * 1e-3, -std::cos(double(i)) / 7};
    }
    const std::string text = kvir::sweepCsv(f, z);

    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "f,re,im,abs,phase_deg");
    for (std::size_t i = 0; i < Lines; ++i) {
        ASSERT_TRUE(std::getline(lines, line)) << "line " << i << " is missing";
        std::istringstream fields(line);
        std::string field;
        std::getline(fields, field, ',');
        ASSERT_EQ(std::stod(field), f[i]) << line;
        std::getline(fields, field, ',');
        ASSERT_EQ(std::stod(field), z[i].Re) << line;
        std::getline(fields, field, ',');
        ASSERT_EQ(std::stod(field), z[i].Imag) << line;
    }
    EXPECT_FALSE(std::getline(lines, line));
}

TEST(SweepCsv, NoFrequenciesGiveTheHeaderAlone)
{
    std::ostringstream out;
    kvir::writeSweepCsv(out, {}, {});
    EXPECT_EQ(out.str(), "f,re,im,abs,phase_deg\n");
}

}  // namespace
