// Complex arithmetic on SIMD lanes: one frequency per lane, in double.
//
// The same operations as K_VIR.h, lane by lane, under the same names, so
// that a lane kernel reads like the solver it mirrors. What differs is the
// precision: every product and sum is rounded to double at once, where the
// single solve keeps it in extended precision until the part is stored.
// Division keeps the floor of 1e-64 on the squared modulus of the divisor
// and multiplies by its reciprocal (LaneDivisor).
//
// A block of frequencies fills two SIMD vectors. The march of one
// frequency is a long chain of dependent operations; two independent
// vectors carried through it let the processor overlap them. A kernel
// whose state would crowd the registers at that width defines
// KVIR_LANE_VECTORS as 1 before it includes this file and takes a block in
// two passes of one vector; the names of each width live in a namespace of
// their own, so that kernels of both widths make one program. The scalar
// targets always carry two lanes.
//
// Included by lane kernels once per Highway target (foreach_target.h): the
// guard below toggles with HWY_TARGET_TOGGLE, as Highway prescribes.
#if defined(KVIR_LANES_LANE_COMPLEX_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef KVIR_LANES_LANE_COMPLEX_INL_H_
#undef KVIR_LANES_LANE_COMPLEX_INL_H_
#else
#define KVIR_LANES_LANE_COMPLEX_INL_H_
#endif

#include "numerics/K_VIR.h"

#include <hwy/highway.h>

#include <cstddef>

#ifndef KVIR_LANE_VECTORS
#define KVIR_LANE_VECTORS 2
#endif
#define KVIR_LANE_JOIN_(a, b) a##b
#define KVIR_LANE_JOIN(a, b) KVIR_LANE_JOIN_(a, b)
#define KVIR_LANE_WIDTH KVIR_LANE_JOIN(vectors, KVIR_LANE_VECTORS)

