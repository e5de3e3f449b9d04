/*
 * Computes the steady response of the beam to a periodic load by summing one solution per load
 * harmonic, and writes it over a period at one node or as peak values along the beam.
 * preparePeriodic reads the options, gets the harmonics from a table or from a sampled signal, and
 * checks the memory before it returns the run. The returned closure holds copies of the model and
 * the harmonics, solves them with solvePeriodic, writes warnings to notes, and passes the result
 * to writeHistory or writeEnvelope. Input files are therefore read while preparing and not during
 * the run.
 */
#include "cli/periodic_command.h"

#include "cli/model_options.h"
#include "cli/option_numbers.h"
#include "response/beam_solution.h"
#include "model/input_file.h"
#include "model/number_text.h"
#include "response/csv_table.h"
#include "response/load_harmonics.h"
#include "response/load_signal.h"
#include "response/periodic_response.h"
#include "response/result_csv.h"
#include "response/rounding_limit.h"
#include "response/unbounded_warning.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace kvir::cli {

namespace {

constexpr int DefaultTimes = 360;
constexpr int DefaultHarmonicLimit = 20;
constexpr int MaxTimes = 1000000;

void writeHistory(const PeriodicResponse& r, int node, int times, std::ostream& out)
{
    out << "t,W,V,N,M\n";
    // j stops before times, so the end of the period, which equals its start, is not repeated:
    // with --times 4 the rows lie at 0, 1/4, 1/2 and 3/4 of the period. The loop also ends once
    // out has failed.
    for (int j = 0; j < times && out; ++j) {
        const double t = r.time(j, times);
        const NodeValues v = r.at(node, t);
        out << seventeenDigits(t) << ',' << seventeenDigits(v.W) << ',' << seventeenDigits(v.V) << ','
            << seventeenDigits(v.N) << ',' << seventeenDigits(v.M) << "\n";
    }
}

void writeEnvelope(const PeriodicResponse& r, int times, std::ostream& out)
{
    const std::vector<NodeValues> peak = periodicEnvelope(r, times);
    out << "node,x,W,V,N,M\n";
    for (std::size_t i = 0; i < peak.size() && out; ++i)
        out << i << ',' << seventeenDigits(r.x[i]) << ',' << seventeenDigits(peak[i].W) << ','
            << seventeenDigits(peak[i].V) << ',' << seventeenDigits(peak[i].N) << ',' << seventeenDigits(peak[i].M)
            << "\n";
}

}  // namespace

