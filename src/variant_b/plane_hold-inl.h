// Variant B+ holding a direction of a bending plane exactly: the limit of
// attaching a spring of stiffness K -> inf to the plane's translation p
// or rotation q, on the part of the beam already swept (u = H·F + g,
// variant_b/node_attachments.h). Written once over the complex type: the
// single solve's decoupled steps include this file in namespace kvir for
// TComplex, the lane sweep inside the namespace of each SIMD target for
// LaneComplex, so that CMake, CMul, Minus and CDiv are those of the
// includer's type. `loaded` is false on a part whose load displacements
// are exact zeros, which then stay so.
//
// No include guard: included once per namespace.

// u_p held at 0: the force F_p becomes the reaction that holds it,
// F_p = -(Hpq·F_q + gp)/Hpp, so that
//   Hqq' = Hqq - (Hqp/Hpp)·Hpq,   gq' = gq - (Hqp/Hpp)·gp,   Hpp' = Hpq' = Hqp' = gp' = 0:
// the compliances of the held direction vanish exactly.
template <class Complex>
inline __attribute__((always_inline)) void HoldPlaneTranslation(Complex& Hpp, Complex& Hpq, Complex& Hqp, Complex& Hqq,
                                                                Complex& gp, Complex& gq, bool loaded)
{
    const Complex t = CDiv(Hqp, Hpp);
    Hqq = Minus(Hqq, CMul(t, Hpq));
    if (loaded)
        gq = Minus(gq, CMul(t, gp));
    const Complex zero = CMake(0.0, 0.0);
    Hpp = zero;
    Hpq = zero;
    Hqp = zero;
    gp = zero;
}

// θ_q held at 0: F_q = -(Hqp·F_p + gq)/Hqq, so that
//   Hpp' = Hpp - (Hpq/Hqq)·Hqp,   gp' = gp - (Hpq/Hqq)·gq,   Hqq' = Hpq' = Hqp' = gq' = 0.
template <class Complex>
inline __attribute__((always_inline)) void HoldPlaneRotation(Complex& Hpp, Complex& Hpq, Complex& Hqp, Complex& Hqq,
                                                             Complex& gp, Complex& gq, bool loaded)
{
    const Complex t = CDiv(Hpq, Hqq);
    Hpp = Minus(Hpp, CMul(t, Hqp));
    if (loaded)
        gp = Minus(gp, CMul(t, gq));
    const Complex zero = CMake(0.0, 0.0);
    Hqq = zero;
    Hpq = zero;
    Hqp = zero;
    gq = zero;
}