HWY_BEFORE_NAMESPACE();
namespace kvir {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

using LaneTag = hn::ScalableTag<double>;
using LaneVector = hn::Vec<LaneTag>;
using LaneVectorMask = hn::Mask<LaneTag>;

// Frequencies per block, the same in every kernel of a target; called
// from outside the target's code, so not forced inline.
inline std::size_t BlockLaneCount()
{
    return 2 * hn::Lanes(LaneTag());
}

namespace KVIR_LANE_WIDTH {

// SIMD vectors per lane value.
inline constexpr std::size_t LaneVectors = HWY_TARGET == HWY_SCALAR || HWY_TARGET == HWY_EMU128 ? 2 : KVIR_LANE_VECTORS;

// A real value in every lane.
struct LaneReal {
    LaneVector v[LaneVectors];
};

// A yes or no in every lane.
struct LaneMask {
    LaneVectorMask m[LaneVectors];
};

// A complex amplitude in every lane.
struct LaneComplex {
    LaneReal Re;
    LaneReal Imag;
};

// Frequencies in one lane value.
HWY_INLINE std::size_t LaneCount()
{
    return LaneVectors * hn::Lanes(LaneTag());
}

// The operation op applied to the vectors of the lane values.
template <class Op>
HWY_INLINE LaneReal EachVector(Op op)
{
    LaneReal r;
    for (std::size_t i = 0; i < LaneVectors; ++i)
        r.v[i] = op(i);
    return r;
}

HWY_INLINE LaneReal Broadcast(double x)
{
    return EachVector([&](std::size_t) { return hn::Set(LaneTag(), x); });
}

HWY_INLINE LaneReal Add(LaneReal a, LaneReal b)
{
    return EachVector([&](std::size_t i) { return hn::Add(a.v[i], b.v[i]); });
}

HWY_INLINE LaneReal Sub(LaneReal a, LaneReal b)
{
    return EachVector([&](std::size_t i) { return hn::Sub(a.v[i], b.v[i]); });
}

HWY_INLINE LaneReal Mul(LaneReal a, LaneReal b)
{
    return EachVector([&](std::size_t i) { return hn::Mul(a.v[i], b.v[i]); });
}

HWY_INLINE LaneReal Div(LaneReal a, LaneReal b)
{
    return EachVector([&](std::size_t i) { return hn::Div(a.v[i], b.v[i]); });
}

HWY_INLINE LaneReal Abs(LaneReal a)
{
    return EachVector([&](std::size_t i) { return hn::Abs(a.v[i]); });
}

HWY_INLINE LaneReal Min(LaneReal a, LaneReal b)
{
    return EachVector([&](std::size_t i) { return hn::Min(a.v[i], b.v[i]); });
}

HWY_INLINE LaneReal Max(LaneReal a, LaneReal b)
{
    return EachVector([&](std::size_t i) { return hn::Max(a.v[i], b.v[i]); });
}

// yes where the mask is set, otherwise no.
HWY_INLINE LaneReal Choose(LaneMask mask, LaneReal yes, LaneReal no)
{
    return EachVector([&](std::size_t i) { return hn::IfThenElse(mask.m[i], yes.v[i], no.v[i]); });
}

HWY_INLINE LaneMask Less(LaneReal a, LaneReal b)
{
    LaneMask r;
    for (std::size_t i = 0; i < LaneVectors; ++i)
        r.m[i] = hn::Lt(a.v[i], b.v[i]);
    return r;
}

// Lanes in which x is exactly zero.
HWY_INLINE LaneMask IsZero(LaneReal x)
{
    LaneMask r;
    for (std::size_t i = 0; i < LaneVectors; ++i)
        r.m[i] = hn::Eq(x.v[i], hn::Zero(LaneTag()));
    return r;
}

HWY_INLINE LaneMask Both(LaneMask a, LaneMask b)
{
    LaneMask r;
    for (std::size_t i = 0; i < LaneVectors; ++i)
        r.m[i] = hn::And(a.m[i], b.m[i]);
    return r;
}

HWY_INLINE LaneMask Not(LaneMask a)
{
    LaneMask r;
    for (std::size_t i = 0; i < LaneVectors; ++i)
        r.m[i] = hn::Not(a.m[i]);
    return r;
}

HWY_INLINE bool AnyLane(LaneMask mask)
{
    bool any = false;
    for (std::size_t i = 0; i < LaneVectors; ++i)
        any = any || !hn::AllFalse(LaneTag(), mask.m[i]);
    return any;
}

// LaneCount() doubles from an aligned row.
HWY_INLINE LaneReal LoadReal(const double* row)
{
    const std::size_t N = hn::Lanes(LaneTag());
    return EachVector([&](std::size_t i) { return hn::Load(LaneTag(), row + i * N); });
}

HWY_INLINE void StoreReal(LaneReal x, double* row)
{
    const std::size_t N = hn::Lanes(LaneTag());
    for (std::size_t i = 0; i < LaneVectors; ++i)
        hn::Store(x.v[i], LaneTag(), row + i * N);
}

HWY_INLINE LaneComplex CMake(LaneReal re, LaneReal im)
{
    return {re, im};
}

HWY_INLINE LaneComplex CMake(double re, double im)
{
    return {Broadcast(re), Broadcast(im)};
}

HWY_INLINE LaneComplex LaneOne()
{
    return CMake(1.0, 0.0);
}

HWY_INLINE LaneComplex LaneZero()
{
    return CMake(0.0, 0.0);
}

// (x·z.Re, x·z.Imag)
HWY_INLINE LaneComplex CScale(LaneComplex z, LaneReal x)
{
    return {Mul(x, z.Re), Mul(x, z.Imag)};
}

HWY_INLINE LaneComplex CScale(LaneComplex z, double x)
{
    return CScale(z, Broadcast(x));
}

HWY_INLINE LaneComplex CAdd(LaneComplex a, LaneComplex b)
{
    return {Add(a.Re, b.Re), Add(a.Imag, b.Imag)};
}

// a - b
HWY_INLINE LaneComplex Minus(LaneComplex a, LaneComplex b)
{
    return {Sub(a.Re, b.Re), Sub(a.Imag, b.Imag)};
}

HWY_INLINE LaneComplex CMul(LaneComplex a, LaneComplex b)
{
    return {Sub(Mul(a.Re, b.Re), Mul(a.Imag, b.Imag)), Add(Mul(a.Re, b.Imag), Mul(a.Imag, b.Re))};
}

// Squared modulus, raised to the floor when smaller (strict comparison: a
// NaN or a value equal to the floor stays as it is).
HWY_INLINE LaneReal FlooredSquaredModulus(LaneComplex z)
{
    const LaneReal d = Add(Mul(z.Re, z.Re), Mul(z.Imag, z.Imag));
    const LaneReal floor = Broadcast(SquaredModulusFloor);
    return Choose(Less(d, floor), floor, d);
}

// A divisor z with the reciprocal of its floored squared modulus. The
// quotients that share a divisor multiply by that reciprocal: one vector
// division per divisor, where dividing each part would take two per
// quotient, and division is the slowest operation of every vector unit.
struct LaneDivisor {
    LaneComplex z;
    LaneReal inverse;
};

HWY_INLINE LaneDivisor Divisor(LaneComplex z)
{
    return {z, Div(Broadcast(1.0), FlooredSquaredModulus(z))};
}

// a / b
HWY_INLINE LaneComplex CDiv(LaneComplex a, const LaneDivisor& b)
{
    return {Mul(Add(Mul(a.Re, b.z.Re), Mul(a.Imag, b.z.Imag)), b.inverse),
            Mul(Sub(Mul(a.Imag, b.z.Re), Mul(a.Re, b.z.Imag)), b.inverse)};
}

HWY_INLINE LaneComplex CDiv(LaneComplex a, LaneComplex b)
{
    return CDiv(a, Divisor(b));
}

// x / z
HWY_INLINE LaneComplex CRealDiv(LaneComplex z, double x)
{
    const LaneReal inverse = Divisor(z).inverse;
    return {Mul(Mul(Broadcast(x), z.Re), inverse), Mul(Mul(Broadcast(-x), z.Imag), inverse)};
}

HWY_INLINE LaneComplex Choose(LaneMask mask, LaneComplex yes, LaneComplex no)
{
    return {Choose(mask, yes.Re, no.Re), Choose(mask, yes.Imag, no.Imag)};
}

// Lanes in which z is exactly zero.
HWY_INLINE LaneMask IsZero(LaneComplex z)
{
    return Both(IsZero(z.Re), IsZero(z.Imag));
}

// |Re z| + |Im z| in every lane (numerics/pivot_watch.h).
HWY_INLINE LaneReal PivotMagnitude(LaneComplex z)
{
    return Add(Abs(z.Re), Abs(z.Imag));
}

// The pivot test of numerics/pivot_watch.h in every lane: the leading
// minor `minor` of a join, `magnitudes` the same minor formed from the
// magnitudes of its terms, scaled so that neither overflows, before
// `pivot` divides `dividend`. Lowers the ratio |D| / E kept in `smallest`
// (one double per lane) where the dividend is not zero, and sets it to 0
// where the pivot lies below the division floor. Raises no floating-point
// flag: a zero magnitude is replaced by 1 before it divides.
HWY_INLINE void NoteJoinMinors(LaneReal minor, LaneReal magnitudes, LaneComplex pivot, LaneComplex dividend,
                               double* smallest)
{
    const LaneReal one = Broadcast(1.0);
    const LaneMask zeroMagnitudes = IsZero(magnitudes);
    const LaneReal ratio = Div(minor, Choose(zeroMagnitudes, one, magnitudes));
    const LaneReal noted = LoadReal(smallest);
    const LaneMask counts = Both(Not(IsZero(dividend)), Not(zeroMagnitudes));
    LaneReal lowered = Choose(counts, Min(noted, ratio), noted);
    const LaneReal d = Add(Mul(pivot.Re, pivot.Re), Mul(pivot.Imag, pivot.Imag));
    lowered = Choose(Both(Not(IsZero(dividend)), Less(d, Broadcast(SquaredModulusFloor))), Broadcast(0.0), lowered);
    StoreReal(lowered, smallest);
}

// The magnitudes e = |l| + |r| of the four entries a = l + r of a 2×2
// join, each divided by the largest of them so that no product of two
// overflows; `shrink` multiplies by the reciprocal of that divisor. The
// divisor is at least 2^-1000, so that its reciprocal is finite: below it
// the magnitudes merely stay smaller than 1.
struct JoinMagnitudes {
    LaneReal e11, e12, e21, e22;
    LaneReal inverseScale;
    HWY_INLINE LaneReal shrink(LaneReal x) const { return Mul(x, inverseScale); }
};

HWY_INLINE JoinMagnitudes MagnitudesOfJoin(LaneComplex l11, LaneComplex r11, LaneComplex l12, LaneComplex r12,
                                           LaneComplex l21, LaneComplex r21, LaneComplex l22, LaneComplex r22)
{
    const LaneReal e11 = Add(PivotMagnitude(l11), PivotMagnitude(r11));
    const LaneReal e12 = Add(PivotMagnitude(l12), PivotMagnitude(r12));
    const LaneReal e21 = Add(PivotMagnitude(l21), PivotMagnitude(r21));
    const LaneReal e22 = Add(PivotMagnitude(l22), PivotMagnitude(r22));
    const LaneReal largest = Max(Max(e11, e12), Max(e21, e22));
    const LaneReal inverse = Div(Broadcast(1.0), Max(largest, Broadcast(0x1p-1000)));
    return {Mul(e11, inverse), Mul(e12, inverse), Mul(e21, inverse), Mul(e22, inverse), inverse};
}

// e11·e22 + e12·e21: the determinant of the join formed from magnitudes.
HWY_INLINE LaneReal DeterminantOfMagnitudes(const JoinMagnitudes& e)
{
    return Add(Mul(e.e11, e.e22), Mul(e.e12, e.e21));
}

HWY_INLINE LaneComplex LoadComplex(const double* re, const double* im)
{
    return {LoadReal(re), LoadReal(im)};
}

HWY_INLINE void StoreComplex(LaneComplex z, double* re, double* im)
{
    StoreReal(z.Re, re);
    StoreReal(z.Imag, im);
}

}  // namespace KVIR_LANE_WIDTH

using namespace KVIR_LANE_WIDTH;

}  // namespace HWY_NAMESPACE
}  // namespace kvir
HWY_AFTER_NAMESPACE();

#endif  // KVIR_LANES_LANE_COMPLEX_INL_H_
