// A beam with parts (supports, masses, absorbers) under a load set: the
// loads land on general rows as on default ones. A real point load at u3
// in a set is the single load bit for bit in the general marches of both
// single solves and both lane solvers; a set of forces, moments and a
// distributed load with phases gives the same response from both
// variants, single solve and engine alike, and superposes.
#include "model/parameter_intake.h"
#include "reference/amplitude_bits.h"
#include "reference/parts_cases.h"
#include "response/beam_solution.h"
#include "response/frequency_engine.h"
#include "response/rounding_limit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvir {
namespace {

using test::PartsCase;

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

ResponseCase caseOf(const PartsCase& row, const Solver& solver, const std::vector<BeamLoad>& loads)
{
    ResponseCase c;
    c.variant = solver.variant;
    c.arithmetic = solver.arithmetic;
    c.qm = row.qm;
    c.T = row.T;
    c.model.Parts = row.parts;
    c.model.u3 = row.u3;
    c.model.Options = row.options;
    c.model.loads = loads;
    correctIntake(c.model, solver.variant);
    return c;
}

// The amplitudes at every node at f [rad/s] from the case's arithmetic.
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

// Every quantity of `got` within `relative` of the largest magnitude of
// that quantity in `expected` along the beam.
void expectClose(const std::vector<NodeAmplitude>& got, const std::vector<NodeAmplitude>& expected, double relative)
{
    ASSERT_EQ(got.size(), expected.size());
    for (const ResponseQuantity q :
         {ResponseQuantity::W, ResponseQuantity::V, ResponseQuantity::N, ResponseQuantity::M}) {
        double peak = 0;
        for (const NodeAmplitude& x : expected)
            peak = std::max(peak, CAbs(quantityOf(x, q)));
        for (std::size_t i = 0; i < got.size(); ++i) {
            const TComplex a = quantityOf(got[i], q), b = quantityOf(expected[i], q);
            EXPECT_LE(CAbs(CMake(a.Re - b.Re, a.Imag - b.Imag)), relative * peak) << unitOf(q) << " at node " << i;
        }
    }
}

std::vector<NodeAmplitude> sum(std::vector<NodeAmplitude> a, const std::vector<NodeAmplitude>& b)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i].W = CAdd(a[i].W, b[i].W);
        a[i].V = CAdd(a[i].V, b[i].V);
        a[i].N = CAdd(a[i].N, b[i].N);
        a[i].M = CAdd(a[i].M, b[i].M);
    }
    return a;
}

// From f = 0 (the engine's stiffness march) through resonances.
const double Frequencies[] = {0.0, 3.0, 180.0, 2500.0};

// The single load of every parts case (a force or a moment of 999 at u3)
// given as a load set of that one real load, also at whole turns of phase:
// the same bits from every solver.
TEST(PartsWithLoads, RealPointLoadAtU3IsTheSingleLoadBitForBit)
{
    for (const PartsCase& row : test::PartsCases)
        for (const Solver& solver : Solvers)
            for (const double phase : {0.0, 360.0}) {
                const BeamLoad load{row.qm == 0 ? LoadKind::Force : LoadKind::Moment, row.u3, 999.0, 0, 0, 0, 0, phase};
                const ResponseCase single = caseOf(row, solver, {});
                const ResponseCase set = caseOf(row, solver, {load});
                for (const double f : Frequencies) {
                    if (f == 0 && solver.arithmetic == ResponseArithmetic::Extended)
                        continue;
                    SCOPED_TRACE(::testing::Message()
                                 << row.name << ", " << solver.name << ", phase " << phase << ", f " << f);
                    const std::vector<NodeAmplitude> a = amplitudes(single, f), b = amplitudes(set, f);
                    ASSERT_EQ(a.size(), b.size());
                    for (std::size_t i = 0; i < a.size(); ++i)
                        ASSERT_TRUE(testing::sameBits(a[i], b[i])) << "node " << i;
                }
            }
}

const BeamLoad Force{LoadKind::Force, 0.3, 700.0, 0, 0, 0, 0, 40};
const BeamLoad Moment{LoadKind::Moment, 1.7, -120.0};
const BeamLoad Distributed{LoadKind::Distributed, 0, 0, 0.45, 1.83, 300.0, -50.0, 65};

// Both variants, single solve and engine, give the same response to a
// load set on each beam with parts, to 1e-9 of each quantity's peak.
TEST(PartsWithLoads, BothSolversAndTheEngineAgree)
{
    const std::vector<BeamLoad> loads{Force, Moment, Distributed};
    for (const PartsCase& row : test::PartsCases)
        for (const double f : Frequencies) {
            SCOPED_TRACE(::testing::Message() << row.name << ", f " << f);
            const ResponseCase reference = caseOf(row, Solvers[1], loads);
            if (roundingLimited(reference, f))
                continue;
            const std::vector<NodeAmplitude> expected = amplitudes(reference, f);
            for (const Solver& solver : Solvers) {
                if (f == 0 && solver.arithmetic == ResponseArithmetic::Extended)
                    continue;
                SCOPED_TRACE(solver.name);
                expectClose(amplitudes(caseOf(row, solver, loads), f), expected, 1e-9);
            }
        }
}

// On a beam with parts, the set of three loads is the sum of each load
// alone, to 1e-11 of the peak, in every solver (the rotation next to a
// rigid end support is a difference of larger terms and keeps a few
// digits fewer than on the default beam).
TEST(PartsWithLoads, LoadsSuperpose)
{
    for (const char* name : {"ThreeRigidSpans", "AbsorbersOnRigidSpans", "AllOptions"}) {
        const PartsCase& row = *std::find_if(std::begin(test::PartsCases), std::end(test::PartsCases),
                                             [&](const PartsCase& c) { return std::string(c.name) == name; });
        for (const Solver& solver : Solvers)
            for (const double f : {30.0, 180.0, 2500.0}) {
                SCOPED_TRACE(::testing::Message() << name << ", " << solver.name << ", f " << f);
                const std::vector<NodeAmplitude> all = amplitudes(caseOf(row, solver, {Force, Moment, Distributed}), f);
                const std::vector<NodeAmplitude> parts =
                    sum(sum(amplitudes(caseOf(row, solver, {Force}), f), amplitudes(caseOf(row, solver, {Moment}), f)),
                        amplitudes(caseOf(row, solver, {Distributed}), f));
                expectClose(all, parts, 1e-11);
            }
    }
}

}  // namespace
}  // namespace kvir
