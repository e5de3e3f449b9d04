// Variant A crossing a node of a beam with parts: the node's dynamic
// stiffness K_W on the deflection and K_V on the rotation attached to the
// compliance set of one side (variant_a/transfer_operators.h), either of
// which may hold its direction exactly, and the set an end node starts
// with. Each relation is written once, over the set's complex type: the
// single solve includes this file in namespace kvir for TComplex (each
// operation with extended intermediates), the lane kernel inside the
// namespace of each SIMD target for LaneComplex, so that CMake, CAdd, CMul,
// Minus and the quotients are those of the includer's type. The includer
// declares EndCompliance first: 1/K, or 1000 where K is exactly 0.
//
// `loaded` is false on a side that carries no load yet, whose GW and GV
// are exact zeros and stay so: their products are left out.
//
// No include guard: included once per namespace.

// A deflection held at W = 0 (K -> inf): N becomes the reaction that
// holds it, N = -(WM·M + GW)/WN, so that V no longer depends on N:
//   VM' = VM - (VN/WN)·WM,   GV' = GV - (VN/WN)·GW,   WN' = WM' = VN' = GW' = 0,
// the limit of the spring update of AttachNodeStiffnessA; the deflection
// compliances vanish exactly.
template <class Set>
inline __attribute__((always_inline)) void HoldDeflectionA(Set& x, bool loaded)
{
    const auto t = CDiv(x.VN, x.WN);
    x.VM = Minus(x.VM, CMul(t, x.WM));
    if (loaded)
        x.GV = Minus(x.GV, CMul(t, x.GW));
    const auto zero = CMake(0.0, 0.0);
    x.WN = zero;
    x.WM = zero;
    x.VN = zero;
    x.GW = zero;
}

// A rotation held at V = 0 (KR -> inf): M = -(VN·N + GV)/VM, so that
//   WN' = WN - (WM/VM)·VN,   GW' = GW - (WM/VM)·GV,   VN' = VM' = WM' = GV' = 0.
template <class Set>
inline __attribute__((always_inline)) void HoldRotationA(Set& x, bool loaded)
{
    const auto t = CDiv(x.WM, x.VM);
    x.WN = Minus(x.WN, CMul(t, x.VN));
    if (loaded)
        x.GW = Minus(x.GW, CMul(t, x.GV));
    const auto zero = CMake(0.0, 0.0);
    x.VN = zero;
    x.VM = zero;
    x.WM = zero;
    x.GV = zero;
}

// The finite stiffness K on the deflection: N' = N + K·W eliminated, with
// r = 1/(1 + K·WN):
//   GW = GW·r,  GV = GV - K·(VN·GW),  WM = WM·r,  VM = VM - K·(VN·WM),
//   WN = WN·r,  VN = VN - K·(VN·WN).
template <class Set, class Complex>
inline __attribute__((always_inline)) void AttachDeflectionStiffnessA(Set& x, const Complex& K, bool loaded)
{
    const Complex r = CRealDiv(CAdd(CMake(1.0, 0.0), CMul(K, x.WN)), 1.0);
    if (loaded) {
        x.GW = CMul(x.GW, r);
        x.GV = Minus(x.GV, CMul(K, CMul(x.VN, x.GW)));
    }
    x.WM = CMul(x.WM, r);
    x.VM = Minus(x.VM, CMul(K, CMul(x.VN, x.WM)));
    x.WN = CMul(x.WN, r);
    x.VN = Minus(x.VN, CMul(K, CMul(x.VN, x.WN)));
}

// The finite stiffness K on the rotation: M' = M + K·V eliminated, with
// r = 1/(1 + K·VM):
//   GV = GV·r,  GW = GW - K·(WM·GV),  VN = VN·r,  WN = WN - K·(WM·VN),
//   VM = VM·r,  WM = WM - K·(WM·VM).
template <class Set, class Complex>
inline __attribute__((always_inline)) void AttachRotationStiffnessA(Set& x, const Complex& K, bool loaded)
{
    const Complex r = CRealDiv(CAdd(CMake(1.0, 0.0), CMul(K, x.VM)), 1.0);
    if (loaded) {
        x.GV = CMul(x.GV, r);
        x.GW = Minus(x.GW, CMul(K, CMul(x.WM, x.GV)));
    }
    x.VN = CMul(x.VN, r);
    x.WN = Minus(x.WN, CMul(K, CMul(x.WM, x.VN)));
    x.VM = CMul(x.VM, r);
    x.WM = Minus(x.WM, CMul(K, CMul(x.WM, x.VM)));
}

// The node of a beam with parts: its held directions first, then the
// finite stiffnesses of the others (on a held direction they would act on
// nothing).
template <class Set, class Complex>
inline __attribute__((always_inline)) void CrossNodeA(Set& x, const Complex& KW, const Complex& KV, bool heldW,
                                                      bool heldV, bool loaded)
{
    if (heldW)
        HoldDeflectionA(x, loaded);
    if (heldV)
        HoldRotationA(x, loaded);
    if (!heldW)
        AttachDeflectionStiffnessA(x, KW, loaded);
    if (!heldV)
        AttachRotationStiffnessA(x, KV, loaded);
}

// An end node with nothing beyond it: W = N/K_W, V = M/K_V, a held
// direction with no compliance at all.
template <class Set, class Complex>
inline __attribute__((always_inline)) Set EndNodeSetA(const Complex& KW, const Complex& KV, bool heldW, bool heldV)
{
    const Complex zero = CMake(0.0, 0.0);
    Set x;
    x.WN = heldW ? zero : EndCompliance(KW);
    x.VM = heldV ? zero : EndCompliance(KV);
    x.WM = zero;
    x.VN = zero;
    x.GW = zero;
    x.GV = zero;
    return x;
}
