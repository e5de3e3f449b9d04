/*
 * Measures how far two solvers differ on one beam at one frequency. compareSolvers works on a copy
 * of the case's model, moves its positions to nodes both solvers can use, solves it twice and
 * fills one record per quantity; worst reduces these records to one number. The solves come first
 * because the comparison reads the amplitudes from the two solver objects.
 */
#include "response/solver_agreement.h"

#include "model/support_placement.h"
#include "numerics/solver_idioms.h"
#include "variant_a/variant_a.h"
#include "variant_b/variant_b.h"

#include <algorithm>
#include <vector>

namespace kvir {

double SolverAgreement::worst() const
{
    double d = 0;
    for (const QuantityAgreement& q : quantities)
        d = std::max(d, q.difference);
    return d;
}

SolverAgreement compareSolvers(const ResponseCase& c, double f)
{
    // Both solvers see the same beam: a position that only Variant B+'s
    // wider window carries goes to that node for Variant A too (the node
    // Variant A carries a position on is the one Variant B+ carries it on).
    TBeamModel model = c.model;
    model.f = f;
    model.u1 = carriedPosition(model, SolverVariant::A, model.u1);
    model.u2 = carriedPosition(model, SolverVariant::A, model.u2);
    model.u3 = carriedPosition(model, SolverVariant::A, model.u3);
    for (Support& support : model.Parts.supports)
        support.x = carriedPosition(model, SolverVariant::A, support.x);
    for (PointMass& mass : model.Parts.masses)
        mass.x = carriedPosition(model, SolverVariant::A, mass.x);
    for (Absorber& absorber : model.Parts.absorbers)
        absorber.x = carriedPosition(model, SolverVariant::A, absorber.x);
    // Only point loads are moved; the ends of a distributed load reach both solvers unchanged.
    for (BeamLoad& load : model.loads)
        if (load.isPoint())
            load.position = carriedPosition(model, SolverVariant::A, load.position);
    TResults results;
    VariantASolver a;
    a.SolveVariantA(model, c.T, c.qm, results);
    VariantBSolver b;
    b.SolveVariantB(model, c.T, c.qm, results);

    SolverAgreement agreement;
    for (int q = 0; q < 4; ++q) {
        QuantityAgreement& x = agreement.quantities[std::size_t(q)];
        x.quantity = ResponseQuantity(q);
        double largestDifference = 0;
        for (int i = 0; i <= model.kE; ++i) {
            const TComplex za = quantityOf(a.amplitudes()[std::size_t(i)], x.quantity);
            const TComplex zb = quantityOf(b.amplitude(i), x.quantity);
            x.largest = std::max({x.largest, CAbs(za), CAbs(zb)});
            const double d = CAbs(Minus(za, zb));
            // The strict comparison keeps the first of several equal nodes, and node stays 0 when
            // the solvers agree exactly.
            if (d > largestDifference) {
                largestDifference = d;
                x.node = i;
            }
        }
        // The two maxima may come from different nodes: a difference of 0.1 at one against a
        // magnitude of 2 at another gives 0.05. Skipping the quotient at 0 avoids 0/0 for a
        // quantity that vanishes everywhere.
        x.difference = largestDifference == 0 ? 0 : largestDifference / x.largest;
    }
    return agreement;
}

}  // namespace kvir
