// The load set on the beam (model/load_set.h): a real force at u3 is the
// single load bit for bit; loads superpose and a phase turns a load in the
// complex plane, in both single solves and in the frequency engine; the
// static deflection under uniform and triangular loads and the harmonic
// response to a uniform load approach the continuous beam's.
#include "modal/continuum_estimate.h"
#include "reference/amplitude_bits.h"
#include "response/beam_solution.h"
#include "response/beam_run.h"
#include "response/frequency_engine.h"
#include "response/result_csv.h"
#include "response/rounding_limit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace kvir {
namespace {

using testing::sameBits;

// The amplitudes at every node at f [rad/s]: the single solve, or the
// frequency engine when the case's arithmetic says Lanes.
std::vector<NodeAmplitude> amplitudes(const ResponseCase& c, double f)
{
    if (c.arithmetic == ResponseArithmetic::Extended)
        return solveBeam(c, f).amplitude;
    std::vector<int> nodes(std::size_t(c.model.kE) + 1);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i] = int(i);
    std::vector<NodeAmplitude> out(nodes.size());
    std::vector<FrequencyStatus> status(1);
    FrequencyEngine engine;
    const double fs[] = {f};
    engine.solve(c, fs, nodes, out, status);
    EXPECT_EQ(status[0].faults, 0) << "f = " << f;
    return out;
}

struct Solver {
    const char* name;
    SolverVariant variant;
    ResponseArithmetic arithmetic;
};

const Solver Solvers[] = {
    {"Variant A single solve", SolverVariant::A, ResponseArithmetic::Extended},
    {"Variant A engine", SolverVariant::A, ResponseArithmetic::Lanes},
    {"Variant B+ single solve", SolverVariant::BPlus, ResponseArithmetic::Extended},
    {"Variant B+ engine", SolverVariant::BPlus, ResponseArithmetic::Lanes},
};

ResponseCase caseOf(const Solver& solver)
{
    ResponseCase c;
    c.variant = solver.variant;
    c.arithmetic = solver.arithmetic;
    return c;
}

const double Frequencies[] = {0.0, 3.0, 180.0, 2500.0};

// The largest magnitude of each of W, V, N, M along the beam.
NodeAmplitude peaks(const std::vector<NodeAmplitude>& a)
{
    NodeAmplitude p{};
    for (const NodeAmplitude& x : a) {
        p.W.Re = std::max(p.W.Re, CAbs(x.W));
        p.V.Re = std::max(p.V.Re, CAbs(x.V));
        p.N.Re = std::max(p.N.Re, CAbs(x.N));
        p.M.Re = std::max(p.M.Re, CAbs(x.M));
    }
    return p;
}

// Every quantity of `got` within `relative` of the peak of that quantity
// in `expected`.
void expectClose(const std::vector<NodeAmplitude>& got, const std::vector<NodeAmplitude>& expected, double relative)
{
    ASSERT_EQ(got.size(), expected.size());
    const NodeAmplitude p = peaks(expected);
    const auto near = [&](TComplex x, TComplex y, double peak, const char* q, std::size_t i) {
        EXPECT_LE(CAbs(CMake(x.Re - y.Re, x.Imag - y.Imag)), relative * peak) << q << " at node " << i;
    };
    for (std::size_t i = 0; i < got.size(); ++i) {
        near(got[i].W, expected[i].W, p.W.Re, "W", i);
        near(got[i].V, expected[i].V, p.V.Re, "V", i);
        near(got[i].N, expected[i].N, p.N.Re, "N", i);
        near(got[i].M, expected[i].M, p.M.Re, "M", i);
    }
}

std::vector<NodeAmplitude> sum(const std::vector<NodeAmplitude>& a, const std::vector<NodeAmplitude>& b)
{
    std::vector<NodeAmplitude> s = a;
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i].W = CAdd(a[i].W, b[i].W);
        s[i].V = CAdd(a[i].V, b[i].V);
        s[i].N = CAdd(a[i].N, b[i].N);
        s[i].M = CAdd(a[i].M, b[i].M);
    }
    return s;
}

