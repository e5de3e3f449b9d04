// The beam and its excitation, everything a response needs except the
// frequency, and the node quantities a response curve can show.
#pragma once

#include "model/beam_model.h"
#include "model/results.h"

namespace kvir {

// Which solver computes the response.
enum class SolverVariant {
    A,      // planar compliance march
    BPlus,  // six-direction compliance sweep
};

// The solver of a variant index as the calculator's model, its radio
// group and kvir-cli's options hold it (TBeamModel::Variant): 0 Variant A,
// any other Variant B+.
SolverVariant solverVariant(int variant);

// How the solves of a response are computed.
enum class ResponseArithmetic {
    Lanes,     // the frequency engine: a block of frequencies in SIMD lanes, in double
    Extended,  // one single solve per frequency, with its extended-precision intermediates
};

// The model, the solver, the load kind and the axial force. The field
// model.f is not read: every response is computed at the frequencies it is
// asked for, each a circular frequency [rad/s] used without a factor 2π.
struct ResponseCase {
    TBeamModel model;
    SolverVariant variant = SolverVariant::A;
    int qm = 0;    // load kind: 0 transverse force "Q(t)", otherwise bending moment "M(t)"
    double T = 0;  // axial force [N], positive in tension
    ResponseArithmetic arithmetic = ResponseArithmetic::Lanes;
};

// One of the four complex amplitudes at a node.
enum class ResponseQuantity {
    W,  // deflection [m]
    V,  // rotation [rad]
    N,  // transverse force [N]
    M,  // bending moment [N·m]
};

// Where a response curve is taken: one quantity at one node.
struct ResponseProbe {
    int node = 0;  // 0..n
    ResponseQuantity quantity = ResponseQuantity::W;
};

TComplex quantityOf(const NodeAmplitude& amplitude, ResponseQuantity quantity);

// Unit of the quantity as written next to numbers: "m", "rad", "N", "N·m".
const char* unitOf(ResponseQuantity quantity);

// The node 0..n closest to the position x [m] along the beam; positions
// beyond an end give that end's node.
int nearestNode(const TBeamModel& model, double x);

// The node nearest to the load: u3, or with a load set its first load's
// position (a distributed load's middle).
int loadNode(const TBeamModel& model);

// Throws std::invalid_argument unless node lies in 0..n.
void checkNode(const TBeamModel& model, int node);

}  // namespace kvir
