// Resonances of the calculator's beam against the natural frequencies of
// continuous beams.
//
// The model lumps the mass m = ρ·A·L/(n+1) at each of the n+1 nodes, so its
// interior carries μ = m/h = ρ·A·n/(n+1) per metre; the closed forms below
// use that μ. What remains between model and formula, at n = 160:
// - lumped masses and mid-element compliances: about +4e-6·k² for mode k;
// - support springs c in series with the beam: about -2·E·J·(kπ/L)²/(c·L),
//   below 1e-7 with c = 1e12 N/m;
// - damping: bE = 0 and bM = 1e-4 give damping ratios near 1e-6, which
//   move a peak by their square;
// - free ends: the end nodes carry a whole node mass m where the
//   continuous beam has m/2 there. A free-free mode has φ(end)² = 4·mean φ²,
//   so the two half masses add 4/n to the modal mass and lower every
//   frequency by 2/n (1.25 %); the formula includes that factor, and the
//   second-order remainder is below 4e-4 for the first four modes.
#include "response/resonance_search.h"

#include "modal/natural_frequencies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace kvir {
namespace {

using std::numbers::pi;

// 2, 4, ..., 1600 rad/s: fine enough to separate the first peaks.
std::vector<double> searchFrequencies()
{
    std::vector<double> f;
    for (int i = 1; i <= 800; ++i)
        f.push_back(2.0 * i);
    return f;
}

// Mass per metre of the model's interior [kg/m].
double lumpedMassPerLength(const TBeamModel& b)
{
    return b.Po * b.So * b.kE / (b.kE + 1.0);
}

// Timoshenko beam on simple supports, mode k: the smaller root ω² of
//   (S·q² - μ·ω²)·(E·J·q² + S - R·ω²) = S²·q²,  q = kπ/L,
// with shear stiffness S = So·Go (the model's shear compliance, no shear
// coefficient) and the model's rotary inertia per metre R = μ·Jo.
double simplySupportedTimoshenko(const TBeamModel& b, int k)
{
    const double q = k * pi / b.L;
    const double EJ = b.Eo * b.Jo;
    const double S = b.So * b.Go;
    const double mu = lumpedMassPerLength(b);
    const double R = mu * b.Jo;
    const double A = mu * R;
    const double B = mu * (EJ * q * q + S) + R * S * q * q;
    const double C = S * EJ * q * q * q * q;
    return std::sqrt(2 * C / (B + std::sqrt(B * B - 4 * A * C)));
}

// Euler-Bernoulli beam on simple supports: ω_k = (kπ/L)²·sqrt(E·J/μ).
double simplySupportedEulerBernoulli(const TBeamModel& b, int k)
{
    const double q = k * pi / b.L;
    return q * q * std::sqrt(b.Eo * b.Jo / lumpedMassPerLength(b));
}

// Euler-Bernoulli beam with free ends: ω_k = (β_k·L)²/L²·sqrt(E·J/μ), with
// the roots of cos(βL)·cosh(βL) = 1, lowered by the end masses (2/n).
double freeFreeEulerBernoulli(const TBeamModel& b, int k)
{
    const double betaL[] = {4.730040744862704, 7.853204624095838, 10.995607838001671, 14.137165491257464};
    const double x = betaL[k - 1];
    return x * x / (b.L * b.L) * std::sqrt(b.Eo * b.Jo / lumpedMassPerLength(b)) * (1 - 2.0 / b.kE);
}

// Light damping, a force at 0.3 m (a node, on no symmetry line of any
// mode), the deflection there.
ResponseCase lightlyDamped(SolverVariant variant)
{
    ResponseCase c;
    c.variant = variant;
    c.model.bE = 0;
    c.model.bM = 1e-4;
    c.model.u3 = 0.3;
    return c;
}

ResponseCase simplySupported(double shearModulus, double secondMoment, SolverVariant variant = SolverVariant::A)
{
    ResponseCase c = lightlyDamped(variant);
    c.model.u1 = 0;
    c.model.u2 = c.model.L;
    c.model.c1 = c.model.c2 = 1e12;
    c.model.Go = shearModulus;
    c.model.Jo = secondMoment;
    return c;
}

ResponseCase freeFree(SolverVariant variant)
{
    ResponseCase c = lightlyDamped(variant);
    c.model.c1 = c.model.c2 = 10;  // rigid-body modes near 0.5 rad/s, below the search
    c.model.Go = 1e16;             // shear flexibility negligible
    return c;
}

struct BeamRow {
    const char* name;
    ResponseCase c;
    double (*natural)(const TBeamModel&, int k);
    int modes;
    double tolerance;  // relative
};

void PrintTo(const BeamRow& row, std::ostream* out)
{
    *out << row.name;
}

class ResonancesOfTestBeams : public ::testing::TestWithParam<BeamRow> {};

TEST_P(ResonancesOfTestBeams, MatchNaturalFrequencies)
{
    const BeamRow& row = GetParam();
    const ResponseProbe probe{loadNode(row.c.model), ResponseQuantity::W};

    const std::vector<Resonance> found = findResonances(row.c, probe, searchFrequencies(), 2);

    ASSERT_GE(found.size(), std::size_t(row.modes));
    for (int k = 1; k <= row.modes; ++k) {
        const double expected = row.natural(row.c.model, k);
        EXPECT_NEAR(found[std::size_t(k) - 1].f / expected, 1.0, row.tolerance) << "mode " << k;
    }
}

// Both solvers model the same planar beam, so the same rows and
// tolerances hold for both.
auto testBeams(SolverVariant v)
{
    return ::testing::Values(
        // Shear made negligible: the Euler-Bernoulli beam.
        BeamRow{"SimplySupportedSlender", simplySupported(1e16, 4.5e-8, v), simplySupportedEulerBernoulli, 4, 1e-4},
        // A deep section of soft shear modulus: shear lowers mode 1 by 8.5 % and
        // mode 2 by 25 % from the Euler-Bernoulli values.
        BeamRow{"SimplySupportedShearSoft", simplySupported(2e9, 4.5e-6, v), simplySupportedTimoshenko, 2, 1e-4},
        BeamRow{"FreeFreeSlender", freeFree(v), freeFreeEulerBernoulli, 4, 5e-4});
}

std::string rowName(const ::testing::TestParamInfo<BeamRow>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(VariantA, ResonancesOfTestBeams, testBeams(SolverVariant::A), rowName);
INSTANTIATE_TEST_SUITE_P(VariantBPlus, ResonancesOfTestBeams, testBeams(SolverVariant::BPlus), rowName);

TEST(ResonanceSearch, ShearSoftBeamIsFarFromEulerBernoulli)
{
    // Guards the shear-soft row above: there the two formulas differ by far
    // more than the tolerance.
    const TBeamModel b = simplySupported(2e9, 4.5e-6).model;
    EXPECT_LT(simplySupportedTimoshenko(b, 1) / simplySupportedEulerBernoulli(b, 1), 0.92);
}

TEST(ResonanceSearch, RefinementDoesNotDependOnTheSampling)
{
    // Coarse and fine sampling bracket the same peaks differently; both
    // brackets end within 1e-6 of the frequency, so the results agree.
    // With the default damping (damping ratios near 2.5e-4) the magnitude
    // falls by at most (1e-6/2.5e-4)²/2 = 8e-6 over such a distance.
    ResponseCase c = simplySupported(1.6e11, 4.5e-8);
    c.model.bE = TBeamModel{}.bE;
    c.model.bM = TBeamModel{}.bM;
    const ResponseProbe probe{loadNode(c.model), ResponseQuantity::W};
    std::vector<double> fine;
    for (int i = 1; i <= 2400; ++i)
        fine.push_back(0.25 * i);

    const std::vector<Resonance> coarse = findResonances(c, probe, searchFrequencies());
    const std::vector<Resonance> dense = findResonances(c, probe, fine);

    ASSERT_GE(dense.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(coarse[k].f / dense[k].f, 1.0, 2 * ResonanceTolerance);
        EXPECT_NEAR(coarse[k].magnitude / dense[k].magnitude, 1.0, 1e-5);
    }
}

TEST(ResonanceSearch, PeakMagnitudeIsTheResponseThere)
{
    const ResponseCase c = simplySupported(1.6e11, 4.5e-8);
    const ResponseProbe probe{20, ResponseQuantity::M};
    const std::vector<Resonance> found = findResonances(c, probe, searchFrequencies());
    ASSERT_FALSE(found.empty());

    const SweepResult at = sweepFrequencies(c, {found[0].f}, {probe.node});
    EXPECT_EQ(found[0].magnitude, at.magnitudes(0, ResponseQuantity::M)[0]);
}

TEST(ResonanceSearch, MomentLoadExcitesTheSameModes)
{
    ResponseCase c = simplySupported(1e16, 4.5e-8);
    c.qm = 1;
    const std::vector<Resonance> found =
        findResonances(c, {loadNode(c.model), ResponseQuantity::V}, searchFrequencies());
    ASSERT_GE(found.size(), 2u);
    EXPECT_NEAR(found[0].f / simplySupportedEulerBernoulli(c.model, 1), 1.0, 1e-4);
    EXPECT_NEAR(found[1].f / simplySupportedEulerBernoulli(c.model, 2), 1.0, 1e-4);
}

struct PeakRow {
    const char* name;
    std::vector<double> magnitudes;
    std::vector<std::size_t> peaks;
};

void PrintTo(const PeakRow& row, std::ostream* out)
{
    *out << row.name;
}

class SampledPeaks : public ::testing::TestWithParam<PeakRow> {};

TEST_P(SampledPeaks, AreInteriorLocalMaxima)
{
    EXPECT_EQ(sampledPeaks(GetParam().magnitudes), GetParam().peaks);
}

INSTANTIATE_TEST_SUITE_P(Curves, SampledPeaks,
                         ::testing::Values(PeakRow{"TwoPeaks", {1, 3, 2, 5, 4}, {1, 3}},
                                           PeakRow{"EndsAreNoPeaks", {5, 1, 5}, {}},
                                           PeakRow{"PlateauCountsOnce", {1, 4, 4, 1}, {1}},
                                           PeakRow{"Rising", {1, 2, 3}, {}}, PeakRow{"TooShort", {1, 2}, {}},
                                           PeakRow{"UnboundedSampleIsAPeak", {1, INFINITY, 2}, {1}},
                                           PeakRow{"UnboundedRunCountsOnce", {1, INFINITY, INFINITY, 1}, {1}},
                                           PeakRow{"UnboundedAtTheEnds", {INFINITY, 1, 2, INFINITY}, {0, 3}},
                                           PeakRow{"NoFinitePeakBesideUnbounded", {1, 3, INFINITY, 2}, {2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without damping every peak of the default beam's response at the load is
// a pole: it is reported as unbounded, at a natural frequency of the same
// discrete beam; with the default damping the same peaks are finite. Mode
// 3 of Variant A is a pole whose neighbourhood rounding fills with
// magnitudes of either sign, which a search for the largest one alone
// reports as a finite peak.
TEST(ResonanceSearch, UndampedPeaksArePolesAtNaturalFrequencies)
{
    std::vector<double> grid;
    for (int i = 1; i <= 800; ++i)
        grid.push_back(2.0 * i);
    for (SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
        ResponseCase c;
        c.variant = variant;
        c.model.bE = 0;
        c.model.bM = 0;
        const ResponseProbe probe{loadNode(c.model), ResponseQuantity::W};
        const std::vector<Resonance> poles = findResonances(c, probe, grid);
        const std::vector<NaturalMode> modes = naturalModes(c.model, variant, 0, 8);
        ASSERT_EQ(poles.size(), 4u);  // the symmetric modes below 1600 rad/s
        for (const Resonance& r : poles) {
            EXPECT_EQ(r.kind, ResonanceKind::Unbounded) << "f = " << r.f;
            EXPECT_TRUE(std::isinf(r.magnitude));
            const auto nearest =
                std::min_element(modes.begin(), modes.end(), [&](const NaturalMode& a, const NaturalMode& b) {
                    return std::fabs(a.f - r.f) < std::fabs(b.f - r.f);
                });
            EXPECT_NEAR(r.f / nearest->f, 1, 1e-9);
        }

        c.model.bE = TBeamModel{}.bE;
        c.model.bM = TBeamModel{}.bM;
        for (const Resonance& r : findResonances(c, probe, grid)) {
            EXPECT_EQ(r.kind, ResonanceKind::Peak) << "f = " << r.f;
            EXPECT_TRUE(std::isfinite(r.magnitude));
        }
    }
}

TEST(ResonanceSearch, RejectsFrequenciesThatDoNotIncrease)
{
    const ResponseCase c;
    EXPECT_THROW(findResonances(c, {80, ResponseQuantity::W}, {10, 30, 20}), std::invalid_argument);
    EXPECT_THROW(findResonances(c, {80, ResponseQuantity::W}, {10, 10, 20}), std::invalid_argument);
}

}  // namespace
}  // namespace kvir
