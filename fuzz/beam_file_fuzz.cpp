// Fuzz target for the beam file reader (model/beam_file.h). Whatever the
// bytes, the reader returns a beam that keeps the value checks or throws
// BeamFileError; a beam it returns is written and read back to the same
// document. Its intake corrects it or refuses it by name, and the file of
// the corrected beam passes a second intake unchanged.
#include "model/beam_file.h"
#include "model/beam_values.h"
#include "model/parameter_intake.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kvir::MaxBeamFileSize)
        return 0;
    kvir::ResponseCase beam;
    try {
        beam = kvir::parseBeamFile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.kvir");
    } catch (const kvir::BeamFileError&) {
        return 0;
    }
    kvir::checkBeamValues(beam.model);  // throws, and so aborts the run, if the reader let a bad value through
    const std::string text = kvir::beamFileText(beam);
    if (kvir::beamFileText(kvir::parseBeamFile(text, "again.kvir")) != text)
        std::abort();

    try {
        kvir::correctIntake(beam.model, beam.variant);
    } catch (const kvir::InvalidBeamValue&) {
        return 0;
    }
    const std::string corrected = kvir::beamFileText(beam);
    kvir::ResponseCase again = kvir::parseBeamFile(corrected, "corrected.kvir");
    if (!kvir::correctIntake(again.model, again.variant).empty() || kvir::beamFileText(again) != corrected)
        std::abort();
    return 0;
}
