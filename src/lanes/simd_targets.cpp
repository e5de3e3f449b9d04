#include "lanes/simd_targets.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace kvir {

namespace {

#if defined(__x86_64__)

// The feature flags of cpuid leaves 1 and 7 that the kernels' instruction
// sets need: the AVX2 kernels are compiled for SSE2 to SSE4.2, PCLMUL, AES,
// AVX, AVX2, BMI, BMI2, FMA and F16C; the AVX-512 kernels add AVX-512 F,
// VL, DQ and BW.
constexpr unsigned Leaf1Ecx_AVX2 = (1u << 0)      // SSE3
                                   | (1u << 1)    // PCLMUL
                                   | (1u << 9)    // SSSE3
                                   | (1u << 12)   // FMA
                                   | (1u << 19)   // SSE4.1
                                   | (1u << 20)   // SSE4.2
                                   | (1u << 25)   // AES
                                   | (1u << 27)   // OSXSAVE: the system uses XSAVE
                                   | (1u << 28)   // AVX
                                   | (1u << 29);  // F16C
constexpr unsigned Leaf7Ebx_AVX2 = (1u << 3)      // BMI
                                   | (1u << 5)    // AVX2
                                   | (1u << 8);   // BMI2
constexpr unsigned Leaf7Ebx_AVX3 = (1u << 16)     // AVX-512 F
                                   | (1u << 17)   // AVX-512 DQ
                                   | (1u << 30)   // AVX-512 BW
                                   | (1u << 31);  // AVX-512 VL

// The register states the system saves on a task switch (XCR0): SSE and
// AVX registers, and the AVX-512 mask and upper registers.
constexpr unsigned long long Xcr0_AVX2 = 0x6;
constexpr unsigned long long Xcr0_AVX3 = 0xE6;

unsigned long long extendedControlRegister0()
{
    unsigned eax = 0, edx = 0;
    __asm__ volatile("xgetbv" : "=a"(eax), "=d"(edx) : "c"(0));
    return (static_cast<unsigned long long>(edx) << 32) | eax;
}

std::int64_t detectTargets()
{
    // Every x86-64 processor runs the SSE2 baseline and the scalar target.
    std::int64_t targets = HWY_SCALAR | HWY_EMU128;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || (ecx & Leaf1Ecx_AVX2) != Leaf1Ecx_AVX2)
        return targets;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) || (ebx & Leaf7Ebx_AVX2) != Leaf7Ebx_AVX2)
        return targets;
    const unsigned long long xcr0 = extendedControlRegister0();
    if ((xcr0 & Xcr0_AVX2) != Xcr0_AVX2)
        return targets;
    targets |= HWY_AVX2;
    if ((ebx & Leaf7Ebx_AVX3) == Leaf7Ebx_AVX3 && (xcr0 & Xcr0_AVX3) == Xcr0_AVX3)
        targets |= HWY_AVX3;
    return targets;
}

#else

// Elsewhere only the portable targets, which run on any processor.
std::int64_t detectTargets()
{
    return HWY_SCALAR | HWY_EMU128;
}

#endif

}  // namespace

std::int64_t supportedSimdTargets()
{
    static const std::int64_t targets = detectTargets();
    return targets;
}

}  // namespace kvir
