#include "cli/beam_command.h"

#include "cli/model_options.h"
#include "model/beam_file.h"

#include <ostream>

namespace kvir::cli {

PreparedRun prepareBeam(CommandLine& options, std::ostream& notes, const SystemResources&)
{
    const ModelOptions model = readModelOptions(options, notes);
    options.finish();
    // The values after the intake's corrections, so that the file holds
    // the beam every command of the same options computes.
    const ResponseCase beam{model.model, solverVariant(model.variant), model.qm, model.T};
    return {0, [beam](std::ostream& out, std::ostream&) { out << beamFileText(beam); }};
}

const char* const BeamHelp = "kvir-cli beam [model options]\n"
                             "  The beam file (.kvir, JSON) of the model options on standard output:\n"
                             "  kvir-cli beam --length 3.2 > b.kvir, then kvir-cli solve --beam b.kvir.\n";

}  // namespace kvir::cli
