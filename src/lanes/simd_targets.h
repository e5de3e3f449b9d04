// The SIMD instruction sets the lane kernels are compiled for, and the
// choice among them at run time.
//
// Highway compiles every lane kernel once per target: its scalar target on
// the SSE2 baseline that every x86-64 processor has (one frequency at a
// time; with GCC 12.3 and later Highway's portable 128-bit target, two),
// AVX2 (four frequencies per vector) and AVX-512 (eight). At run time the
// best target the processor supports is taken; tests and benchmarks may
// name any other it supports. Every target gives the same
// results bit for bit: the kernels do the same double operations in each
// lane, and no product is fused with a sum (-ffp-contract=off).
#pragma once

#include <hwy/targets.h>

#include <cstdint>
#include <vector>

namespace kvir {

// One Highway target bit, such as HWY_AVX3.
using SimdTarget = std::int64_t;

// The Highway target bits whose kernels this processor can run: a target
// runs where the processor has every instruction set its kernels are
// compiled with and the operating system saves the vector registers they
// use. Detected once, with the processor's own feature flags, so that
// Highway's library (and the timer calibration it runs when loaded) is not
// needed: kvir uses Highway's headers alone.
std::int64_t supportedSimdTargets();

// The targets the lane kernels are compiled for and this processor
// supports, best (widest) first. Never empty: the baseline runs anywhere.
inline std::vector<SimdTarget> availableSimdTargets()
{
    std::vector<SimdTarget> targets;
    // Highway numbers better targets with lower bits.
    for (std::int64_t bits = supportedSimdTargets() & HWY_TARGETS; bits != 0; bits &= bits - 1)
        targets.push_back(bits & -bits);
    return targets;
}

// The widest target of this processor, the one the engine uses.
inline SimdTarget bestSimdTarget()
{
    return availableSimdTargets().front();
}

// "AVX-512", "AVX2", "scalar" and "SSE2" for the baselines, else Highway's
// name.
inline const char* simdTargetName(SimdTarget target)
{
    switch (target) {
    case HWY_AVX3:
        return "AVX-512";
    case HWY_AVX2:
        return "AVX2";
    case HWY_SCALAR:
        return "scalar";
    case HWY_EMU128:
        return "SSE2";
    default:
        return hwy::TargetName(target);
    }
}

}  // namespace kvir
