#include "cli/sweep_options.h"

#include "model/number_text.h"
#include "response/frequency_grid.h"

#include <charconv>
#include <stdexcept>

namespace kvir::cli {

namespace {

const NumberText pointNumbers(".");

double number(const std::string& name, const std::string& text)
{
    try {
        return pointNumbers.toDouble(text);
    } catch (const std::exception&) {
        throw UsageError("--" + name + ": '" + text + "' is not a number");
    }
}

double requiredNumber(CommandLine& options, const std::string& name)
{
    const auto text = options.take(name);
    if (!text)
        throw UsageError("--" + name + " is required");
    return number(name, *text);
}

int wholeNumber(const std::string& name, const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw UsageError("--" + name + ": '" + text + "' is not a whole number");
    return value;
}

ResponseQuantity readQuantity(CommandLine& options)
{
    const std::string text = options.take("quantity").value_or("W");
    if (text == "W")
        return ResponseQuantity::W;
    if (text == "V")
        return ResponseQuantity::V;
    if (text == "N")
        return ResponseQuantity::N;
    if (text == "M")
        return ResponseQuantity::M;
    throw UsageError("--quantity must be W, V, N or M");
}

}  // namespace

SweepOptions readSweepOptions(CommandLine& options, std::ostream& notes)
{
    SweepOptions out;
    const double f0 = requiredNumber(options, "from");
    const double f1 = requiredNumber(options, "to");
    const auto steps = options.take("steps");
    if (!steps)
        throw UsageError("--steps is required");
    const int count = wholeNumber("steps", *steps);
    const bool logarithmic = options.takeFlag("log");
    const bool extended = options.takeFlag("extended");
    try {
        out.frequencies = frequencyGrid(f0, f1, count, logarithmic);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }

    const auto node = options.take("node");
    const auto at = options.take("at");
    if (node && at)
        throw UsageError("--node and --at exclude each other");
    out.probe.quantity = readQuantity(options);
    if (const auto threads = options.take("threads")) {
        out.threads = wholeNumber("threads", *threads);
        if (out.threads < 1)
            throw UsageError("--threads must be at least 1");
    }

    // The sweep sets the frequency itself.
    if (options.take("f"))
        throw UsageError("--f does not go with a sweep: give --from, --to and --steps");
    const ModelOptions model = readModelOptions(options, notes);
    out.responseCase.model = model.model;
    out.responseCase.variant = model.variant == 0 ? SolverVariant::A : SolverVariant::BPlus;
    out.responseCase.qm = model.qm;
    out.responseCase.T = model.T;
    if (extended)
        out.responseCase.arithmetic = ResponseArithmetic::Extended;

    const TBeamModel& beam = out.responseCase.model;
    if (node) {
        out.probe.node = wholeNumber("node", *node);
        if (out.probe.node < 0 || out.probe.node > beam.kE)
            throw UsageError("--node must lie between 0 and " + std::to_string(beam.kE));
    } else if (at) {
        out.probe.node = nearestNode(beam, number("at", *at));
    } else {
        out.probe.node = loadNode(beam);
    }
    return out;
}

const char* const SweepOptionsHelp =
    "  --from F0 --to F1  frequency range, circular [rad/s], 0 <= F0 < F1 (required)\n"
    "  --steps K          number of frequencies, both ends included, K >= 2 (required)\n"
    "  --log              space the frequencies evenly in log f (needs F0 > 0)\n"
    "  --node I           node 0..n where the response is taken (default: the load node)\n"
    "  --at X             or the node nearest to the position X [m]\n"
    "  --quantity Q       W deflection [m], V rotation [rad], N transverse force [N],\n"
    "                     M bending moment [N m] (W)\n"
    "  --threads N        threads that share the frequencies (one per core)\n"
    "  --extended         solve every frequency alone with the extended-precision\n"
    "                     arithmetic of `solve` (slower) instead of the frequency engine,\n"
    "                     which solves a block of frequencies at once in double\n";

}  // namespace kvir::cli
