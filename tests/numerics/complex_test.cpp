#include "numerics/K_VIR.h"
#include "numerics/solver_idioms.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvir {
namespace {

// Exact comparison including the sign of zero.
void expectBits(TComplex actual, double re, double im)
{
    EXPECT_EQ(actual.Re, re);
    EXPECT_EQ(actual.Imag, im);
    EXPECT_EQ(std::signbit(actual.Re), std::signbit(re));
    EXPECT_EQ(std::signbit(actual.Imag), std::signbit(im));
}

TEST(ComplexArithmetic, DivisionByZeroGivesZero)
{
    expectBits(CDiv(CMake(1, 2), CMake(0, 0)), 0.0, 0.0);
    expectBits(CRealDiv(CMake(0, 0), 5.0), 0.0, -0.0);
}

TEST(ComplexArithmetic, SquaredModulusFloor)
{
    // |b|² = 1e-66 is raised to 1e-64, so the quotient is 1e31, not 1e33.
    EXPECT_DOUBLE_EQ(CDiv(CMake(1, 0), CMake(1e-33, 0)).Re, 1e31);
    EXPECT_DOUBLE_EQ(CRealDiv(CMake(0, 1e-33), 1.0).Imag, -1e31);
    // Just above the floor the true squared modulus is used.
    EXPECT_DOUBLE_EQ(CDiv(CMake(1, 0), CMake(2e-32, 0)).Re, 5e31);
    // A divisor well above the floor divides normally.
    expectBits(CDiv(CMake(6, 8), CMake(0, 2)), 4.0, -3.0);
}

TEST(ComplexArithmetic, ElementaryResults)
{
    EXPECT_EQ(CAbs(CMake(3, 4)), 5.0);
    expectBits(CMul(CMake(0, 1), CMake(0, 1)), -1.0, 0.0);
    expectBits(CRealDiv(CMake(0, 2), 1.0), 0.0, -0.5);
    expectBits(CScale(CMake(1.5, -2), 2.0), 3.0, -4.0);
    const TComplex a = CMake(0.1, -7.3);
    expectBits(CAdd(a, CScale(a, -1.0)), 0.0, 0.0);
}

TEST(ComplexArithmetic, ResultMayOverwriteAnOperand)
{
    TComplex a = CMake(1.25, -0.5);
    const TComplex b = CMake(-3, 0.75);
    const TComplex fresh = CMul(a, b);
    a = CMul(a, b);
    expectBits(a, fresh.Re, fresh.Imag);
}

TEST(ComplexArithmetic, ExtendedIntermediatesAvoidCancellation)
{
    // (1 + 2^-30)² - 1 in double loses the 2^-60 term of the product; the
    // extended product keeps it before the difference is rounded.
    const double e = std::ldexp(1.0, -30);
    const TComplex w = CMul(CMake(1 + e, 1), CMake(1 + e, 1));
    EXPECT_EQ(w.Re, 2 * e + e * e);
}

TEST(ComplexArithmetic, MinusIsTheNegatedSubtrahendAdded)
{
    // Signed zeros, an exact cancellation, a rounding tie and extremes.
    const double values[] = {0.0, -0.0, 1.0, -1.0, 0.1, 1e308, -1e-310, 1 + std::ldexp(1.0, -52)};
    for (double ar : values)
        for (double ai : values)
            for (double br : values)
                for (double bi : values) {
                    const TComplex a = CMake(ar, ai), b = CMake(br, bi);
                    const TComplex idiom = CAdd(a, CScale(b, -1.0));
                    expectBits(Minus(a, b), idiom.Re, idiom.Imag);
                }
}

}  // namespace
}  // namespace kvir
