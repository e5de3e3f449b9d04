// The periodic response against single solves: three harmonics summed in
// time, a load's phase as a shift in time, the envelope as the largest
// value over the period, and what a periodic load may not be.
#include "response/load_harmonics.h"
#include "response/periodic_response.h"

#include "model/errors.h"
#include "response/beam_solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace kvir {
namespace {

// Each solve below gets its frequency as an argument, so no test sets model.f again; a test that
// needs another load amplitude changes its own copy.
ResponseCase defaultBeam()
{
    ResponseCase c;
    c.model.f = 0;
    return c;
}

// Re(z·e^(iθ)) written out once more, without the code under test.
double realAt(TComplex z, double theta)
{
    // The product's real part takes a minus sign from i·i = -1, which fixes the convention
    // e^(+iωt): z = i at θ = 90° gives -1, and a positive phase leads in time.
    return z.Re * std::cos(theta) - z.Imag * std::sin(theta);
}

// The reference is built from solves at 40, 80 and 120 rad/s, one for each harmonic, summed by
// realAt at each instant. All three phases are 0, so LoadAmp alone describes each load.
TEST(PeriodicResponse, ThreeHarmonicsAreTheSumOfThreeSingleSolves)
{
    const ResponseCase c = defaultBeam();
    const double omega = 40;
    const std::vector<LoadHarmonic> harmonics{{1, 999, 0}, {2, 300, 0}, {3, 100, 0}};
    const PeriodicResponse r = solvePeriodic(c, omega, harmonics);

    std::vector<BeamSolution> single;
    for (const LoadHarmonic& h : harmonics) {
        ResponseCase one = c;
        one.model.LoadAmp = h.amplitude;
        single.push_back(solveBeam(one, h.k * omega));
    }
    // 90 instants over one period of 2π/40 = 0.157 s give the third harmonic 30 samples per cycle.
    const int times = 90;
    for (int node : {0, 40, 80, 121, 160}) {
        // W is judged against its own peak over the period, known only after the loop. A relative
        // bound at each instant would fail where the sum passes through zero.
        double peak = 0, worst = 0;
        for (int j = 0; j < times; ++j) {
            const double t = 2 * std::numbers::pi / omega * j / times;
            double W = 0, M = 0;
            for (std::size_t h = 0; h < harmonics.size(); ++h) {
                W += realAt(single[h].amplitude[std::size_t(node)].W, harmonics[h].k * omega * t);
                M += realAt(single[h].amplitude[std::size_t(node)].M, harmonics[h].k * omega * t);
            }
            const NodeValues v = r.at(node, t);
            peak = std::max(peak, std::abs(W));
            worst = std::max(worst, std::abs(v.W - W));
            // M has a fixed bound instead, 1e-12 · 250 = 2.5e-10, so it can be checked at each
            // instant.
            EXPECT_NEAR(v.M, M, 1e-12 * 250) << "node " << node << ", t = " << t;
        }
        EXPECT_LE(worst, 1e-12 * peak) << "node " << node;
    }
}

TEST(PeriodicResponse, PhaseOfTheLoadShiftsItsResponseInTime)
{
    const ResponseCase c = defaultBeam();
    const double omega = 55;
    const PeriodicResponse shifted = solvePeriodic(c, omega, {{2, 500, 90}});
    const PeriodicResponse plain = solvePeriodic(c, omega, {{2, 500, 0}});
    // cos(2ωt + 90°) = cos(2ω(t + Δ)) with Δ = (π/2)/(2ω).
    const double delta = std::numbers::pi / 2 / (2 * omega);
    for (double t : {0.0, 0.01, 0.037}) {
        const NodeValues a = shifted.at(80, t), b = plain.at(80, t + delta);
        // The bound scales with the deflection at t = 0; the added 1e-18 keeps it above zero
        // should that value vanish. With ω = 55, Δ is 0.0143 s, an eighth of the fundamental
        // period and a quarter cycle of harmonic 2.
        EXPECT_NEAR(a.W, b.W, 1e-12 * std::abs(plain.at(80, 0).W) + 1e-18);
        EXPECT_NEAR(a.N, b.N, 1e-9);
    }
}

// A term with k = 0 has an angle of 0 at every t, so its value has to equal the solve's real part
// exactly, not merely to rounding.
TEST(PeriodicResponse, StaticPartIsTheSolveAtZeroFrequency)
{
    const ResponseCase c = defaultBeam();
    ResponseCase one = c;
    one.model.LoadAmp = 250;
    const BeamSolution s = solveBeam(one, 0);
    const PeriodicResponse r = solvePeriodic(c, 10, {{0, 250, 0}});
    for (double t : {0.0, 0.2, 0.5})
        EXPECT_EQ(r.at(80, t).W, s.amplitude[80].W.Re);
}

// With 72 samples the order 60 gets only 1.2 per cycle, so the largest sample alone could miss the
// peak by far. The envelope is therefore checked from both sides against a much denser sampling.
TEST(PeriodicResponse, EnvelopeIsTheLargestValueOverThePeriod)
{
    // The highest order 60 against 72 samples: peaks between the samples
    // lie up to 1 - cos(60π/72) below them.
    const PeriodicResponse r = solvePeriodic(defaultBeam(), 40, {{0, 100, 0}, {1, 999, 30}, {60, 300, -45}});
    const std::vector<NodeValues> peak = periodicEnvelope(r, 72);
    ASSERT_EQ(peak.size(), 161u);
    // 200000 instants give order 60 about 3333 per cycle, so reach is below 1 by only about
    // 4.4e-7.
    const int fine = 200000;
    for (int node : {0, 80, 160}) {
        double largestW = 0, largestN = 0;
        for (int j = 0; j < fine; ++j) {
            const NodeValues v = r.at(node, r.time(j, fine));
            largestW = std::max(largestW, std::abs(v.W));
            largestN = std::max(largestN, std::abs(v.N));
        }
        // The fine samples lie at most the factor cos(60π/fine) below it.
        const double reach = std::cos(60 * std::numbers::pi / fine);
        // The envelope may not lie below any fine sample, apart from rounding; the next check
        // keeps it from exceeding the largest one by more than the gap between samples allows.
        EXPECT_GE(peak[std::size_t(node)].W, largestW * (1 - 1e-15)) << node;
        EXPECT_LE(peak[std::size_t(node)].W * reach, largestW) << node;
        EXPECT_GE(peak[std::size_t(node)].N, largestN * (1 - 1e-15)) << node;
        EXPECT_LE(peak[std::size_t(node)].N * reach, largestN) << node;
    }
}

// A phase only shifts one harmonic in time and a negative amplitude only flips its sign, so
// neither changes the largest absolute value, and the reference solve can leave the phase out. At
// order 60, 360 samples lie 60° apart in the harmonic's cycle: the best sample could be as low as
// cos 30° = 0.866 of the modulus.
TEST(PeriodicResponse, EnvelopeOfOneHarmonicIsItsModulus)
{
    const struct {
        LoadHarmonic h;
        double omega;
    } cases[] = {{{20, 999, 188.43681}, 40}, {{1, 999, 0}, 40}, {{60, 300, 10}, 13}, {{7, -5, 90}, 3}};
    for (const auto& c : cases) {
        ResponseCase one = defaultBeam();
        one.model.LoadAmp = c.h.amplitude;
        const BeamSolution s = solveBeam(one, c.h.k * c.omega);
        const std::vector<NodeValues> peak = periodicEnvelope(solvePeriodic(defaultBeam(), c.omega, {c.h}), 360);
        for (std::size_t node : {0u, 80u, 121u}) {
            // To the rounding of the load's phase turned into the amplitude.
            EXPECT_DOUBLE_EQ(peak[node].W, std::hypot(s.amplitude[node].W.Re, s.amplitude[node].W.Imag)) << c.h.k;
            EXPECT_DOUBLE_EQ(peak[node].M, std::hypot(s.amplitude[node].M.Re, s.amplitude[node].M.Imag)) << c.h.k;
        }
    }
    // The static part alone: its value.
    const PeriodicResponse still = solvePeriodic(defaultBeam(), 10, {{0, -250, 0}});
    // The load is negative, so this also checks that the envelope holds absolute values; four
    // samples suffice for a constant.
    EXPECT_EQ(periodicEnvelope(still, 4)[80].W, std::abs(still.at(80, 0).W));
}

// Each amplitude is a finite double, but four of them already add up to 2e308, beyond the largest
// double of about 1.8e308, and there are 59.
TEST(PeriodicResponse, RefusesASumOfHarmonicsBeyondTheLargestNumber)
{
    std::vector<LoadHarmonic> harmonics;
    for (int k = 1; k < 60; ++k)
        harmonics.push_back({k, 5e307, 0});
    // Caught by hand because the message is checked as well as the type.
    try {
        solvePeriodic(defaultBeam(), 1, harmonics);
        ADD_FAILURE() << "the sum was given out";
    } catch (const FloatingPointError& e) {
        EXPECT_NE(std::string(e.what()).find(OverflowMessage), std::string::npos) << e.what();
    }
}

TEST(PeriodicResponse, RefusesWhatIsNoPeriodicLoad)
{
    const ResponseCase c = defaultBeam();
    const double nan = std::nan("");
    EXPECT_THROW(solvePeriodic(c, 0, {{1, 1, 0}}), std::invalid_argument);
    EXPECT_THROW(solvePeriodic(c, -3, {{1, 1, 0}}), std::invalid_argument);
    EXPECT_THROW(solvePeriodic(c, INFINITY, {{1, 1, 0}}), std::invalid_argument);
    EXPECT_THROW(solvePeriodic(c, 1, {}), std::invalid_argument);
    EXPECT_THROW(solvePeriodic(c, 1, {{-1, 1, 0}}), std::invalid_argument);
    // Both factors are finite here, but k·ω = 1e309 is not.
    EXPECT_THROW(solvePeriodic(c, 1e308, {{10, 1, 0}}), std::invalid_argument);
    EXPECT_THROW(solvePeriodic(c, 1, {{1, nan, 0}}), std::invalid_argument);
    EXPECT_THROW(solvePeriodic(c, 1, {{1, 1, INFINITY}}), std::invalid_argument);
}

struct HarmonicsText {
    const char* name;
    const char* text;
    const char* error;  // part of the message; nullptr when the text is good
};

// GoogleTest finds this overload by argument lookup and shows the row's name in its output instead
// of the raw struct.
void PrintTo(const HarmonicsText& row, std::ostream* out)
{
    *out << row.name;
}

class LoadHarmonicsText : public ::testing::TestWithParam<HarmonicsText> {};

// Every good text has to give the same three rows in file order, since the values checked here are
// shared: k = 0 first, amplitude 300 second, phase -45.5 last.
TEST_P(LoadHarmonicsText, ReadsOrNamesTheLine)
{
    const HarmonicsText& row = GetParam();
    if (row.error == nullptr) {
        const std::vector<LoadHarmonic> h = readLoadHarmonics(row.text, "h.csv");
        // Stops the test before the indexing below if the count is wrong.
        ASSERT_EQ(h.size(), 3u);
        EXPECT_EQ(h[0].k, 0);
        EXPECT_EQ(h[1].amplitude, 300);
        EXPECT_EQ(h[2].phaseDeg, -45.5);
        return;
    }
    try {
        readLoadHarmonics(row.text, "h.csv");
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(row.error), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LoadHarmonicsText,
    ::testing::Values(
        HarmonicsText{"plain", "k,amplitude,phase_deg\n0,100,0\n1,300,10\n3,5e1,-45.5\n", nullptr},
        HarmonicsText{"comments_blanks_crlf",
                      "# motor\r\nk,amplitude,phase_deg\r\n\r\n0,100,0\r\n1,300,0\r\n3,50,-45.5", nullptr},
        HarmonicsText{"empty", "", "h.csv: no header"},
        HarmonicsText{"header_only", "k,amplitude,phase_deg\n", "no harmonics"},
        HarmonicsText{"wrong_header", "k,A,phi\n1,2,3\n", "line 1: the header must be"},
        HarmonicsText{"missing_field", "k,amplitude,phase_deg\n1,2\n", "line 2: expected k,amplitude,phase_deg"},
        HarmonicsText{"extra_field", "k,amplitude,phase_deg\n1,2,3,\n", "line 2: expected"},
        HarmonicsText{"fractional_k", "k,amplitude,phase_deg\n1.5,2,3\n", "line 2: k must be a whole number"},
        HarmonicsText{"negative_k", "k,amplitude,phase_deg\n-1,2,3\n", "k must be a whole number"},
        HarmonicsText{"huge_k", "k,amplitude,phase_deg\n99999999999,2,3\n", "k must be a whole number"},
        HarmonicsText{"comma_decimal", "k,amplitude,phase_deg\n1,\"2,5\",3\n", "line 2: expected"},
        HarmonicsText{"not_a_number", "k,amplitude,phase_deg\n1,abc,3\n", "line 2: 'abc' is not a number"},
        HarmonicsText{"infinite", "k,amplitude,phase_deg\n1,1e999,3\n", "is not a number"}));

}  // namespace
}  // namespace kvir
