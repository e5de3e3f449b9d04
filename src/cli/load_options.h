// The load set on kvir-cli's command line: --force, --moment and
// --distributed, each repeatable, in the order given.
#pragma once

#include "cli/command_line.h"
#include "model/load_set.h"

#include <vector>

namespace kvir::cli {

// Reads every --force POS:AMP[:PHASE_DEG], --moment POS:AMP[:PHASE_DEG]
// and --distributed FROM:TO:Q1[:Q2[:PHASE_DEG]] (positions [m], amplitudes
// [N], [N·m], [N/m], phases [degrees], Q2 equal to Q1 when left out), in
// the order they stand on the line. Throws UsageError naming the option
// and the piece that is not a number or the value that has too few or too
// many pieces.
std::vector<BeamLoad> readLoadOptions(CommandLine& options);

// Help text of the load set's options, one option a line.
extern const char* const LoadOptionsHelp;

}  // namespace kvir::cli
