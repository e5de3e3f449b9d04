#include "model/support_placement.h"

#include "numerics/K_VIR.h"

namespace kvir {

namespace {

std::vector<double> variantASupports(const TBeamModel& model)
{
    const int n = model.kE;
    const double h = double(Extended(model.L) / n / 2);
    auto carries = [&](int i, double u) { return IsNearNode(h, double(Extended(2 * h) * i), u); };
    std::vector<double> c(std::size_t(n) + 1, 0.0);
    if (carries(0, model.u1))
        c[0] = model.c1;
    for (int i = 1; i < n; ++i) {
        if (carries(i, model.u1))
            c[std::size_t(i)] = model.c1;
        if (carries(i, model.u2))
            c[std::size_t(i)] = model.c2;
    }
    if (carries(n, model.u2))
        c[std::size_t(n)] = model.c2;
    return c;
}

std::vector<double> variantBSupports(const TBeamModel& model)
{
    const int n = model.kE;
    const double h = double(Extended(model.L) / n);
    std::vector<double> c(std::size_t(n) + 1, 0.0);
    double X = 0;
    for (int i = 0; i <= n; ++i) {
        if (i > 0)
            X = double(Extended(X) + h);
        if (IsNearNode(h, X, model.u1))
            c[std::size_t(i)] = model.c1;
        if (IsNearNode(h, X, model.u2))
            c[std::size_t(i)] = model.c2;
    }
    return c;
}

}  // namespace

std::vector<double> supportStiffness(const TBeamModel& model, SolverVariant variant)
{
    return variant == SolverVariant::A ? variantASupports(model) : variantBSupports(model);
}

}  // namespace kvir
