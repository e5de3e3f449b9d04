// The harmonics of a sampled load: a shifted cosine with a static part
// found exactly, a square wave's odd harmonics against a direct Fourier
// sum with the share of the mean square they carry, and samples that are
// no period.
#include "response/load_signal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>
#include <string>

namespace kvir {
namespace {

constexpr double pi = std::numbers::pi;

// n samples of one period of omega from t0, as CSV text; closing adds the
// sample at t0 + 2π/omega.
template <class Q>
std::string samples(double omega, int n, double t0, bool closing, Q q)
{
    std::string text = "t,Q\n";
    const double step = 2 * pi / omega / n;
    for (int j = 0; j < n + (closing ? 1 : 0); ++j) {
        const double t = t0 + j * step;
        char line[80];
        std::snprintf(line, sizeof line, "%.17g,%.17g\n", t, q(t));
        text += line;
    }
    return text;
}

TEST(LoadSignal, ShiftedCosineWithStaticPart)
{
    const double omega = 40;
    const auto q = [&](double t) { return 3 + 5 * std::cos(2 * omega * t + pi / 6); };
    for (bool closing : {false, true}) {
        const SignalHarmonics h =
            signalHarmonics(readLoadSignal(samples(omega, 32, 0.1, closing, q), "s.csv"), omega, 20, "s.csv");
        ASSERT_EQ(h.harmonics.size(), 2u) << "closing " << closing;
        EXPECT_EQ(h.harmonics[0].k, 0);
        EXPECT_NEAR(h.harmonics[0].amplitude, 3, 1e-13);
        EXPECT_EQ(h.harmonics[1].k, 2);
        EXPECT_NEAR(h.harmonics[1].amplitude, 5, 1e-13);
        EXPECT_NEAR(h.harmonics[1].phaseDeg, 30, 1e-10);
        EXPECT_NEAR(h.powerShare, 1, 1e-14);
    }
}

TEST(LoadSignal, SquareWaveKeepsItsOddHarmonicsAndTheirShare)
{
    const double omega = 10;
    const int n = 64;
    const auto square = [&](double t) { return std::fmod(t * omega, 2 * pi) < pi - 1e-9 ? 1.0 : -1.0; };
    const LoadSignal s = readLoadSignal(samples(omega, n, 0, false, square), "square.csv");
    const SignalHarmonics h = signalHarmonics(s, omega, 9, "square.csv");
    ASSERT_EQ(h.harmonics.size(), 5u);
    double kept = 0;
    for (std::size_t i = 0; i < h.harmonics.size(); ++i) {
        const LoadHarmonic& got = h.harmonics[i];
        EXPECT_EQ(got.k, int(2 * i + 1));
        // The Fourier sum written out: A_k e^(iφ_k) = (2/n) Σ Q_j e^(-ikω t_j).
        std::complex<double> c = 0;
        for (int j = 0; j < n; ++j)
            c += s.Q[std::size_t(j)] * std::exp(std::complex<double>(0, -got.k * omega * s.t[std::size_t(j)]));
        c *= 2.0 / n;
        EXPECT_NEAR(got.amplitude, std::abs(c), 1e-12);
        EXPECT_NEAR(got.phaseDeg, std::arg(c) * 180 / pi, 1e-9);
        kept += got.amplitude * got.amplitude / 2;
    }
    EXPECT_NEAR(h.powerShare, kept, 1e-12);  // the square wave's mean square is 1
    // The continuous square wave keeps (8/π²)·Σ 1/k² = 0.9596 up to k = 9.
    EXPECT_NEAR(h.powerShare, 0.9596, 0.01);
}

TEST(LoadSignal, RefusesSamplesThatAreNoPeriod)
{
    const auto one = [](double) { return 1.0; };
    const LoadSignal s = readLoadSignal(samples(40, 16, 0, false, one), "s.csv");
    EXPECT_THROW(signalHarmonics(s, 41, 20, "s.csv"), std::invalid_argument);
    const char* bad[] = {"",
                         "t,Q\n0,1\n",
                         "t,Q\n0,1\n1,2\n3,3\n",
                         "t,Q\n1,1\n0,2\n",
                         "time,Q\n0,1\n1,1\n",
                         "t,Q\n0,1,2\n1,1\n",
                         "t,Q\n0,x\n1,1\n"};
    for (const char* text : bad)
        EXPECT_THROW(readLoadSignal(text, "s.csv"), std::invalid_argument) << text;
}

}  // namespace
}  // namespace kvir
