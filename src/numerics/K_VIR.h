// Complex arithmetic of both solvers.
//
// Every complex step of the march (Variant A) and of the sweep (Variant B+)
// is one of the seven operations below, applied in the order the solver
// prescribes. There is no subtraction, negation or conjugate among them:
// a difference a - b is CAdd(a, CScale(b, -1.0)), which Minus
// (solver_idioms.h) forms in one step with the same bits.
//
// Precision: products, sums and square roots are formed in extended
// precision (long double, the 80-bit format on x86-64) and each stored part
// is rounded to double, so every operation rounds once per stored part
// instead of once per product and sum. That is the arithmetic the method
// prescribes, and the solvers reproduce it bit for bit. It buys no accuracy
// that shows in the results: against a 34-digit solution of the same
// discrete beam, the defaults at f = 0 (ill-conditioned: end compliance
// 1000 against beam compliances near 1e-8) give 2.8e-7 of the largest |W|
// with these intermediates and with plain double alike, because the
// rounding of every stored part to double dominates.
//
// Division carries a floor on the squared modulus of the divisor: below
// 1e-64 the value 1e-64 is used, so a vanishing pivot gives a large but
// finite quotient and an exact zero divisor gives zero, never an error.
#pragma once

#include <cmath>

namespace kvir {

// Intermediate precision of all solver arithmetic.
using Extended = long double;

// A complex amplitude of the harmonic response, time factor e^(i f t).
struct TComplex {
    double Re = 0.0;
    double Imag = 0.0;
};

// Code generation only, no arithmetic. The compiler widens a double to
// Extended once and keeps the widened copy in the eight x87 registers for
// every later use of the same double; when they run short it spills such
// copies as 80-bit values, and storing and loading an 80-bit value costs the
// x87 unit several times what loading the 8-byte double again costs. An
// empty asm that claims to change z makes later uses read the double
// afresh. Values are not touched.
inline void ReadAfresh(TComplex& z)
{
    asm("" : "+m"(z));
}

// Smallest squared modulus a divisor may have; smaller ones are raised to it.
inline constexpr double SquaredModulusFloor = 1e-64;

inline TComplex CMake(double re, double im)
{
    return {re, im};
}

// (x·z.Re, x·z.Imag)
inline TComplex CScale(TComplex z, double x)
{
    return {double(Extended(x) * z.Re), double(Extended(x) * z.Imag)};
}

// |z|: the squares and their sum stay extended, only the root is rounded.
inline double CAbs(TComplex z)
{
    const Extended sum = Extended(z.Re) * z.Re + Extended(z.Imag) * z.Imag;
    return double(std::sqrt(sum));
}

inline TComplex CAdd(TComplex a, TComplex b)
{
    return {double(Extended(a.Re) + b.Re), double(Extended(a.Imag) + b.Imag)};
}

inline TComplex CMul(TComplex a, TComplex b)
{
    return {double(Extended(a.Re) * b.Re - Extended(a.Imag) * b.Imag),
            double(Extended(a.Re) * b.Imag + Extended(a.Imag) * b.Re)};
}

// Squared modulus rounded to double, raised to the floor when smaller
// (strict comparison: a NaN or a value equal to the floor stays as it is).
inline double FlooredSquaredModulus(TComplex z)
{
    double d = double(Extended(z.Re) * z.Re + Extended(z.Imag) * z.Imag);
    if (d < SquaredModulusFloor)
        d = SquaredModulusFloor;
    return d;
}

// x / z
inline TComplex CRealDiv(TComplex z, double x)
{
    const double d = FlooredSquaredModulus(z);
    return {double(Extended(x) * z.Re / d), double(Extended(-x) * z.Imag / d)};
}

// a / b
inline TComplex CDiv(TComplex a, TComplex b)
{
    const double d = FlooredSquaredModulus(b);
    return {double((Extended(a.Re) * b.Re + Extended(a.Imag) * b.Imag) / d),
            double((Extended(a.Imag) * b.Re - Extended(a.Re) * b.Imag) / d)};
}

}  // namespace kvir
