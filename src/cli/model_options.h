// The model options shared by every kvir-cli command that solves the beam.
#pragma once

#include "cli/command_line.h"
#include "model/beam_model.h"
#include "model/parameter_intake.h"
#include "model/response_case.h"

#include <iosfwd>
#include <string>

namespace kvir::cli {

struct ModelOptions {
    TBeamModel model;  // the beam after the intake corrections
    int variant = 0;   // 0 Variant A, 1 Variant B+
    int qm = 0;        // load kind: 0 transverse force, 1 bending moment
    double T = 0;      // axial force [N], tension positive
};

// Reads --variant, --load, --T, --elements, --length, --c1, --c2, --amp,
// --So, --Jo, --Eo, --Go, --Po and the intake fields --u1, --u2, --u3,
// --bE, --bM, --f, and the model options --end-masses, --rotary-inertia,
// --damping (model/beam_options.h), and the parts --support, --mass and
// --tmd (cli/part_options.h). The intake fields pass the same corrections as in the
// calculator's windows; each correction is reported as one line on
// `notes`. Numbers use a decimal point. Throws UsageError.
ModelOptions readModelOptions(CommandLine& options, std::ostream& notes);

// Writes the warning line "kvir-cli: warning: the beam has buckled: ..."
// when the case's axial force has made its beam unstable (beamInstability).
void noteInstability(const ResponseCase& c, std::ostream& notes);

// Help text of the model options, one option a line.
extern const char* const ModelOptionsHelp;

}  // namespace kvir::cli
