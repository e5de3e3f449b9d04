// Whether the answer of a solve is set by rounding rather than by the beam.
//
// Both solvers divide by pivots that vanish where the beam has no steady
// response of finite amplitude: at an undamped resonance, at buckling under
// the axial force, and where a rigid-body motion is not resisted. The
// division floor keeps every quotient finite, so the solve then returns
// large, finite numbers that rounding alone decides. A solve calls its
// answer unbounded when one of these holds:
//
//  1. The node join solves a system whose entries are sums a = l + r of a
//     left and a right compliance. A leading principal minor D of it, whose
//     last pivot divides a nonzero value, has cancelled down to the
//     rounding level of its terms,
//         |D| <= λ·E   with |z| = |Re z| + |Im z|,
//     or that pivot lies below the division floor. E is the same minor
//     formed from the magnitudes e = |l| + |r| with every subtraction turned
//     into an addition: e11 for a11, e11·e22 + e12·e21 for
//     a11·a22 - a12·a21. Variant A checks a11 and the 2×2 determinant of
//     Cramer's rule; Variant B+ the products of the first pivots of its 6×6
//     elimination, E from the same elimination run on the magnitudes. The
//     level is λ = 2^12·ε (ε = 2^-53) when no damping acts (bE·f = bM·f =
//     0), and λ = 8ε when it does: an undamped beam has singular minors, and
//     its compliances reach the join with up to a few hundred ulps of
//     rounding (Variant B+ at f = 0); a damped beam always has a finite
//     response, and only a minor at the bare rounding level leaves no
//     correct digit.
//  2. A load drives a rigid-body motion that nothing resists: the nodes'
//     own dynamic stiffness -m·f² + i·bM·f has a squared modulus below the
//     division floor (at f = 0 it is zero), a node carries a load of
//     nonzero amplitude, and no node carries a spring of nonzero stiffness,
//     or only one node does, no node a rotational spring, and no axial
//     force keeps the beam from turning about it.
//
// The relative error of the values is about ε·E/|D| times a small factor,
// so rule 1 marks the values whose leading digits are lost.
//
// The join minors of the solve running on a thread are noted in a record
// of that thread, as the floating-point status flags are: a PivotWatch
// clears it when the solve starts and reads it when the solve ends. Noting
// costs a few operations per node, changes no computed value and raises no
// floating-point flag: magnitudes and minors are formed in extended
// precision, whose range holds any product of doubles. The frequency
// engine notes the same minors lane by lane (NoteJoinMinors in
// lanes/lane_complex-inl.h).
#pragma once

#include "numerics/K_VIR.h"

#include <cmath>

namespace kvir {

// |Re z| + |Im z|, the magnitude the minor test compares. Its parts are
// read afresh: the join has just widened the same doubles for its sums.
inline Extended PivotMagnitude(TComplex z)
{
    ReadAfresh(z);
    return std::fabs(Extended(z.Re)) + std::fabs(Extended(z.Imag));
}

// True when a division by z uses the floor, as CDiv decides it (z = 0
// included).
inline bool BelowDivisionFloor(TComplex z)
{
    const Extended squared = Extended(z.Re) * z.Re + Extended(z.Imag) * z.Imag;
    return squared < 2 * Extended(SquaredModulusFloor) && double(squared) < SquaredModulusFloor;
}

// The join minors the running solve has met so far.
struct PivotRecord {
    Extended smallestRatio = 1e300L;  // smallest |D| / E, above any ratio met while none is
    bool floored = false;             // a pivot lay below the division floor
};

inline constinit thread_local PivotRecord ThreadPivots;

// The pivot whose leading minor has the magnitude `minor`, and `magnitudes`
// when formed from the magnitudes of its terms, is about to divide
// `dividend`. A zero dividend gives a zero quotient whatever the pivot is.
inline void NoteJoinMinor(Extended minor, Extended magnitudes, TComplex pivot, TComplex dividend)
{
    if (dividend.Re == 0 && dividend.Imag == 0)
        return;
    PivotRecord& r = ThreadPivots;
    if (magnitudes > 0 && minor < r.smallestRatio * magnitudes)
        r.smallestRatio = minor / magnitudes;
    if (BelowDivisionFloor(pivot))
        r.floored = true;
}

// Rule 2 above, for the dynamic stiffness -m·f² + i·bM·f [N/m] of one
// node's own mass and damping, the number of nodes with a spring of nonzero
// stiffness, the axial force T [N], whether a load acts, and the number of
// nodes with a rotational spring of nonzero stiffness.
inline bool RigidBodyUnheld(TComplex nodeStiffness, int springNodes, double T, bool loaded, int rotationSprings = 0)
{
    if (!loaded || !BelowDivisionFloor(nodeStiffness))
        return false;
    return springNodes == 0 || (springNodes == 1 && rotationSprings == 0 && T == 0);
}

// Rule 1 above for the smallest ratio |D| / E a solve met; damped: bE·f
// or bM·f is nonzero.
inline bool MinorCancelled(Extended smallestRatio, bool damped)
{
    constexpr Extended ulp = 0x1p-53L;
    return smallestRatio <= (damped ? 8 * ulp : 4096 * ulp);
}

// Clears this thread's record when constructed; tells after the solve
// whether rule 1 above holds.
class PivotWatch {
public:
    PivotWatch() { ThreadPivots = PivotRecord{}; }

    // damped: bE·f or bM·f is nonzero.
    bool joinCancelled(bool damped) const
    {
        return ThreadPivots.floored || MinorCancelled(ThreadPivots.smallestRatio, damped);
    }
};

}  // namespace kvir
