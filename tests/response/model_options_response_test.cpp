// The response of the beam with the model options: both solvers against an
// independent long-double solution of the same discrete beam; its damping
// per unit length does not change with the number of elements, where the
// per-node damping grows with it; a saved result names the options.
#include "modal/natural_frequencies.h"
#include "reference/reference_beam.h"
#include "response/beam_solution.h"
#include "response/result_csv.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvir {
namespace {

// |W| [m] under the load at the first natural frequency of the n-element
// beam, where its damped response peaks.
double firstPeak(ResponseCase c, int n)
{
    c.model.kE = n;
    const double f1 = naturalModes(c.model, c.variant, c.T, 1)[0].f;
    const BeamSolution s = solveBeam(c, f1);
    const NodeAmplitude& a = s.amplitude[std::size_t(n / 2)];  // the load at mid-length
    return std::hypot(a.W.Re, a.W.Imag);
}

struct OptionsCase {
    const char* name;
    BeamOptions options;
    int qm;
    double T;   // [N]
    double u1;  // [m]
    double u3;  // [m]
    double bM;  // [N·s/m] or [N·s/m²]
};

TEST(ModelOptions, BothSolversMeetTheIndependentSolution)
{
    const OptionsCase cases[] = {
        {"halved end masses, supports at the ends", {true, false, false}, 0, 0, 0.0, 2.0, 0.005},
        {"physical rotary inertia, moment load", {false, true, false}, 1, -2000, 0.5, 0.7, 0.005},
        {"damping per length, load at the free end", {false, false, true}, 0, 3000, 0.5, 0.0, 0.4},
        {"all options", {true, true, true}, 1, 5e4, 0.0, 1.3, 0.4},
    };
    for (const OptionsCase& row : cases) {
        for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
            ResponseCase c;
            c.variant = variant;
            c.qm = row.qm;
            c.T = row.T;
            c.model.Options = row.options;
            c.model.u1 = row.u1;
            c.model.u2 = 2.0;
            c.model.u3 = row.u3;
            c.model.bM = row.bM;
            for (const double f : {30.0, 500.0, 4000.0}) {
                SCOPED_TRACE(testing::Message() << row.name << ", variant " << int(variant) << ", f " << f);
                TBeamModel model = c.model;
                model.f = f;
                test::ExpectMatchesReference(test::ReferenceSolution(model, c.T, c.qm), solveBeam(c, f).amplitude,
                                             1e-9);
            }
        }
    }
}

TEST(DampingPerLength, KeepsTheResonancePeakWhenTheMeshIsRefined)
{
    for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
        ResponseCase c;
        c.variant = variant;
        c.model.bE = 0;
        // The per-node damping: four times the nodes, about a quarter
        // of the peak.
        const double perNode160 = firstPeak(c, 160);
        EXPECT_LT(firstPeak(c, 640), 0.4 * perNode160);
        // The same damping per unit length: the peak stays within 1 %.
        c.model.Options.dampingPerLength = true;
        c.model.bM = 0.4;  // [N·s/m²]
        const double perLength160 = firstPeak(c, 160);
        EXPECT_NEAR(firstPeak(c, 640), perLength160, 0.01 * perLength160);
        EXPECT_NEAR(firstPeak(c, 1280), perLength160, 0.01 * perLength160);
    }
}

// A saved result names the options that made it, and bM's unit per length.
TEST(ResultCsv, NamesTheModelOptions)
{
    BeamRun run;
    run.beam.model.kE = 2;
    run.solution = solveBeam(run.beam, 10);
    const std::string perNode = resultCsv(run);
    EXPECT_NE(perNode.find("; bM = 0.005 N*s/m\n"), std::string::npos);
    run.beam.model.Options = {true, true, true};
    const std::string options = resultCsv(run);
    EXPECT_NE(options.find("; bM = 0.005 N*s/m^2 (per unit length); end masses halved; physical rotary inertia\n"),
              std::string::npos)
        << options;
}

}  // namespace
}  // namespace kvir