std::vector<NodeAmplitude> times(TComplex z, const std::vector<NodeAmplitude>& a)
{
    std::vector<NodeAmplitude> s = a;
    for (NodeAmplitude& x : s) {
        x.W = CMul(z, x.W);
        x.V = CMul(z, x.V);
        x.N = CMul(z, x.N);
        x.M = CMul(z, x.M);
    }
    return s;
}

// A force of 999 N at u3 = 1 m in a load set is the default beam's single
// load, and a moment there the single moment load, bit for bit, in every
// solver; so is a phase of whole turns.
TEST(LoadSet, RealPointLoadAtU3IsTheSingleLoadBitForBit)
{
    for (const Solver& solver : Solvers) {
        for (const int qm : {0, 1}) {
            for (const double phase : {0.0, 360.0, -720.0}) {
                const ResponseCase single = [&] {
                    ResponseCase c = caseOf(solver);
                    c.qm = qm;
                    return c;
                }();
                ResponseCase set = caseOf(solver);
                set.model.loads = {{qm == 0 ? LoadKind::Force : LoadKind::Moment, 1.0, 999.0, 0, 0, 0, 0, phase}};
                for (const double f : Frequencies) {
                    SCOPED_TRACE(::testing::Message()
                                 << solver.name << ", qm " << qm << ", phase " << phase << ", f " << f);
                    const std::vector<NodeAmplitude> a = amplitudes(single, f), b = amplitudes(set, f);
                    ASSERT_EQ(a.size(), b.size());
                    for (std::size_t i = 0; i < a.size(); ++i)
                        ASSERT_TRUE(sameBits(a[i], b[i])) << "node " << i;
                }
            }
        }
    }
}

// Two loads together are the sum of each alone, to 1e-12 of the peak, and
// a load of phase 90° is i times the load of phase 0 (30°: cos + i·sin),
// statically (the engine) and from the first resonances up. (At a few
// rad/s the nearly free overhangs cost a few more digits, as they do the
// single load.)
TEST(LoadSet, LoadsSuperposeAndPhasesTurnThem)
{
    const BeamLoad force{LoadKind::Force, 0.3, 700.0, 0, 0, 0, 0, 40};
    const BeamLoad moment{LoadKind::Moment, 1.7, -120.0};
    const BeamLoad distributed{LoadKind::Distributed, 0, 0, 0.45, 1.83, 300.0, -50.0, 0};
    const std::vector<std::vector<BeamLoad>> pairs = {
        {force, moment},
        {force, distributed},
        {moment, distributed},
    };
    for (const Solver& solver : Solvers) {
        ResponseCase c = caseOf(solver);
        c.model.u1 = 0.2;  // the left end overhangs, the right one too
        for (const double f : {0.0, 30.0, 180.0, 2500.0}) {
            SCOPED_TRACE(::testing::Message() << solver.name << ", f " << f);
            // Near f = 0 the free ends swamp the single solve's digits
            // (response/rounding_limit.h), and at f = 0 it gives them the
            // compliance 1000; the engine keeps its digits.
            if (roundingLimited(c, f) || (f == 0 && c.arithmetic == ResponseArithmetic::Extended))
                continue;
            for (const std::vector<BeamLoad>& pair : pairs) {
                ResponseCase both = c, first = c, second = c;
                both.model.loads = pair;
                first.model.loads = {pair[0]};
                second.model.loads = {pair[1]};
                expectClose(amplitudes(both, f), sum(amplitudes(first, f), amplitudes(second, f)), 1e-12);
            }
            for (BeamLoad load : {force, moment, distributed}) {
                ResponseCase turned = c, real = c;
                load.phaseDeg = 0;
                real.model.loads = {load};
                const std::vector<NodeAmplitude> a0 = amplitudes(real, f);
                for (const double phase : {90.0, 30.0, -90.0}) {
                    load.phaseDeg = phase;
                    turned.model.loads = {load};
                    const double phi = phase * std::numbers::pi / 180;
                    expectClose(amplitudes(turned, f), times(CMake(std::cos(phi), std::sin(phi)), a0), 1e-12);
                }
            }
        }
    }
}

