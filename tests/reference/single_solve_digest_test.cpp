// The single solve of each variant, bit for bit.
//
// The window and `kvir-cli solve` follow the method's arithmetic exactly:
// extended intermediates, every stored part rounded to double, the order of
// operations fixed. A rewrite of the solver code may only change how that
// arithmetic is written, never a bit of its results. Each case below pins
// the complex amplitudes W, V, N, M of every node by a 64-bit FNV-1a digest
// of their bit patterns (signs of zeros included), taken from the solvers
// as first written, when every difference was the negated subtrahend added
// to the minuend.
#include "model/beam_model.h"
#include "model/results.h"
#include "variant_a/variant_a.h"
#include "variant_b/variant_b.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kvir {
namespace {

struct DigestCase {
    const char* name;
    double f;  // [rad/s]
    double T;  // [N]
    int qm;
    double u1, u2, u3;  // [m]
    std::uint64_t variantA;
    std::uint64_t variantB;
};

class Digest {
public:
    void add(const NodeAmplitude& a)
    {
        for (const TComplex z : {a.W, a.V, a.N, a.M}) {
            add(z.Re);
            add(z.Imag);
        }
    }
    std::uint64_t value() const { return m_hash; }

private:
    void add(double x)
    {
        std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
        for (int byte = 0; byte < 8; ++byte, bits >>= 8) {
            m_hash ^= bits & 0xffu;
            m_hash *= 0x100000001b3u;
        }
    }
    std::uint64_t m_hash = 0xcbf29ce484222325u;
};

TBeamModel modelOf(const DigestCase& c)
{
    TBeamModel m;
    m.f = c.f;
    m.u1 = c.u1;
    m.u2 = c.u2;
    m.u3 = c.u3;
    return m;
}

std::uint64_t variantADigest(const DigestCase& c)
{
    const TBeamModel m = modelOf(c);
    VariantASolver solver;
    TResults results;
    solver.SolveVariantA(m, c.T, c.qm, results);
    Digest d;
    for (const NodeAmplitude& a : solver.amplitudes())
        d.add(a);
    return d.value();
}

std::uint64_t variantBDigest(const DigestCase& c)
{
    const TBeamModel m = modelOf(c);
    VariantBSolver solver;
    TResults results;
    solver.SolveVariantB(m, c.T, c.qm, results);
    Digest d;
    for (int k = 0; k <= m.kE; ++k)
        d.add(solver.amplitude(k));
    return d.value();
}

void PrintTo(const DigestCase& c, std::ostream* out)
{
    *out << c.name;
}

class SingleSolveBits : public testing::TestWithParam<DigestCase> {};

TEST_P(SingleSolveBits, VariantAUnchanged)
{
    EXPECT_EQ(variantADigest(GetParam()), GetParam().variantA);
}

TEST_P(SingleSolveBits, VariantBUnchanged)
{
    EXPECT_EQ(variantBDigest(GetParam()), GetParam().variantB);
}

INSTANTIATE_TEST_SUITE_P(
    ReferenceCases, SingleSolveBits,
    testing::Values(
        DigestCase{"static", 0, 0, 0, 0.5, 1.5, 1.0, 0x3e151566d3ea652f, 0x431ba2e85ea533c2},
        DigestCase{"f100", 100, 0, 0, 0.5, 1.5, 1.0, 0xa0110f0a51073aea, 0xb69b788fb03c98ae},
        DigestCase{"f3000", 3000, 0, 0, 0.5, 1.5, 1.0, 0x6e9110647f7c476c, 0x2945099385a52d28},
        DigestCase{"f30000", 30000, 0, 0, 0.5, 1.5, 1.0, 0xcb149e6b4f9ec6d1, 0x48d833db4b5cfffc},
        DigestCase{"tension", 100, 1e5, 0, 0.5, 1.5, 1.0, 0xa3ed3d31600f44ac, 0x876e64b2ae964a3a},
        DigestCase{"compression", 100, -1e4, 0, 0.5, 1.5, 1.0, 0x854439b85ea02085, 0x69fdec76e2e98711},
        DigestCase{"moment", 500, 0, 1, 0.5, 1.5, 1.0, 0xb1835944e90ea9f4, 0xf552b6ed4626bec2},
        DigestCase{"moment_tension", 500, 2e4, 1, 0.3, 1.1, 0.7, 0xdf62f32c0b2b6310, 0x48e6f68e0beea5e1},
        DigestCase{"load_at_left_end", 200, 0, 0, 0.5, 1.5, 0.0, 0x2fa148790e0c6225, 0xf4bc559f017afa68},
        DigestCase{"load_at_right_end", 200, 0, 0, 0.5, 1.5, 2.0, 0x9790281b79fa75ed, 0x7244be9278695228},
        DigestCase{"spring_at_left_end", 200, 0, 0, 0.0, 1.5, 1.0, 0xf9bf0fb6124c3489, 0xadca78178376610d},
        DigestCase{"spring_at_right_end", 200, 0, 0, 0.5, 2.0, 1.0, 0x27e20c27a9665e6f, 0xe15b67f65e765baf},
        DigestCase{"spring_off_node_window", 200, 0, 0, 0.52, 1.5, 1.0, 0x121a6fbcf96d72d7, 0x0b5f7da6d8f7a553},
        DigestCase{"spring_in_node_window", 200, 0, 0, 0.51, 1.5, 1.0, 0xa7390f51fb59e6c4, 0x2089f21f68c06aaf},
        DigestCase{"load_off_node_window", 200, 0, 0, 0.5, 1.5, 0.52, 0xcffe5ba262d253a5, 0x7e65132a776de782}),
    [](const testing::TestParamInfo<DigestCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvir
