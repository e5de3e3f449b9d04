// The bit patterns of every field of a node chain, for comparisons that
// must be exact to the last bit and to the sign of zero.
#pragma once

#include "variant_b/node.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace kvir::test {

// Flattens the chain node by node in one fixed field order, so for chains of equal length index k
// means the same field of the same node, and two results can be compared word by word. Reading
// field by field keeps padding bytes out.
inline std::vector<std::uint64_t> bitsOf(const std::vector<TNode>& nodes)
{
    std::vector<std::uint64_t> bits;
    // As words, -0.0 (only the top bit set) differs from +0.0 (all bits clear), and equal NaN
    // patterns match; comparing doubles with == does neither.
    const auto put = [&bits](double x) { bits.push_back(std::bit_cast<std::uint64_t>(x)); };
    const auto putComplex = [&put](const auto& triple) {
        for (const TComplex& z : triple) {
            put(z.Re);
            put(z.Imag);
        }
    };
    const auto putReal = [&put](const auto& triple) {
        for (double x : triple)
            put(x);
    };
    for (const TNode& node : nodes) {
        put(node.SegLen);
        put(node.X);
        put(node.Mass);
        put(node.RotInertia);
        putReal(node.DampT);
        putReal(node.DampR);
        put(node.DampE);
        put(node.DampG);
        putReal(node.J);
        put(node.Area);
        put(node.EMod);
        put(node.ShearMod);
        // Stored as the integer 0 or 1, not as a double's pattern. Read back as a double, 1 is a
        // tiny nonzero value, so a caller that tolerates differing zeros still sees a changed
        // flag.
        bits.push_back(node.HasLoad);
        putComplex(node.LoadF);
        putComplex(node.LoadM);
        bits.push_back(node.HasSpring);
        // These rows reach at least column 3, longer than a triple; putReal takes any length.
        for (const auto& row : node.Spring)
            putReal(row);
        putReal(node.SpringDamp);
        putReal(node.RotSpring);
        put(node.Tension);
        putReal(node.RotSpringDamp);
        putComplex(node.ForceRes);
        putComplex(node.MomentRes);
        putComplex(node.DisplRes);
        putComplex(node.RotRes);
    }
    return bits;
}

}  // namespace kvir::test
