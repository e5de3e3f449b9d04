// The x87 forms of the complex operations against K_VIR.h, bit for bit.
#include "numerics/x87_complex.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace kvir {
namespace {

// Bits equal, or both parts NaN (which NaN an operation on NaNs returns is
// not part of the arithmetic).
bool sameBits(double a, double b)
{
    // Comparing the bits tells 0.0 from -0.0, which == would call equal.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

::testing::AssertionResult same(TComplex got, TComplex want)
{
    if (sameBits(got.Re, want.Re) && sameBits(got.Imag, want.Imag))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << std::hexfloat << got.Re << ", " << got.Imag << "), want ("
                                         << want.Re << ", " << want.Imag << ")";
}

// Doubles where double rounding of an extended result, cancellation, the
// division floor, overflow and underflow show.
std::vector<double> operands()
{
    const double inf = std::numeric_limits<double>::infinity();
    // 1e-33 squares to 1e-66, under the 1e-64 floor of the squared modulus. 1e154 in both parts
    // gives a sum of squares of 2e308, beyond the largest double but within the extended range.
    std::vector<double> v{0.0,    -0.0,  1.0,    -1.0,         1 + 0x1p-52, 1 - 0x1p-53, 0x1p-53 + 0x1p-80,
                          3.0,    1e-33, -1e-32, 1e-160,       5e-324,      -2.2e-308,   1e154,
                          -1e308, inf,   -inf,   std::nan(""), 0.1,         -7.5e-6,     2.1e11};
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> mantissa(-2, 2);
    // The exponents run from -60 to 59, so with a mantissa between -2 and 2 no magnitude exceeds
    // 2^60.
    for (int i = 0; i < 60; ++i)
        v.push_back(std::ldexp(mantissa(random), int(random() % 120) - 60));
    return v;
}

TEST(X87Complex, EveryOperationGivesTheBitsOfItsK_VIROperation)
{
    const std::vector<double> x = operands();
    std::mt19937_64 random(777);
    auto pick = [&] { return x[random() % x.size()]; };
    for (int i = 0; i < 200000; ++i) {
        const TComplex a{pick(), pick()};
        TComplex b{pick(), pick()};
        // For a = (3, 1) this makes b = (3, -1), and the imaginary part of the product is -3 + 3 =
        // 0.
        if (i % 7 == 0)
            b = {a.Re, -a.Imag};  // cancels in the products
        const double s = pick();
        TComplex out;
        x87::Scale(out, a, s);
        ASSERT_TRUE(same(out, CScale(a, s)));
        x87::Add(out, a, b);
        ASSERT_TRUE(same(out, CAdd(a, b)));
        x87::Subtract(out, a, b);
        ASSERT_TRUE(same(out, Minus(a, b)));
        x87::Multiply(out, a, b);
        ASSERT_TRUE(same(out, CMul(a, b)));
        // The floored squared modulus of b is computed once and serves both divisions below, as b
        // is the divisor in each. It must be taken from that same b, or the quotients would be
        // scaled wrongly.
        const double d = x87::Divisor(b);
        ASSERT_TRUE(sameBits(d, FlooredSquaredModulus(b)));
        x87::Divide(out, a, b, d);
        ASSERT_TRUE(same(out, CDiv(a, b)));
        x87::RealDivide(out, b, s, d);
        ASSERT_TRUE(same(out, CRealDiv(b, s)));
    }
}

TEST(X87Complex, TheResultMayBeAnOperand)
{
    const TComplex a{0.3, -1.7};
    const TComplex b{-2.5e-3, 4.1};
    TComplex x = a;
    // Each part of a product needs both parts of both operands, so storing Re in x before Imag is
    // computed would spoil the result. x is tried first as the left operand, then as the right
    // one.
    x87::Multiply(x, x, b);
    EXPECT_TRUE(same(x, CMul(a, b)));
    x = b;
    x87::Multiply(x, a, x);
    EXPECT_TRUE(same(x, CMul(a, b)));
    x = a;
    x87::Divide(x, x, b, x87::Divisor(b));
    EXPECT_TRUE(same(x, CDiv(a, b)));
    x = b;
    // Here x is the divisor being overwritten; b keeps its value for the expected result.
    x87::RealDivide(x, x, 1.0, x87::Divisor(b));
    EXPECT_TRUE(same(x, CRealDiv(b, 1.0)));
    x = a;
    x87::Scale(x, x, 3.0);
    EXPECT_TRUE(same(x, CScale(a, 3.0)));
    x = a;
    x87::Add(x, x, b);
    EXPECT_TRUE(same(x, CAdd(a, b)));
    x = b;
    x87::Subtract(x, a, x);
    EXPECT_TRUE(same(x, Minus(a, b)));
}

}  // namespace
}  // namespace kvir
