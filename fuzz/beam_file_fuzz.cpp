// Fuzz target for the beam file reader (model/beam_file.h). Whatever the
// bytes, the reader returns a beam that keeps the value checks or throws
// BeamFileError; a beam it returns is written and read back to the same
// document.
#include "model/beam_file.h"
#include "model/beam_values.h"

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
    return 0;
}
