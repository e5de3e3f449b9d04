// The CSV table of a sweep: every line in the order of the frequencies,
// whatever the number of threads that form them.
#include "response/sweep_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kvir::TComplex;

TEST(SweepCsv, EveryLineInOrderOnAnyNumberOfThreads)
{
    // Enough lines for several waves of pieces on two threads, and a
    // last piece that is not full.
    constexpr std::size_t Lines = 10007;
    std::vector<double> f(Lines);
    std::vector<TComplex> z(Lines);
    for (std::size_t i = 0; i < Lines; ++i) {
        f[i] = 0.1 * double(i);
        z[i] = {std::sin(double(i)) * 1e-3, -std::cos(double(i)) / 7};
    }
    const std::string single = kvir::sweepCsv(f, z);
    for (int threads : {2, 3, 8}) {
        std::ostringstream out;
        kvir::writeSweepCsv(out, f, z, threads);
        ASSERT_EQ(out.str(), single) << threads << " threads";
    }

    std::istringstream lines(single);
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
    kvir::writeSweepCsv(out, {}, {}, 2);
    EXPECT_EQ(out.str(), "f,re,im,abs,phase_deg\n");
}

}  // namespace
