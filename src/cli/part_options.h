// The parts of a beam on kvir-cli's command line: --support
// POS:K[:KR[:C[:CR]]], --mass POS:M[:J] and --tmd POS:M:K[:C], each given
// any number of times (model/beam_parts.h).
#pragma once

#include "cli/command_line.h"
#include "model/beam_parts.h"

#include <string>

namespace kvir::cli {

// One --support value: position [m], K [N/m], then optionally KR
// [N·m/rad], C [N·s/m], CR [N·m·s/rad]; K and KR may be "inf" (held
// exactly). Throws UsageError naming the option and the field.
Support supportOption(const std::string& text);

// One --mass value: position [m], M [kg], optionally J [kg·m²].
PointMass massOption(const std::string& text);

// One --tmd value: position [m], M [kg], K [N/m], optionally C [N·s/m].
Absorber absorberOption(const std::string& text);

// The given --support, --mass and --tmd values, in the order given; the
// flags say whether any of each was given at all.
struct PartOptions {
    BeamParts parts;
    bool supportsGiven = false;
    bool massesGiven = false;
    bool absorbersGiven = false;
};
PartOptions takePartOptions(CommandLine& options);

}  // namespace kvir::cli