// A beam on supports of 1e12 N/m with the options that make it converge
// at second order, no damping.
TBeamModel convergingBeam(int n, double u1, double u2)
{
    TBeamModel model;
    model.kE = n;
    model.u1 = u1;
    model.u2 = u2;
    model.u3 = u1;
    model.c1 = 1e12;
    model.c2 = 1e12;
    model.bE = 0;
    model.bM = 0;
    model.Options.halvedEndMasses = true;
    model.Options.physicalRotaryInertia = true;
    return model;
}

// The deflection W [m] at node `node` of the n-element beam at f, for the
// node that lies at the same abscissa x [m] whatever n.
double deflectionAt(const ResponseCase& c, int n, double x, double f)
{
    ResponseCase refined = c;
    refined.model = refinedModel(c.model, n / c.model.kE);
    const int node = int(std::lround(x / refined.model.L * n));
    return amplitudes(refined, f)[std::size_t(node)].W.Re;
}

struct ClosedFormCase {
    const char* name;
    double u1, u2;  // supports [m]
    BeamLoad load;  // on the beam of length 2 m
    double x;       // where the deflection is taken [m]
    double (*closedForm)(
        double);  // the continuous beam's deflection [m] for q = 1000 N/m, with EI, G·So of the default
};

constexpr double q = 1000;              // [N/m]
constexpr double EI = 2.1e11 * 4.5e-8;  // [N·m²]
constexpr double GSo = 1.6e11 * 0.006;  // [N], shear coefficient 1
constexpr double c = 1e12;              // support stiffness [N/m]
constexpr double L = 2;                 // [m]

// Static deflection at the middle of the span under a uniform load:
// bending 5qL⁴/(384 EI), shear qL²/(8 G·So), the supports qL/(2c).
double uniformSimplySupported(double)
{
    return 5 * q * L * L * L * L / (384 * EI) + q * L * L / (8 * GSo) + q * L / (2 * c);
}

// A load rising from 0 to q along the span: half of the uniform load's at
// the middle (it and its mirror image make the uniform load).
double triangularSimplySupported(double)
{
    return uniformSimplySupported(0) / 2;
}

// Supports at 0 and a = 1 m, the uniform load on the overhang of length
// b = 1 m: tip deflection q·b³(4a + 3b)/(24 EI) in bending, q·b²·L/(2a·G·So)
// in shear (M/(G·So) plus the straight line through the supports), and the
// supports' line: R1 = -q·b²/(2a), R2 = q·b·(a + b/2)/a over c.
double uniformOverhang(double)
{
    const double a = 1, b = 1;
    const double R1 = -q * b * b / (2 * a), R2 = q * b * (a + b / 2) / a;
    const double w1 = R1 / c, w2 = R2 / c;
    return q * b * b * b * (4 * a + 3 * b) / (24 * EI) + q * b * b * L / (2 * a * GSo) + w1 + (w2 - w1) * L / a;
}

// The static deflection of the discrete beam at n, 2n, 4n elements (the
// frequency engine's stiffness march at f = 0, both variants) brackets the
// continuous beam's with the continuum estimate, and the estimate's order
// is 2.
TEST(LoadSet, StaticDeflectionApproachesTheContinuousBeam)
{
    const ClosedFormCase cases[] = {
        {"uniform load, simply supported",
         0,
         L,
         {LoadKind::Distributed, 0, 0, 0, L, q, q},
         1.0,
         uniformSimplySupported},
        {"triangular load, simply supported",
         0,
         L,
         {LoadKind::Distributed, 0, 0, 0, L, 0, q},
         1.0,
         triangularSimplySupported},
        {"triangular load given right to left",
         0,
         L,
         {LoadKind::Distributed, 0, 0, L, 0, q, 0},
         1.0,
         triangularSimplySupported},
        {"uniform load on an overhang", 0, 1, {LoadKind::Distributed, 0, 0, 1, L, q, q}, L, uniformOverhang},
    };
    for (const ClosedFormCase& row : cases) {
        for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
            SCOPED_TRACE(::testing::Message() << row.name << ", variant " << int(variant));
            ResponseCase c;
            c.variant = variant;
            c.model = convergingBeam(40, row.u1, row.u2);
            c.model.loads = {row.load};
            const ContinuumEstimate e = richardsonEstimate(deflectionAt(c, 40, row.x, 0), deflectionAt(c, 80, row.x, 0),
                                                           deflectionAt(c, 160, row.x, 0));
            const double w = row.closedForm(row.x);
            ASSERT_TRUE(e.valid());
            EXPECT_NEAR(e.order, 2, 0.05);
            EXPECT_LE(std::abs(e.value - w), e.error) << "w " << w << ", discrete " << e.value;
            EXPECT_LE(std::abs(e.continuous - w), 1e-6 * std::abs(w)) << "w " << w;
        }
    }
}

