#include "model/beam_model.h"

#include "numerics/K_VIR.h"

namespace kvir {

void TBeamModel::ReadParameters(ParameterEdits& edits, const NumberText& numbers)
{
    u1 = numbers.toDouble(edits.text(ParameterEdit::eU1));
    u2 = numbers.toDouble(edits.text(ParameterEdit::eU2));
    u3 = numbers.toDouble(edits.text(ParameterEdit::eU3));
    bE = numbers.toDouble(edits.text(ParameterEdit::e_bE));
    bM = numbers.toDouble(edits.text(ParameterEdit::e_bM));

    // Damping may not feed energy into the beam.
    if (bE < 0) {
        bE = 0;
        edits.setText(ParameterEdit::e_bE, numbers.format("0.00e+00", 0));
    }
    if (bM < 0) {
        bM = 0;
        edits.setText(ParameterEdit::e_bM, numbers.format("0.00e+00", 0));
    }
    // Two supports at one point: move the first one element to the left.
    if (u1 == u2) {
        u1 = double(Extended(u1) - Extended(L) / kE);
        edits.setText(ParameterEdit::eU1, numbers.format("0.00", u1));
    }
    // Neither the second support nor the load lies beyond the right end.
    if (u2 > L) {
        u2 = L;
        edits.setText(ParameterEdit::eU2, numbers.format("0.00", L));
    }
    if (u3 > L) {
        u3 = L;
        edits.setText(ParameterEdit::eU3, numbers.format("0.00", L));
    }
    // The first support is the left one.
    if (u2 < u1) {
        const double left = u2;
        u2 = u1;
        u1 = left;
        edits.setText(ParameterEdit::eU1, numbers.format("0.00", u1));
        edits.setText(ParameterEdit::eU2, numbers.format("0.00", u2));
    }
    f = numbers.toDouble(edits.text(ParameterEdit::Ew));
}

bool IsNearNode(double w, double x, double u)
{
    // The edges are formed in extended precision, as all intermediates.
    const double d = w / 2;
    return (Extended(x) - d < u) && (Extended(x) + d > u);
}

}  // namespace kvir