PreparedRun preparePeriodic(CommandLine& options, std::ostream& notes, const SystemResources& system)
{
    refuseOption(options, "f", "periodic", "the load's frequencies are k times --omega");
    refuseOption(options, "amp", "periodic", "each harmonic has its own amplitude");
    const std::optional<double> omega = numberOption(options, "omega");
    if (!omega)
        throw UsageError("periodic needs --omega, the base circular frequency [rad/s]");
    // The negated test is true for NaN too, besides zero and negative values.
    if (!(*omega > 0))
        throw UsageError("--omega must be positive");
    const std::optional<std::string> harmonicsFile = options.take("harmonics");
    const std::optional<std::string> signalFile = options.take("signal");
    // Equal flags mean that both files or neither were given; exactly one must be, so signalFile
    // can be dereferenced below whenever harmonicsFile is empty.
    if (harmonicsFile.has_value() == signalFile.has_value())
        throw UsageError("periodic needs either --harmonics FILE (CSV k,amplitude,phase_deg) or --signal FILE "
                         "(CSV t,Q)");
    const std::optional<int> limit = wholeNumberOption(options, "harmonic-limit", 0, MaxHarmonicOrder);
    if (limit && harmonicsFile)
        throw UsageError("--harmonic-limit goes with --signal");
    const ModelOptions model = readModelOptions(options, notes);
    // This has to follow readModelOptions, as the highest node number is the beam's own element
    // count: 100 elements have nodes 0 to 100.
    const std::optional<int> node = wholeNumberOption(options, "node", 0, model.model.kE);
    const int times = wholeNumberOption(options, "times", 1, MaxTimes).value_or(DefaultTimes);
    options.finish();

    std::vector<LoadHarmonic> harmonics;
    try {
        if (harmonicsFile) {
            harmonics = readLoadHarmonics(readInputFile(*harmonicsFile, MaxTableFileBytes), *harmonicsFile);
        } else {
            const SignalHarmonics fromSignal =
                signalHarmonics(readLoadSignal(readInputFile(*signalFile, MaxTableFileBytes), *signalFile), *omega,
                                limit.value_or(DefaultHarmonicLimit), *signalFile);
            harmonics = fromSignal.harmonics;
            // powerShare is a fraction, so 0.5 is reported as 50 %.
            notes << "kvir-cli: " << harmonics.size()
                  << " harmonics of the signal kept (k <= " << limit.value_or(DefaultHarmonicLimit)
                  << ", those above 1e-12 of the largest); they carry " << roundTrip(100 * fromSignal.powerShare)
                  << " % of its mean square\n";
        }
        // A finite k and a finite --omega can still multiply to infinity: k = 2 at 1e308 gives
        // 2e308, above the largest double of about 1.8e308. Testing it here turns it into a usage
        // error before any solve.
        for (const LoadHarmonic& h : harmonics)
            if (!std::isfinite(h.k * *omega))
                throw std::invalid_argument("harmonic k = " + std::to_string(h.k)
                                            + " times --omega is beyond the largest number");
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }

    const SolverVariant variant = solverVariant(model.variant);
    const std::uint64_t nodes = std::uint64_t(model.model.kE) + 1;
    // Counts one amplitude and one flag per node and harmonic: 101 nodes and 20 harmonics make
    // 2020 of each. The working memory of a solve is added once in the call below, not once per
    // harmonic.
    const std::uint64_t kept = nodes * harmonics.size() * (sizeof(NodeAmplitude) + sizeof(bool));
    // The return value is not used; the call matters for its refusal when memory is short, which
    // then comes before the run starts.
    affordableWorkers(kept + nodes * solveBytesPerNode(variant), 0, 1, system, "the periodic response");

    return {double(nodes) * double(harmonics.size()), [=](std::ostream& out, std::ostream& notes) {
                noteInstability(ResponseCase{model.model, variant, model.qm, model.T}, notes);
                const PeriodicResponse r = solvePeriodic({model.model, variant, model.qm, model.T}, *omega, harmonics);
                // The flags are indexed like harmonics, so h picks both the flag and its order k.
                for (std::size_t h = 0; h < harmonics.size(); ++h)
                    if (r.unbounded[h])
                        notes << "kvir-cli: warning: harmonic k = " << harmonics[h].k << ": "
                              << unboundedWarning(harmonics[h].k * *omega) << "\n";
                for (std::size_t h = 0; h < harmonics.size(); ++h)
                    if (r.roundingLimited[h])
                        notes << "kvir-cli: warning: harmonic k = " << harmonics[h].k << ": "
                              << roundingLimitedWarning(harmonics[h].k * *omega) << "\n";
                // Tests whether --node was given and not its value, so node 0 gets a history too.
                if (node)
                    writeHistory(r, *node, times, out);
                else
                    writeEnvelope(r, times, out);
            }};
}

const char* const PeriodicHelp =
    "kvir-cli periodic --omega W (--harmonics FILE | --signal FILE) [--node K] [--times M]\n"
    "                  [options]\n"
    "  Steady response to a periodic load at u3, Q(t) = sum of A_k cos(k W t + phi_k),\n"
    "  summed from one solve per harmonic at k W [rad/s]. With a load set (--force,\n"
    "  --moment, --distributed) each harmonic applies the whole set times A_k e^(i phi_k):\n"
    "  the amplitudes are factors on the set (1: the set as given).\n"
    "  --omega W           base circular frequency [rad/s] > 0; the period is 2 pi / W\n"
    "  --harmonics FILE    CSV k,amplitude,phase_deg: k = 0, 1, 2, ... (0 the static part),\n"
    "                      amplitude [N, or N m with --load M], phase of the load [degrees]\n"
    "  --signal FILE       or CSV t,Q: one period of the load sampled at a constant step\n"
    "                      (a closing sample at the start plus 2 pi / W may be given);\n"
    "                      its harmonics are taken by FFT, and the share of its mean\n"
    "                      square they carry is reported on standard error\n"
    "  --harmonic-limit K  highest harmonic of --signal kept (20)\n"
    "  --node K            CSV t,W,V,N,M at node K at M times t = j (2 pi / W) / M\n"
    "                      (default: the envelope node,x,W,V,N,M, the largest |value| over\n"
    "                      the period at every node)\n"
    "  --times M           times per period (360)\n";

}  // namespace kvir::cli
