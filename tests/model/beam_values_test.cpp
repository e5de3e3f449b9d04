// The physical checks of a beam: what no beam can have is refused with the
// parameter named; the edges that are still a beam pass.
#include "model/beam_values.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace kvir {
namespace {

// Each case spoils one value of a default model and expects the refusal to carry the parameter's
// name separately from the message. The names are those used in the message, so L is reported as
// "length" and kE as "elements".
TEST(BeamValues, ValuesNoBeamCanHaveAreRefusedByName)
{
    struct Case {
        std::function<void(TBeamModel&)> change;
        const char* parameter;
        const char* message;
    };
    // The bound on the length depends on the element count: 160 times 2.2250738585072014e-308 is
    // about 3.56e-306, so 5e-324 is refused although it is greater than 0. A negative value has no
    // tolerance either, as -1e-300 shows.
    const Case cases[] = {
        {[](TBeamModel& m) { m.So = -1; }, "So", "So must be greater than 0, not -1"},
        {[](TBeamModel& m) { m.Jo = 0; }, "Jo", "Jo must be greater than 0, not 0"},
        {[](TBeamModel& m) { m.Eo = -2.1e11; }, "Eo", "Eo must be greater than 0, not -2.1e+11"},
        {[](TBeamModel& m) { m.Go = 0; }, "Go", "Go must be greater than 0, not 0"},
        {[](TBeamModel& m) { m.L = 0; }, "length", "length must be greater than 0, not 0"},
        {[](TBeamModel& m) { m.L = 5e-324; }, "length",
         "length must be at least 160 times the smallest normal number, 2.2250738585072014e-308, for 160 "
         "elements, not 5e-324"},
        {[](TBeamModel& m) { m.Po = -7800; }, "Po", "Po must not be negative, not -7800"},
        {[](TBeamModel& m) { m.c1 = -1; }, "c1", "c1 must not be negative, not -1"},
        {[](TBeamModel& m) { m.c2 = -1e-300; }, "c2", "c2 must not be negative, not -1e-300"},
        {[](TBeamModel& m) { m.kE = 0; }, "elements", "elements must lie between 1 and 10000000, not 0"},
        {[](TBeamModel& m) { m.u3 = std::numeric_limits<double>::quiet_NaN(); }, "u3", "u3 must be a finite number"},
        {[](TBeamModel& m) { m.Eo = std::numeric_limits<double>::infinity(); }, "Eo", "Eo must be a finite number"},
    };
    for (const Case& c : cases) {
        // A fresh default model for every case, so no earlier bad value can be the one reported.
        TBeamModel model;
        c.change(model);
        try {
            checkBeamValues(model);
            ADD_FAILURE() << c.message << ": not refused";
        } catch (const InvalidBeamValue& e) {
            EXPECT_EQ(e.parameter(), c.parameter);
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Marks the allowed side of the limits: c1, c2 and Po may be exactly 0, unlike So, Jo, Eo and Go.
TEST(BeamValues, FreeEndsMasslessBeamsAndNegativePositionsAreStillBeams)
{
    TBeamModel model;
    model.c1 = 0;
    model.c2 = 0;
    model.Po = 0;
    model.u3 = -1;  // the intake corrects positions
    // The upper limit is inclusive, so MaxElements itself has to pass.
    model.kE = MaxElements;
    EXPECT_NO_THROW(checkBeamValues(model));
}

}  // namespace
}  // namespace kvir
