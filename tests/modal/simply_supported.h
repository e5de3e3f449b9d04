// The test beam with supports of 1e12 N/m at both ends: simply supported
// to within 1e-7 of the closed forms the tests compare with.
#pragma once

#include "model/beam_model.h"

namespace kvir::test {

inline TBeamModel simplySupported(int n = 160)
{
    TBeamModel model;
    model.kE = n;
    model.u1 = 0;
    model.u2 = model.L;
    model.c1 = 1e12;
    model.c2 = 1e12;
    return model;
}

}  // namespace kvir::test
