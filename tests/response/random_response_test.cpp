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
    // The mean square of M at the load node by the trapezoid rule on a
    // grid fine enough to resolve the peaks.
    const int points = 200001;
    std::vector<double> f(points);
    for (int i = 0; i < points; ++i)
        f[std::size_t(i)] = 10 + (400 - 10) * double(i) / (points - 1);
    const std::vector<double> density = responseSpectrum(c, load, 80, ResponseQuantity::M, f);
    double m0 = 0;
    for (int i = 1; i < points; ++i)
        m0 += (density[std::size_t(i)] + density[std::size_t(i) - 1]) / 2 * (f[std::size_t(i)] - f[std::size_t(i) - 1]);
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

}  // namespace
}  // namespace kvir
