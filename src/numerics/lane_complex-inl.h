// Complex arithmetic on SIMD lanes: one frequency per lane, in double.
//
// The same operations as K_VIR.h, lane by lane, under the same names, so
// that a lane kernel reads like the solver it mirrors. What differs is the
// precision: every product and sum is rounded to double at once, where the
// single solve keeps it in extended precision until the part is stored.
// Division keeps the floor of 1e-64 on the squared modulus of the divisor.
//
// Included by lane kernels once per Highway target (foreach_target.h): the
// guard below toggles with HWY_TARGET_TOGGLE, as Highway prescribes.
#if defined(KVIR_NUMERICS_LANE_COMPLEX_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef KVIR_NUMERICS_LANE_COMPLEX_INL_H_
#undef KVIR_NUMERICS_LANE_COMPLEX_INL_H_
#else
#define KVIR_NUMERICS_LANE_COMPLEX_INL_H_
#endif

#include "numerics/K_VIR.h"

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace kvir {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

using LaneTag = hn::ScalableTag<double>;
using LaneReal = hn::Vec<LaneTag>;
using LaneMask = hn::Mask<LaneTag>;

// A complex amplitude in every lane.
struct LaneComplex {
    LaneReal Re;
    LaneReal Imag;
};

// Frequencies in one vector; called from outside the target's code, so
// not forced inline.
inline std::size_t LaneCount()
{
    return hn::Lanes(LaneTag());
}

HWY_INLINE LaneReal Broadcast(double x)
{
    return hn::Set(LaneTag(), x);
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
    return {hn::Mul(x, z.Re), hn::Mul(x, z.Imag)};
}

HWY_INLINE LaneComplex CScale(LaneComplex z, double x)
{
    return CScale(z, Broadcast(x));
}

HWY_INLINE LaneComplex CAdd(LaneComplex a, LaneComplex b)
{
    return {hn::Add(a.Re, b.Re), hn::Add(a.Imag, b.Imag)};
}

// a - b
HWY_INLINE LaneComplex Minus(LaneComplex a, LaneComplex b)
{
    return {hn::Sub(a.Re, b.Re), hn::Sub(a.Imag, b.Imag)};
}

HWY_INLINE LaneComplex CMul(LaneComplex a, LaneComplex b)
{
    return {hn::Sub(hn::Mul(a.Re, b.Re), hn::Mul(a.Imag, b.Imag)),
            hn::Add(hn::Mul(a.Re, b.Imag), hn::Mul(a.Imag, b.Re))};
}

// Squared modulus, raised to the floor when smaller (strict comparison: a
// NaN or a value equal to the floor stays as it is).
HWY_INLINE LaneReal FlooredSquaredModulus(LaneComplex z)
{
    const LaneReal d = hn::Add(hn::Mul(z.Re, z.Re), hn::Mul(z.Imag, z.Imag));
    const LaneReal floor = Broadcast(SquaredModulusFloor);
    return hn::IfThenElse(hn::Lt(d, floor), floor, d);
}

// a / b with the floored squared modulus d of b given, for quotients that
// share their divisor.
HWY_INLINE LaneComplex CDiv(LaneComplex a, LaneComplex b, LaneReal d)
{
    return {hn::Div(hn::Add(hn::Mul(a.Re, b.Re), hn::Mul(a.Imag, b.Imag)), d),
            hn::Div(hn::Sub(hn::Mul(a.Imag, b.Re), hn::Mul(a.Re, b.Imag)), d)};
}

HWY_INLINE LaneComplex CDiv(LaneComplex a, LaneComplex b)
{
    return CDiv(a, b, FlooredSquaredModulus(b));
}

// x / z
HWY_INLINE LaneComplex CRealDiv(LaneComplex z, double x)
{
    const LaneReal d = FlooredSquaredModulus(z);
    return {hn::Div(hn::Mul(Broadcast(x), z.Re), d), hn::Div(hn::Mul(Broadcast(-x), z.Imag), d)};
}

// yes where the mask is set, otherwise no.
HWY_INLINE LaneComplex Choose(LaneMask mask, LaneComplex yes, LaneComplex no)
{
    return {hn::IfThenElse(mask, yes.Re, no.Re), hn::IfThenElse(mask, yes.Imag, no.Imag)};
}

// Lanes in which z is exactly zero.
HWY_INLINE LaneMask IsZero(LaneComplex z)
{
    const LaneReal zero = hn::Zero(LaneTag());
    return hn::And(hn::Eq(z.Re, zero), hn::Eq(z.Imag, zero));
}

HWY_INLINE LaneComplex LoadComplex(const double* re, const double* im)
{
    return {hn::Load(LaneTag(), re), hn::Load(LaneTag(), im)};
}

HWY_INLINE void StoreComplex(LaneComplex z, double* re, double* im)
{
    hn::Store(z.Re, LaneTag(), re);
    hn::Store(z.Imag, LaneTag(), im);
}

}  // namespace HWY_NAMESPACE
}  // namespace kvir
HWY_AFTER_NAMESPACE();

#endif  // KVIR_NUMERICS_LANE_COMPLEX_INL_H_
