// What a solve leaves behind: the real parts of the four node quantities,
// and the complex amplitudes they come from.
#pragma once

#include "numerics/K_VIR.h"

#include <vector>

namespace kvir {

// The result arrays, one entry per node 0..n. Each entry is the real part
// of a complex amplitude, the response at time 0, in phase with the load.
// A solver sizes the arrays it writes to n+1: new entries start at 0 and
// entries of an array that already has that length are kept until written.
struct TResults {
    std::vector<double> ResX;  // node abscissa [m] (written by Variant A only)
    std::vector<double> ResW;  // deflection [m]
    std::vector<double> ResV;  // rotation [rad]
    std::vector<double> ResN;  // transverse (shear) force [N]
    std::vector<double> ResM;  // bending moment [N·m]
};

// Complex amplitudes at one node, of which TResults keeps the real parts.
struct NodeAmplitude {
    TComplex W;  // deflection [m]
    TComplex V;  // rotation [rad]
    TComplex N;  // transverse force [N]
    TComplex M;  // bending moment [N·m]
};

// What the solve at one frequency noticed besides its amplitudes.
struct FrequencyStatus {
    // The floating-point faults (FE_OVERFLOW, FE_DIVBYZERO, FE_INVALID)
    // the solve raised; its amplitudes count only when this is 0.
    int faults = 0;
    // The response is unbounded (numerics/pivot_watch.h): rounding and the
    // division floor set the amplitudes, not the beam.
    bool unbounded = false;
};

// Half the element length, h = L/(2n) [m], for a beam of length L [m] with
// n elements: the sub-step of Variant A's march, formed in extended
// precision.
inline double SubStepLength(double L, int n)
{
    return double(Extended(L) / n / 2);
}

// (2h)·i [m], the abscissa of node i for the sub-step h [m], the product in
// extended precision.
inline double NodeAbscissaOfSubStep(double h, int i)
{
    return double(Extended(2 * h) * i);
}

// Abscissa of node i [m] on a beam of length L [m] with n elements, as
// Variant A places its springs and load and fills ResX: (2h)·i.
inline double NodeAbscissa(double L, int n, int i)
{
    return NodeAbscissaOfSubStep(SubStepLength(L, n), i);
}

}  // namespace kvir
