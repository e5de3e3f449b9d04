/*
 * Prepares the search for response peaks at one node and returns the run together with its
 * estimated cost. The options are read and the sweep is planned first, so an unusable range or a
 * memory refusal surfaces before any solving. The returned closure then solves, and writes its CSV
 * once the peaks are complete. It holds the plan by shared pointer, so copies of the closure share
 * one frequency grid.
 */
#include "cli/resonances_command.h"

#include "cli/model_options.h"
#include "cli/sweep_options.h"
#include "modal/natural_frequencies.h"
#include "model/number_text.h"
#include "response/resonance_search.h"

#include <memory>
#include <ostream>

namespace kvir::cli {

PreparedRun prepareResonances(CommandLine& options, std::ostream& notes, const SystemResources& system)
{
    const SweepOptions sweep = readSweepOptions(options, notes);
    options.finish();
    auto plan = std::make_shared<SweepPlan>(planSweep(sweep, system, "the resonance search"));
    // Every other sample may be a peak, refined by up to MaxRefinementSolves solves.
    const double refinement =
        double(plan->frequencies.size() / 2) * MaxRefinementSolves * double(sweep.responseCase.model.kE + 1);

    // Two neighbouring samples cannot both be peaks: the first would have to be no lower than the
    // second, and the second higher than the first. Hence the halved count. With 101 frequencies
    // and kE = 100 the cost is 101 · 101 = 10201 node solves plus 50 · 101 = 5050 for each allowed
    // refinement solve.
    return {plan->nodeSolves + refinement, [sweep, plan](std::ostream& out, std::ostream& notes) {
                noteInstability(sweep.responseCase, notes);
                // Nothing reaches standard output before every solve has succeeded.
                if (vanishesAtNode(sweep.responseCase, sweep.probe, plan->frequencies)) {
                    // The header still goes out, so a reader gets a valid table with no rows.
                    out << "peak,f,abs,kind\n";
                    notes << "kvir-cli: note: " << zeroAtNodeNote(sweep.probe) << "\n";
                    return;
                }
                const std::vector<double> poles =
                    undampedPoles(sweep.responseCase, plan->frequencies.front(), plan->frequencies.back());
                const std::vector<Resonance> peaks =
                    findResonances(sweep.responseCase, sweep.probe, plan->frequencies, plan->threads, {}, poles);
                out << "peak,f,abs,kind\n";
                for (std::size_t k = 0; k < peaks.size(); ++k)
                    out << k + 1 << ',' << roundTrip(peaks[k].f) << ',' << roundTrip(peaks[k].magnitude) << ','
                        << resonanceKindName(peaks[k].kind) << "\n";
            }};
}

const char* const ResonancesHelp =
    "kvir-cli resonances --from F0 --to F1 --steps K [options]\n"
    "  Peaks of |quantity| at one node: every sample above its left and not below its\n"
    "  right neighbour, refined to 1e-6 of its frequency. A peak is found only when the\n"
    "  steps resolve it. CSV columns: peak (1, 2, ...), f [rad/s], abs (unit of the\n"
    "  quantity), kind: peak, unbounded (an undamped resonance or buckling met within\n"
    "  rounding, or with bE = bM = 0 a peak whose samples hold a natural frequency: a\n"
    "  pole, at that frequency; abs = inf) or rigid-body (at f = 0 the beam moves as a\n"
    "  rigid body that nothing resists, abs = inf). A quantity that is zero at the node\n"
    "  at every frequency (by symmetry or a node of the response) has no rows, and a\n"
    "  note on stderr says so.\n";

}  // namespace kvir::cli
