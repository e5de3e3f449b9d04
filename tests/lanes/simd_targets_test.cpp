// The targets kvir's own processor check allows are those Highway's
// library finds on this machine, among the targets the kernels are
// compiled for; the widest comes first and the baseline is always there.
#include "lanes/simd_targets.h"

#include <gtest/gtest.h>

namespace kvir {
namespace {

TEST(SimdTargets, AgreeWithHighwaysDetection)
{
    EXPECT_EQ(supportedSimdTargets() & HWY_TARGETS, hwy::SupportedTargets() & HWY_TARGETS);
}

TEST(SimdTargets, WidestFirstBaselineLast)
{
    const std::vector<SimdTarget> targets = availableSimdTargets();
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.back(), SimdTarget(HWY_SCALAR));
    for (std::size_t i = 1; i < targets.size(); ++i)
        EXPECT_LT(targets[i - 1], targets[i]) << "Highway numbers wider targets with lower bits";
    EXPECT_EQ(bestSimdTarget(), targets.front());
}

}  // namespace
}  // namespace kvir