// The harmonic response of the simply supported Timoshenko beam with
// rotary inertia to a uniform load q, at mid-span: the series over the odd
// modes sin(kπx/L), each load term 4q/(kπ) answered by
//     W_k·(κGA·β² − ρA·f² − (κGA·β)²/(EI·β² + κGA − ρI·f²)) = p_k, β = kπ/L,
// κ = 1, without damping.
double timoshenkoUniformLoadAtMidSpan(const TBeamModel& m, double f)
{
    const double GA = m.Go * m.So, EJ = m.Eo * m.Jo, rA = m.Po * m.So, rI = m.Po * m.Jo;
    double w = 0;
    for (int k = 1; k < 200001; k += 2) {
        const double beta = k * std::numbers::pi / m.L;
        const double p = 4 * q / (k * std::numbers::pi);
        const double stiffness =
            GA * beta * beta - rA * f * f - GA * beta * GA * beta / (EJ * beta * beta + GA - rI * f * f);
        w += p / stiffness * ((k / 2) % 2 == 0 ? 1 : -1);  // sin(kπ/2)
    }
    return w;
}

TEST(LoadSet, HarmonicUniformLoadApproachesTheModalSeries)
{
    for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
        for (const double f : {150.0, 900.0, 4000.0}) {
            SCOPED_TRACE(::testing::Message() << "variant " << int(variant) << ", f " << f);
            ResponseCase c;
            c.variant = variant;
            c.arithmetic = ResponseArithmetic::Extended;
            c.model = convergingBeam(40, 0, L);
            c.model.loads = {{LoadKind::Distributed, 0, 0, 0, L, q, q}};
            const ContinuumEstimate e = richardsonEstimate(deflectionAt(c, 40, 1.0, f), deflectionAt(c, 80, 1.0, f),
                                                           deflectionAt(c, 160, 1.0, f));
            const double w = timoshenkoUniformLoadAtMidSpan(c.model, f);
            ASSERT_TRUE(e.valid());
            EXPECT_LE(std::abs(e.value - w), e.error) << "series " << w << ", discrete " << e.value;
        }
    }
}

// A saved result names the load set in its comment line, each load with
// its unit and, when it has one, its phase; the single load as before.
TEST(LoadSet, ASavedResultNamesTheLoads)
{
    BeamRun run;
    run.f = 100;
    run.beam.model.loads = {{LoadKind::Force, 0.5, 100.0, 0, 0, 0, 0, 30},
                            {LoadKind::Moment, 2.0, -5.0},
                            {LoadKind::Distributed, 0, 0, 0.0, 1.2, 50.0, 10.0, 0}};
    run.solution = solveBeam(run.beam, run.f);
    const std::string text = resultCsv(run);
    EXPECT_NE(text.find("; T = 0 N; loads = force 100 N at 0.5 m phase 30 deg + moment -5 N*m at 2 m + distributed "
                        "50 N/m to 10 N/m from 0 m to 1.2 m; L = 2 m;"),
              std::string::npos)
        << text.substr(0, text.find('\n'));
    run.beam.model.loads.clear();
    EXPECT_NE(resultCsv(run).find("; T = 0 N; Q = 999 N at u3 = 1 m; L = 2 m;"), std::string::npos);
}

}  // namespace
}  // namespace kvir
