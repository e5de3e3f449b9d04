// The response of the beam with the model options: its damping per unit
// length does not change with the number of elements, where the specified
// node damping grows with it.
#include "modal/natural_frequencies.h"
#include "response/beam_solution.h"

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

TEST(DampingPerLength, KeepsTheResonancePeakWhenTheMeshIsRefined)
{
    for (const SolverVariant variant : {SolverVariant::A, SolverVariant::BPlus}) {
        ResponseCase c;
        c.variant = variant;
        c.model.bE = 0;
        // The specified node damping: four times the nodes, about a quarter
        // of the peak.
        const double specified160 = firstPeak(c, 160);
        EXPECT_LT(firstPeak(c, 640), 0.4 * specified160);
        // The same damping per unit length: the peak stays within 1 %.
        c.model.Options.dampingPerLength = true;
        c.model.bM = 0.4;  // [N·s/m²]
        const double perLength160 = firstPeak(c, 160);
        EXPECT_NEAR(firstPeak(c, 640), perLength160, 0.01 * perLength160);
        EXPECT_NEAR(firstPeak(c, 1280), perLength160, 0.01 * perLength160);
    }
}

}  // namespace
}  // namespace kvir
