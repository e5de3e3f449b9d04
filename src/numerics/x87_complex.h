// The complex operations of K_VIR.h written out for the x87 unit, each
// operand and result a double in memory.
//
// Each function gives the bits of its K_VIR.h operation: the same products,
// sums and quotients of the same doubles in extended precision, each part
// rounded to double once as it is stored, so also the same floating-point
// flags. What differs is only how the compiler sees it. In plain C++ it keeps
// widened copies of doubles in the eight x87 registers and spills them as
// 80-bit values, and it moves pairs of doubles through SSE registers, where a
// 16-byte load of two 8-byte x87 stores cannot be forwarded; here every
// operation loads its doubles, computes on the x87 stack and stores its
// parts, nothing else. A march that keeps its sets in memory then runs two
// independent sets step by step side by side, and the processor overlaps
// them (variant_a/transfer_operators.cpp).
//
// The result may be one of the operands: both parts are formed before
// either is stored. Other processors get the K_VIR.h operations themselves.
#pragma once

#include "numerics/K_VIR.h"
#include "numerics/solver_idioms.h"

namespace kvir::x87 {

#if defined(__x86_64__) || defined(__i386__)

// out = CScale(z, x)
inline void Scale(TComplex& out, const TComplex& z, const double& x)
{
    asm("fldl %[x]\n\tfmull %[zr]\n\t"
        "fldl %[x]\n\tfmull %[zi]\n\tfstpl %[outi]\n\tfstpl %[outr]"
        : [outr] "=m"(out.Re), [outi] "=m"(out.Imag)
        : [x] "m"(x), [zr] "m"(z.Re), [zi] "m"(z.Imag)
        : "st", "st(1)");
}

// out = CAdd(a, b)
inline void Add(TComplex& out, const TComplex& a, const TComplex& b)
{
    asm("fldl %[ar]\n\tfaddl %[br]\n\t"
        "fldl %[ai]\n\tfaddl %[bi]\n\tfstpl %[outi]\n\tfstpl %[outr]"
        : [outr] "=m"(out.Re), [outi] "=m"(out.Imag)
        : [ar] "m"(a.Re), [ai] "m"(a.Imag), [br] "m"(b.Re), [bi] "m"(b.Imag)
        : "st", "st(1)");
}

// out = Minus(a, b)
inline void Subtract(TComplex& out, const TComplex& a, const TComplex& b)
{
    asm("fldl %[ar]\n\tfsubl %[br]\n\t"
        "fldl %[ai]\n\tfsubl %[bi]\n\tfstpl %[outi]\n\tfstpl %[outr]"
        : [outr] "=m"(out.Re), [outi] "=m"(out.Imag)
        : [ar] "m"(a.Re), [ai] "m"(a.Imag), [br] "m"(b.Re), [bi] "m"(b.Imag)
        : "st", "st(1)");
}

// out = CMul(a, b). (AT&T fsubrp %st, %st(1) leaves st(1) - st(0).)
inline void Multiply(TComplex& out, const TComplex& a, const TComplex& b)
{
    asm("fldl %[ar]\n\tfmull %[br]\n\tfldl %[ai]\n\tfmull %[bi]\n\tfsubrp\n\t"
        "fldl %[ar]\n\tfmull %[bi]\n\tfldl %[ai]\n\tfmull %[br]\n\tfaddp\n\t"
        "fstpl %[outi]\n\tfstpl %[outr]"
        : [outr] "=m"(out.Re), [outi] "=m"(out.Imag)
        : [ar] "m"(a.Re), [ai] "m"(a.Imag), [br] "m"(b.Re), [bi] "m"(b.Imag)
        : "st", "st(1)", "st(2)");
}

// FlooredSquaredModulus(z), the divisor of every quotient by z.
inline double Divisor(const TComplex& z)
{
    double d;
    asm("fldl %[zr]\n\tfmull %[zr]\n\tfldl %[zi]\n\tfmull %[zi]\n\tfaddp\n\tfstpl %[d]"
        : [d] "=m"(d)
        : [zr] "m"(z.Re), [zi] "m"(z.Imag)
        : "st", "st(1)");
    if (d < SquaredModulusFloor)
        d = SquaredModulusFloor;
    return d;
}

// out = CDiv(a, b), d = Divisor(b).
inline void Divide(TComplex& out, const TComplex& a, const TComplex& b, const double& d)
{
    asm("fldl %[ar]\n\tfmull %[br]\n\tfldl %[ai]\n\tfmull %[bi]\n\tfaddp\n\tfdivl %[d]\n\t"
        "fldl %[ai]\n\tfmull %[br]\n\tfldl %[ar]\n\tfmull %[bi]\n\tfsubrp\n\tfdivl %[d]\n\t"
        "fstpl %[outi]\n\tfstpl %[outr]"
        : [outr] "=m"(out.Re), [outi] "=m"(out.Imag)
        : [ar] "m"(a.Re), [ai] "m"(a.Imag), [br] "m"(b.Re), [bi] "m"(b.Imag), [d] "m"(d)
        : "st", "st(1)", "st(2)");
}

// out = CRealDiv(z, x), d = Divisor(z).
inline void RealDivide(TComplex& out, const TComplex& z, const double& x, const double& d)
{
    asm("fldl %[x]\n\tfmull %[zr]\n\tfdivl %[d]\n\t"
        "fldl %[x]\n\tfchs\n\tfmull %[zi]\n\tfdivl %[d]\n\tfstpl %[outi]\n\tfstpl %[outr]"
        : [outr] "=m"(out.Re), [outi] "=m"(out.Imag)
        : [x] "m"(x), [zr] "m"(z.Re), [zi] "m"(z.Imag), [d] "m"(d)
        : "st", "st(1)");
}

#else

inline void Scale(TComplex& out, const TComplex& z, const double& x)
{
    out = CScale(z, x);
}

inline void Add(TComplex& out, const TComplex& a, const TComplex& b)
{
    out = CAdd(a, b);
}

inline void Subtract(TComplex& out, const TComplex& a, const TComplex& b)
{
    out = Minus(a, b);
}

inline void Multiply(TComplex& out, const TComplex& a, const TComplex& b)
{
    out = CMul(a, b);
}

inline double Divisor(const TComplex& z)
{
    return FlooredSquaredModulus(z);
}

inline void Divide(TComplex& out, const TComplex& a, const TComplex& b, const double&)
{
    out = CDiv(a, b);
}

inline void RealDivide(TComplex& out, const TComplex& z, const double& x, const double&)
{
    out = CRealDiv(z, x);
}

#endif

}  // namespace kvir::x87
