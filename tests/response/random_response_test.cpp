// The response to a random load: white noise over the first two natural
// frequencies of the simply supported beam against the sum of the two
// modes' closed forms (Miles' single-mode integral), the adaptive integral
// against a plain sum on a fine grid with its error estimate bracketing
// the difference, and the density table's reading.
#include "response/random_response.h"

#include "modal/natural_frequencies.h"
#include "response/frequency_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace kvir {
namespace {

constexpr double pi = std::numbers::pi;

// The beam on two stiff end supports, loaded at the quarter point, damped
// only at the nodes (bM), so that its modes are the sine shapes of the
// uniform chain.
ResponseCase simplySupportedQuarterLoad()
{
    ResponseCase c;
    c.model.u1 = 0;
    c.model.u2 = c.model.L;
    c.model.c1 = 1e12;
    c.model.c2 = 1e12;
    c.model.u3 = 0.5;
    c.model.bE = 0;
    return c;
}

TEST(RandomResponse, WhiteNoiseOnTwoModesIsTheSumOfTheirMilesIntegrals)
{
    ResponseCase c = simplySupportedQuarterLoad();
    const TBeamModel& model = c.model;
    const int n = model.kE;
    const std::vector<NaturalMode> modes = naturalModes(model, SolverVariant::A, 0, 3);
    const double m = model.L * model.So * model.Po / (n + 1);  // node mass [kg]
    // A node's dashpot bM acts on its deflection and, with the same number,
    // on its rotation, which is kπ/L times the deflection's amplitude in
    // mode k: the modal damping ratio ζ_k = bM·(1 + (kπ/L)²)/(2·m·ω_k).
    const auto dampingFactor = [&](int k) { return 1 + std::pow(k * pi / model.L, 2); };
    c.model.bM = 2 * 0.01 * m * modes[0].f / dampingFactor(1);  // ζ_1 = 1 %
    const double band0 = 0.3 * modes[0].f, band1 = (modes[1].f + modes[2].f) / 2;
    const LoadDensity white{{band0, band1}, {1.0, 1.0}};  // S0 = 1 N²/(rad/s)

    const RandomResponse r = randomResponse(c, white, {modes[0].f, modes[1].f});
    EXPECT_FALSE(r.unbounded);
    EXPECT_LT(r.relativeError, 1e-3);

    // Miles: ∫₀^∞ |φ_k(j)φ_k(p)/(M_k(ω_k² − ω² + 2iζ_kω_kω))|²·S0 dω
    //      = (φ_k(j)φ_k(p)/M_k)²·π·S0/(4·ζ_k·ω_k³), M_k = m·n/2.
    const int p = 40;  // the load node
    for (int j : {40, 80, 120}) {
        double expected = 0;
        for (int k = 1; k <= 2; ++k) {
            const double wk = modes[std::size_t(k - 1)].f;
            const double zeta = c.model.bM * dampingFactor(k) / (2 * m * wk);
            const double phi = std::sin(k * pi * j / n) * std::sin(k * pi * p / n) / (m * n / 2);
            expected += phi * phi * pi / (4 * zeta * wk * wk * wk);
        }
        EXPECT_NEAR(r.rms[std::size_t(j)].W, std::sqrt(expected), 0.01 * std::sqrt(expected)) << "node " << j;
    }
}

TEST(RandomResponse, AdaptiveIntegralAgreesWithAFineGridWithinItsEstimate)
{
    ResponseCase c;  // the default beam, damped
    const LoadDensity load{{10, 60, 200, 400}, {2.0, 5.0, 5.0, 0.5}};
    const RandomResponse r = randomResponse(c, load, {76.96, 126.2});
    // The mean square of M at the load node by Simpson's rule in ln f on a
    // geometric grid fine enough to resolve the peaks.
    const int points = 40001;
    const double h = std::log(400.0 / 10) / (points - 1);
    std::vector<double> f(points);
    for (int i = 0; i < points; ++i)
        f[std::size_t(i)] = 10 * std::exp(h * i);
    f.back() = 400;  // not a rounding beyond the table's last point
    const std::vector<double> density = responseSpectrum(c, load, 80, ResponseQuantity::M, f);
    double m0 = 0;
    for (int i = 0; i < points; ++i) {
        const double weight = (i == 0 || i == points - 1) ? 1 : (i % 2 ? 4 : 2);
        m0 += weight * density[std::size_t(i)] * f[std::size_t(i)] * h / 3;
    }
    const double adaptive = r.rms[80].M * r.rms[80].M;
    EXPECT_LT(r.relativeError, 1e-3);
    EXPECT_NEAR(adaptive, m0, std::max(r.relativeError, 1e-6) * m0);
    // Rice's rate lies between the band's ends over 2π.
    EXPECT_GT(r.crossings[80].M, 10 / (2 * pi));
    EXPECT_LT(r.crossings[80].M, 400 / (2 * pi));
}

TEST(RandomResponse, QuantityZeroBySymmetryIsGivenAsZeroAndNamed)
{
    // The default beam, symmetric about its middle node 80 where the force
    // acts: V vanishes there, and what the integral gives is rounding.
    const ResponseCase c;
    const LoadDensity load{{2 * pi * 5, 2 * pi * 60}, {2 / (2 * pi), 2 / (2 * pi)}};
    const RandomResponse r = randomResponse(c, load, naturalFrequenciesBelow(c.model, c.variant, c.T, load.f.back()));
    EXPECT_TRUE(r.zeroAt(80, ResponseQuantity::V));
    EXPECT_EQ(r.rms[80].V, 0.0);
    EXPECT_EQ(r.crossings[80].V, 0.0);
    // Beside it, and the other quantities at it, are no zeros.
    EXPECT_FALSE(r.zeroAt(79, ResponseQuantity::V));
    EXPECT_GT(r.rms[79].V, 1e-9 * r.rms[40].V);
    for (ResponseQuantity q : {ResponseQuantity::W, ResponseQuantity::N, ResponseQuantity::M})
        EXPECT_FALSE(r.zeroAt(80, q));
    EXPECT_GT(r.rms[80].W, 0);
    EXPECT_EQ(zeroAtNodesNote(r), "zero by symmetry or a node of the response, given as 0: V at node 80");
    EXPECT_EQ(zeroAtNodesNote(r, 79), "");
}

TEST(LoadDensity, ReadsRadiansOrHertzAndInterpolatesLogLog)
{
    const LoadDensity s = readLoadDensity("# shaker\nf,S\n10,1\n1000,100\n", "p.csv");
    EXPECT_DOUBLE_EQ(s.at(100), 10);  // a line of slope 1 on log-log axes
    EXPECT_EQ(s.at(5), 0);
    EXPECT_EQ(s.at(2000), 0);
    const LoadDensity hz = readLoadDensity("f_hz,S\n1,2\n2,2\n", "p.csv");
    EXPECT_DOUBLE_EQ(hz.f[1], 4 * pi);
    EXPECT_DOUBLE_EQ(hz.S[0], 2 / (2 * pi));  // the same mean square per band
    for (const char* bad : {"", "f,S\n1,1\n", "freq,S\n1,1\n2,1\n", "f,S\n2,1\n1,1\n", "f,S\n1,-1\n2,1\n",
                            "f,S\n1,0\n2,0\n", "f,S\n1,x\n2,1\n", "f,S\n1,1,1\n2,1\n"})
        EXPECT_THROW(readLoadDensity(bad, "p.csv"), std::invalid_argument) << bad;
}

TEST(LoadDensity, InterpolatesInLogarithmsWhereTheRatiosOfTwoPointsOverflow)
{
    // S = S0·(f/f0)^p in long double, p = ln(S1/S0)/ln(f1/f0).
    const auto line = [](long double f0, long double S0, long double f1, long double S1, long double f) {
        const long double p = (std::log(S1) - std::log(S0)) / (std::log(f1) - std::log(f0));
        return double(std::exp(std::log(S0) + p * (std::log(f) - std::log(f0))));
    };
    const struct {
        double f0, S0, f1, S1, f, tolerance;
    } cases[] = {
        {100, 1e-307, 1000, 100, 999, 1e-14},   // S1/S0 beyond the doubles
        {100, 1e-307, 1000, 100, 101, 1e-13},   // near its low end
        {1e-310, 1, 1000, 2, 1, 1e-14},         // f1/f0 beyond the doubles
        {10, 1e-160, 1000, 1e160, 100, 1e-13},  // S0·S1 = 1: S(100) = 1
        {10, 1e308, 1000, 1e-308, 500, 1e-11},  // 1e-216, the sum of the logarithms
        {10, 2, 20, 2, 15, 0},
    };
    for (const auto& c : cases) {
        const LoadDensity s{{c.f0, c.f1}, {c.S0, c.S1}};
        const double expected = line(c.f0, c.S0, c.f1, c.S1, c.f);
        EXPECT_NEAR(s.at(c.f), expected, c.tolerance * expected) << c.f0 << " " << c.S0 << " " << c.f1 << " " << c.S1;
    }
    // The exact integral: of S = f, of S = 1/f, of a constant, of the
    // linear piece from f = 0, and across points.
    EXPECT_DOUBLE_EQ((LoadDensity{{1, 2}, {1, 2}}.integral(1, 2)), 1.5);
    EXPECT_DOUBLE_EQ((LoadDensity{{1, 10}, {1, 0.1}}.integral(1, std::exp(1.0))), 1.0);
    EXPECT_DOUBLE_EQ((LoadDensity{{10, 300}, {3, 3}}.integral(0, 1000)), 870.0);
    EXPECT_DOUBLE_EQ((LoadDensity{{0, 2, 4}, {0, 2, 2}}.integral(1, 3)), 1.5 + 2);
    EXPECT_NEAR((LoadDensity{{499.9, 500, 500.1}, {1e-4, 1e3, 1e-4}}.integral(0, 1e4)), 2 * 1e3 * 500 / 80601.6, 2e-3);
}

// The density divided by a power of ten gives RMS values divided by its
// root, to the ends of the doubles; the sums never overflow where the
// RMS does not.
TEST(RandomResponse, ScalesWithTheDensityToTheEndsOfTheDoubles)
{
    const ResponseCase c;
    const std::vector<double> split{76.96, 126.2};
    const RandomResponse unit = randomResponse(c, LoadDensity{{10, 300}, {1, 1}}, split);
    for (const double scale : {1e308, 1e-300}) {
        const RandomResponse r = randomResponse(c, LoadDensity{{10, 300}, {scale, scale}}, split);
        for (std::size_t node : {0u, 80u, 160u})
            for (double NodeValues::*q : {&NodeValues::W, &NodeValues::N, &NodeValues::M}) {
                const double expected = unit.rms[node].*q * std::sqrt(scale);
                EXPECT_NEAR(r.rms[node].*q, expected, 1e-12 * expected) << scale << " node " << node;
                EXPECT_DOUBLE_EQ(r.crossings[node].*q, unit.crossings[node].*q);
            }
        EXPECT_LT(r.relativeError, 1e-4);
    }
}

// Tables whose log-log lines overflowed in their ratios: finite results
// that agree with an independent quadrature fine enough for the peaks.
TEST(RandomResponse, TablesAtTheEndsOfTheDoublesGiveTheIntegral)
{
    const ResponseCase c;
    const LoadDensity tables[] = {
        {{10, 100, 1000}, {100, 1e-307, 100}},
        {{0, 1e-310, 400}, {0, 1, 1}},
        {{10, 400}, {1e-160, 1e160}},
    };
    for (const LoadDensity& load : tables) {
        const RandomResponse r =
            randomResponse(c, load, naturalFrequenciesBelow(c.model, c.variant, c.T, load.f.back()));
        const double lo = std::max(load.f.front(), 1e-3), hi = load.f.back();
        // Simpson's rule in ln f on a geometric grid: the density's log-log
        // lines and the peaks' widths, both relative to f, are resolved
        // alike at every frequency.
        const int points = 40001;
        const double h = std::log(hi / lo) / (points - 1);
        std::vector<double> f(points);
        for (int i = 0; i < points; ++i)
            f[std::size_t(i)] = lo * std::exp(h * i);
        f.back() = hi;  // not a rounding beyond the table's last point
        const std::vector<double> density = responseSpectrum(c, load, 80, ResponseQuantity::N, f);
        double m0 = 0;
        for (int i = 0; i < points; ++i) {
            const double weight = (i == 0 || i == points - 1) ? 1 : (i % 2 ? 4 : 2);
            m0 += weight * density[std::size_t(i)] * f[std::size_t(i)] * h / 3;
        }
        ASSERT_TRUE(std::isfinite(r.rms[80].N) && std::isfinite(r.relativeError)) << load.S[1];
        EXPECT_NEAR(r.rms[80].N * r.rms[80].N, m0, std::max(r.relativeError, 1e-6) * m0 + 1e-5 * m0) << load.S[1];
    }
}

// A narrow line in a table of more points than start the intervals: its
// mean square is found as in a table of its own few points, and the
// error stated covers the difference.
TEST(RandomResponse, ALineBetweenThePointsOfALongTableIsFound)
{
    const ResponseCase c;
    const std::vector<double> split = naturalFrequenciesBelow(c.model, c.variant, c.T, 2000);
    LoadDensity dense;
    for (int i = 0; i <= 96; ++i) {
        const double f = 10 * std::pow(200.0, i / 96.0);
        if (f > 499.9 && dense.f.back() < 499.9)
            for (const auto& [fl, Sl] : {std::pair{499.9, 1e-4}, {500.0, 1e3}, {500.1, 1e-4}}) {
                dense.f.push_back(fl);
                dense.S.push_back(Sl);
            }
        dense.f.push_back(f);
        dense.S.push_back(1e-4);
    }
    ASSERT_EQ(dense.f.size(), 100u);
    const LoadDensity few{{10, 499.9, 500, 500.1, 2000}, {1e-4, 1e-4, 1e3, 1e-4, 1e-4}};
    const RandomResponse r = randomResponse(c, dense, split);
    const RandomResponse reference = randomResponse(c, few, split);
    for (std::size_t node : {40u, 80u}) {
        const double m0 = r.rms[node].N * r.rms[node].N, expected = reference.rms[node].N * reference.rms[node].N;
        EXPECT_NEAR(m0, expected, (r.relativeError + reference.relativeError) * expected) << node;
    }
    EXPECT_LT(r.relativeError, 1e-4);
}

}  // namespace
}  // namespace kvir
