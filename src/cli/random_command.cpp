/*
 * Computes how strongly the beam responds to a stationary random load whose power spectral density
 * is read from a file. prepareRandom checks the options, reads the density and fixes the
 * integration settings from the resources at hand. The closure it returns finds the natural
 * frequencies up to the end of the load's band and gives them to randomResponse, then writes
 * remarks to notes and a table to out. That table holds either RMS values by node, through
 * writeRow, or a response spectrum at one node, which reuses the frequencies the integration
 * chose.
 */
#include "cli/random_command.h"

#include "cli/model_options.h"
#include "cli/option_numbers.h"
#include "modal/natural_frequencies.h"
#include "model/input_file.h"
#include "model/number_text.h"
#include "response/csv_table.h"
#include "response/load_density.h"
#include "response/random_response.h"
#include "response/result_csv.h"
#include "response/rounding_limit.h"

#include <ostream>
#include <stdexcept>

namespace kvir::cli {

namespace {

std::optional<ResponseQuantity> readSpectrumQuantity(CommandLine& options)
{
    const std::optional<std::string> text = options.take("spectrum");
    if (!text)
        return std::nullopt;
    // The position in this list becomes the ResponseQuantity, so the order must match that type's
    // values; the text "N" gives index 2. The list of the same order in the run names the
    // spectrum's column.
    const char* const names[] = {"W", "V", "N", "M"};
    for (int q = 0; q < 4; ++q)
        if (*text == names[q])
            return ResponseQuantity(q);
    throw UsageError("--spectrum must be W, V, N or M");
}

void writeRow(std::ostream& out, std::size_t i, const RandomResponse& r, bool detail)
{
    const NodeValues& s = r.rms[i];
    out << i << ',' << seventeenDigits(r.x[i]) << ',' << seventeenDigits(s.W) << ',' << seventeenDigits(s.V) << ','
        << seventeenDigits(s.N) << ',' << seventeenDigits(s.M);
    // These eight values follow the order of the extra header columns: four 3 sigma values, then
    // four crossing rates. An RMS of 0.5 gives 1.5 in the 3 sigma column.
    if (detail) {
        const NodeValues& nu = r.crossings[i];
        out << ',' << seventeenDigits(3 * s.W) << ',' << seventeenDigits(3 * s.V) << ',' << seventeenDigits(3 * s.N)
            << ',' << seventeenDigits(3 * s.M) << ',' << seventeenDigits(nu.W) << ',' << seventeenDigits(nu.V) << ','
            << seventeenDigits(nu.N) << ',' << seventeenDigits(nu.M);
    }
    out << "\n";
}

}  // namespace

PreparedRun prepareRandom(CommandLine& options, std::ostream& notes, const SystemResources& system)
{
    refuseOption(options, "f", "random", "the load's density spans its own band of frequencies");
    refuseOption(options, "amp", "random", "the load's size is its power spectral density");
    const std::optional<std::string> file = options.take("psd");
    if (!file)
        throw UsageError("random needs --psd FILE (CSV f,S in rad/s and N^2/(rad/s), or f_hz,S in Hz and N^2/Hz)");
    const bool detail = options.takeFlag("detail");
    const std::optional<ResponseQuantity> spectrum = readSpectrumQuantity(options);
    if (spectrum && detail)
        throw UsageError("--detail does not go with --spectrum");
    const ModelOptions model = readModelOptions(options, notes);
    // The highest node allowed is the element count, known only once the model has been read.
    const std::optional<int> node = wholeNumberOption(options, "node", 0, model.model.kE);
    options.finish();

    LoadDensity load;
    try {
        load = readLoadDensity(readInputFile(*file, MaxTableFileBytes), *file);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }

    const SolverVariant variant = solverVariant(model.variant);
    const ResponseCase c{model.model, variant, model.qm, model.T};
    // Settled before the run because maxIntervals enters the cost returned below.
    const RandomOptions settings = plannedRandomOptions(c, system);
    const std::uint64_t nodes = std::uint64_t(model.model.kE) + 1;

    return {double(nodes) * double(settings.maxIntervals) * 15, [=](std::ostream& out, std::ostream& notes) {
                noteInstability(c, notes);
                // load.f.back() is the top of the band, and the density is 0 outside it, so modes
                // above it are not looked for.
                const std::vector<double> split = naturalFrequenciesBelow(c.model, variant, c.T, load.f.back());
                const RandomResponse r = randomResponse(c, load, split, settings);
                notes << "kvir-cli: mean squares integrated at " << r.frequencies.size() << " frequencies from "
                      << roundTrip(r.frequencies.front()) << " to " << roundTrip(r.frequencies.back())
                      << " rad/s, estimated relative error " << roundTrip(r.relativeError) << "\n";
                // An empty text means there is nothing to warn of.
                const std::string rounding = roundingLimitedSweepWarning(c, r.frequencies);
                if (!rounding.empty())
                    notes << "kvir-cli: warning: " << rounding << "\n";
                if (r.unbounded)
                    notes << "kvir-cli: warning: the response to the random load is unbounded: an undamped natural "
                             "frequency, buckling or a rigid-body motion lies in its band; the values shown are "
                             "limited by rounding and the division floor\n";
                // A spectrum needs one node, so the load node stands in for a missing --node and
                // at can be dereferenced further down. Without a spectrum, at stays empty when the
                // table is to cover the whole beam.
                const std::optional<int> at = spectrum ? node.value_or(loadNode(c.model)) : node;
                if (const std::string zero = zeroAtNodesNote(r, at); !zero.empty())
                    notes << "kvir-cli: note: " << zero << "\n";
                if (spectrum) {
                    // A quantity reported as zero at this node gets a column of plain zeros
                    // without calling responseSpectrum. The density is complete before the header
                    // goes out, so a solve that throws leaves out untouched.
                    const std::vector<double> S = r.zeroAt(*at, *spectrum)
                                                      ? std::vector<double>(r.frequencies.size(), 0.0)
                                                      : responseSpectrum(c, load, *at, *spectrum, r.frequencies);
                    const char* const names[] = {"W", "V", "N", "M"};
                    out << "f,S_" << names[int(*spectrum)] << "\n";
                    for (std::size_t i = 0; i < S.size() && out; ++i)
                        out << roundTrip(r.frequencies[i]) << ',' << roundTrip(S[i]) << "\n";
                    return;
                }
                out << "node,x,W_rms,V_rms,N_rms,M_rms"
                    << (detail ? ",W_3sigma,V_3sigma,N_3sigma,M_3sigma,W_nu0,V_nu0,N_nu0,M_nu0" : "") << "\n";
                // As node 0 is valid, presence is tested and not the value.
                if (node) {
                    writeRow(out, std::size_t(*node), r, detail);
                    return;
                }
                // Testing out ends the loop once the stream has failed, rather than formatting the
                // remaining rows.
                for (std::size_t i = 0; i < r.rms.size() && out; ++i)
                    writeRow(out, i, r, detail);
            }};
}

const char* const RandomHelp =
    "kvir-cli random --psd FILE [--node K] [--detail | --spectrum Q] [options]\n"
    "  Response to a stationary random load at u3 given by its one-sided power spectral\n"
    "  density: CSV node,x,W_rms,V_rms,N_rms,M_rms (1 sigma) at every node, or at --node K.\n"
    "  The integral over the band is refined around every natural frequency; its\n"
    "  estimated relative error is reported on standard error. With a load set (--force,\n"
    "  --moment, --distributed) S is the density of a factor on the whole set [1/(rad/s)\n"
    "  or 1/Hz]: its loads rise and fall together, fully correlated.\n"
    "  --psd FILE          CSV f,S (rad/s, N^2/(rad/s)) or f_hz,S (Hz, N^2/Hz), or (N m)^2\n"
    "                      with --load M; log-log between the points, 0 outside\n"
    "  --detail            add the 3 sigma values and Rice's zero up-crossing rates nu0 [1/s]\n"
    "  --spectrum Q        instead the response density of W, V, N or M at --node (default:\n"
    "                      the load node), CSV f,S_Q at the frequencies integrated\n";

}  // namespace kvir::cli
