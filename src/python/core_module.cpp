// kvir._core: the beam calculator's core for Python. The pure-Python layer
// (kvir/*.py) builds the user's interface over these functions: it
// names and checks the parameters, issues the correction and
// unbounded-response warnings whose texts these functions return, and
// documents units.
//
// Every solve, sweep, natural-frequency and buckling search runs with the
// interpreter's lock released and looks for Ctrl+C every 50 ms, between
// blocks of frequencies and every few thousand nodes of a march along the
// beam, and stops. Before a solve or a sweep
// allocates, its memory is planned as kvir-cli plans it: a run that does not
// fit raises MemoryError with the need and the limit.
#include "modal/beam_stability.h"
#include "modal/continuum_estimate.h"
#include "modal/natural_frequencies.h"
#include "modal/zero_frequency_forces.h"
#include "model/beam_file.h"
#include "model/errors.h"
#include "model/input_file.h"
#include "model/parameter_intake.h"
#include "model/version.h"
#include "numerics/interruption.h"
#include "response/beam_solution.h"
#include "response/frequency_engine.h"
#include "response/frequency_grid.h"
#include "response/frequency_solver.h"
#include "response/frequency_sweep.h"
#include "response/load_signal.h"
#include "response/load_density.h"
#include "response/load_harmonics.h"
#include "response/periodic_response.h"
#include "response/random_response.h"
#include "response/resonance_search.h"
#include "response/rounding_limit.h"
#include "response/system_resources.h"
#include "response/unbounded_warning.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <tuple>
#include <complex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace kvir {
namespace {

using ComplexArray = py::array_t<std::complex<double>>;
using RealArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

SolverVariant variantOf(const std::string& name)
{
    if (name == "A")
        return SolverVariant::A;
    if (name == "B")
        return SolverVariant::BPlus;
    throw std::invalid_argument("variant must be A or B");
}

int loadKindOf(const std::string& name)
{
    if (name == "Q")
        return 0;
    if (name == "M")
        return 1;
    throw std::invalid_argument("load must be Q or M");
}

ResponseQuantity quantityNamed(const std::string& name)
{
    if (name == "W")
        return ResponseQuantity::W;
    if (name == "V")
        return ResponseQuantity::V;
    if (name == "N")
        return ResponseQuantity::N;
    if (name == "M")
        return ResponseQuantity::M;
    throw std::invalid_argument("quantity must be W, V, N or M");
}

void checkFinite(const char* name, double value)
{
    if (!std::isfinite(value))
        throw std::invalid_argument(std::string(name) + " must be a finite number");
}

// A negative frequency adds nothing: the response at -f is the complex
// conjugate of the response at f.
void checkFrequency(const char* name, double f)
{
    checkFinite(name, f);
    if (f < 0)
        throw std::invalid_argument(std::string(name) + " must not be negative (" + roundTrip(f)
                                    + "): the response at -f is the complex conjugate of the response at f");
}

ResponseCase caseOf(const TBeamModel& model, double T, const std::string& variant, const std::string& load,
                    bool extended = false)
{
    checkFinite("T", T);
    return {model, variantOf(variant), loadKindOf(load), T,
            extended ? ResponseArithmetic::Extended : ResponseArithmetic::Lanes};
}

ComplexArray complexArray(const std::vector<std::complex<double>>& values)
{
    ComplexArray out(py::ssize_t(values.size()));
    std::copy(values.begin(), values.end(), out.mutable_data());
    return out;
}

std::complex<double> asComplex(TComplex z)
{
    return {z.Re, z.Imag};
}

// Asks, at most every 50 ms, whether Ctrl+C was pressed: it takes the
// interpreter's lock for that. Work that runs without the lock calls it
// between its pieces; a false answer stops the work with Cancelled, which
// becomes the pending KeyboardInterrupt.
class InterruptCheck {
public:
    bool operator()(std::size_t, std::size_t)
    {
        const auto now = std::chrono::steady_clock::now();
        if (now < m_next)
            return true;
        m_next = now + std::chrono::milliseconds(50);
        py::gil_scoped_acquire locked;
        return PyErr_CheckSignals() == 0;
    }

private:
    std::chrono::steady_clock::time_point m_next{};
};

// Runs work() without the interpreter's lock, with a progress callback and
// an interruption scope for the marches along the beam, both of which stop
// it on Ctrl+C.
template <class Work>
auto interruptible(Work work)
{
    InterruptCheck check;
    const ProgressCallback progress = [&check](std::size_t done, std::size_t total) { return check(done, total); };
    try {
        py::gil_scoped_release unlocked;
        const InterruptionScope scope([&check] { return check(0, 0); });
        return work(progress);
    } catch (const Cancelled&) {
        throw py::error_already_set();
    }
}

py::dict solve(const TBeamModel& model, double f, double T, const std::string& variant, const std::string& load)
{
    checkFrequency("f", f);
    const ResponseCase c = caseOf(model, T, variant, load);
    // The solver's workspace, the five result arrays and the four complex
    // columns they are built from.
    const std::uint64_t nodes = std::uint64_t(model.kE) + 1;
    affordableWorkers(nodes * (solveBytesPerNode(c.variant) + 9 * 16), 0, 1, probeSystem(), "the solve");
    const BeamSolution s = interruptible([&](const ProgressCallback&) { return solveBeam(c, f); });
    // The real parts are the result arrays, the imaginary parts those of
    // the complex amplitudes, as the command-line tool writes them.
    std::vector<std::complex<double>> W, V, N, M;
    for (std::size_t i = 0; i < s.x.size(); ++i) {
        const NodeAmplitude& a = s.amplitude[i];
        W.emplace_back(s.results.ResW[i], a.W.Imag);
        V.emplace_back(s.results.ResV[i], a.V.Imag);
        N.emplace_back(s.results.ResN[i], a.N.Imag);
        M.emplace_back(s.results.ResM[i], a.M.Imag);
    }
    py::dict out;
    out["x"] = py::array_t<double>(py::ssize_t(s.x.size()), s.x.data());
    out["W"] = complexArray(W);
    out["V"] = complexArray(V);
    out["N"] = complexArray(N);
    out["M"] = complexArray(M);
    out["unbounded"] = s.unbounded ? py::object(py::str(unboundedWarning(f))) : py::none();
    return out;
}

std::vector<double> frequencyList(const RealArray& frequencies)
{
    if (frequencies.ndim() != 1)
        throw std::invalid_argument("frequencies must be a one-dimensional sequence");
    const double* f = frequencies.data();
    std::vector<double> out(f, f + frequencies.shape(0));
    for (double x : out)
        checkFrequency("every frequency", x);
    return out;
}

// Frequencies solved at a time by a sweep: the amplitudes of one piece are
// copied into the result before the next is solved, so that a long sweep
// holds the values it returns and one piece of amplitudes. A multiple of
// every block of SIMD lanes, so that each frequency is solved in the same
// block as in one sweep of all of them.
constexpr std::size_t SweepPiece = 8192;

// The complex amplitudes, shape (frequencies, nodes, quantities); the mask
// of the frequencies where the response is unbounded; and the sweep's
// unbounded-response warning (None when every response is bounded).
py::tuple sweep(const TBeamModel& model, const RealArray& frequencies, const std::vector<int>& nodes,
                const std::vector<std::string>& quantities, double T, const std::string& variant,
                const std::string& load, int threads, bool extended)
{
    const ResponseCase c = caseOf(model, T, variant, load, extended);
    std::vector<ResponseQuantity> q;
    for (const std::string& name : quantities)
        q.push_back(quantityNamed(name));
    if (nodes.empty() || q.empty())
        throw std::invalid_argument("a sweep needs at least one node and one quantity");
    for (int node : nodes)
        checkNode(model, node);
    const std::vector<double> f = frequencyList(frequencies);

    const std::size_t count = f.size(), width = nodes.size(), columns = nodes.size() * q.size();
    const std::size_t piece = std::min(count, SweepPiece);
    const std::uint64_t shared = count * (columns * sizeof(std::complex<double>) + 2 * sizeof(double) + 2)
                                 + piece * (width * sizeof(NodeAmplitude) + sizeof(FrequencyStatus));
    const std::uint64_t perWorker = (std::uint64_t(model.kE) + 1) * FrequencySolver::bytesPerNode(c);
    const int workers = affordableWorkers(shared, perWorker, workerCount(std::max<std::size_t>(count, 1), threads),
                                          probeSystem(), "the sweep");

    ComplexArray values({py::ssize_t(count), py::ssize_t(width), py::ssize_t(q.size())});
    py::array_t<bool> mask{py::ssize_t(count)};
    std::complex<double>* out = values.mutable_data();
    bool* unboundedOut = mask.mutable_data();
    std::vector<std::uint8_t> unbounded(count);
    interruptible([&](const ProgressCallback& progress) {
        for (std::size_t begin = 0; begin < count; begin += SweepPiece) {
            const std::size_t end = std::min(count, begin + SweepPiece);
            const SweepResult r = sweepFrequencies(c, {f.begin() + begin, f.begin() + end}, nodes, workers, progress);
            for (std::size_t i = 0; i < end - begin; ++i) {
                for (std::size_t j = 0; j < width; ++j)
                    for (std::size_t k = 0; k < q.size(); ++k)
                        out[((begin + i) * width + j) * q.size() + k] = asComplex(quantityOf(r.at(i, j), q[k]));
                unbounded[begin + i] = r.unbounded[i];
                unboundedOut[begin + i] = r.unbounded[i] != 0;
            }
            if (!progress(end, count))
                throw Cancelled();
        }
        return 0;
    });
    const std::string warning = unboundedSweepWarning(f, unbounded);
    return py::make_tuple(values, mask, warning.empty() ? py::object(py::none()) : py::str(warning));
}

// (f, magnitude, kind) per peak, the magnitude +infinity unless the kind
// is "peak"; and the note of a quantity that is zero at the node at every
// frequency, which then has no peaks (None otherwise).
py::tuple resonances(const TBeamModel& model, const RealArray& frequencies, int node, const std::string& quantity,
                     double T, const std::string& variant, const std::string& load, int threads, bool extended)
{
    const ResponseCase c = caseOf(model, T, variant, load, extended);
    const ResponseProbe probe{node, quantityNamed(quantity)};
    const std::vector<double> f = frequencyList(frequencies);
    checkNode(model, node);
    std::vector<Resonance> peaks;
    bool zero = false;
    interruptible([&](const ProgressCallback& progress) {
        zero = vanishesAtNode(c, probe, f);
        if (!zero) {
            const std::vector<double> poles = f.empty() ? std::vector<double>{} : undampedPoles(c, f.front(), f.back());
            peaks = findResonances(c, probe, f, threads, progress, poles);
        }
        return 0;
    });
    py::list out;
    for (const Resonance& r : peaks)
        out.append(py::make_tuple(r.f, r.magnitude, resonanceKindName(r.kind)));
    return py::make_tuple(out, zero ? py::object(py::str(zeroAtNodeNote(probe))) : py::none());
}

py::array_t<double> modes(const TBeamModel& model, int count, double T, const std::string& variant)
{
    checkFinite("T", T);
    const SolverVariant v = variantOf(variant);
    const std::vector<NaturalMode> found =
        interruptible([&](const ProgressCallback&) { return naturalModes(model, v, T, count); });
    std::vector<double> f;
    for (const NaturalMode& mode : found)
        f.push_back(mode.f);
    return py::array_t<double>(py::ssize_t(f.size()), f.data());
}

py::object buckling(const TBeamModel& model, const std::string& variant)
{
    const SolverVariant v = variantOf(variant);
    const std::optional<double> load = interruptible([&](const ProgressCallback&) { return bucklingLoad(model, v); });
    return load ? py::object(py::float_(*load)) : py::none();
}

// The modes at n, 2n and 4n elements: rows (f, f_continuous, error,
// order), NaN where there is no estimate (modal/continuum_estimate.h).
py::array_t<double> estimateModes(const TBeamModel& model, int count, double T, const std::string& variant)
{
    checkFinite("T", T);
    const SolverVariant v = variantOf(variant);
    const std::vector<ContinuumEstimate> found =
        interruptible([&](const ProgressCallback&) { return estimateNaturalFrequencies(model, v, T, count); });
    py::array_t<double> out({py::ssize_t(found.size()), py::ssize_t(4)});
    auto rows = out.mutable_unchecked<2>();
    for (std::size_t k = 0; k < found.size(); ++k) {
        const py::ssize_t i = py::ssize_t(k);
        rows(i, 0) = found[k].value;
        rows(i, 1) = found[k].continuous;
        rows(i, 2) = found[k].error;
        rows(i, 3) = found[k].order;
    }
    return out;
}

// The buckling load's (T_cr, T_cr_continuous, error, order), None when the
// beam does not buckle.
py::object estimateBuckling(const TBeamModel& model, const std::string& variant)
{
    const SolverVariant v = variantOf(variant);
    const std::optional<ContinuumEstimate> e =
        interruptible([&](const ProgressCallback&) { return estimateBucklingLoad(model, v); });
    return e ? py::object(py::make_tuple(e->value, e->continuous, e->error, e->order)) : py::none();
}

// The text of an UnstableBeamWarning, None while the beam is stable.
py::object instability(const TBeamModel& model, double T, const std::string& variant)
{
    checkFinite("T", T);
    const SolverVariant v = variantOf(variant);
    std::optional<Instability> found;
    {
        py::gil_scoped_release unlocked;
        found = beamInstability(model, v, T);
    }
    return found ? py::object(py::str(unstableBeamWarning(*found))) : py::none();
}

// The text of a RoundingLimitedWarning for the frequencies, None where
// rounding leaves every response its digits: of the single solves where
// extended, otherwise of the frequency engine.
py::object roundingLimit(const TBeamModel& model, const RealArray& frequencies, const std::string& variant,
                         bool extended)
{
    ResponseCase c;
    c.model = model;
    c.variant = variantOf(variant);
    if (extended)
        c.arithmetic = ResponseArithmetic::Extended;
    const std::string warning = roundingLimitedSweepWarning(c, frequencyList(frequencies));
    return warning.empty() ? py::object(py::none()) : py::object(py::str(warning));
}

// The periodic response to the harmonics (k, amplitude [N or N·m], phase
// [degrees]) of omega [rad/s]: the times of one period [s] and the values
// at every node at each, and the warnings of single harmonics, each
// ("unbounded" or "rounding", text).
py::dict periodic(const TBeamModel& model, double omega, const std::vector<int>& k,
                  const std::vector<double>& amplitude, const std::vector<double>& phase, double T,
                  const std::string& variant, const std::string& load, int times)
{
    checkFinite("T", T);
    if (k.size() != amplitude.size() || k.size() != phase.size())
        throw std::invalid_argument("harmonics: k, amplitude and phase must be of one length");
    if (times < 1)
        throw std::invalid_argument("times must be at least 1");
    std::vector<LoadHarmonic> harmonics;
    for (std::size_t h = 0; h < k.size(); ++h)
        harmonics.push_back({k[h], amplitude[h], phase[h]});
    const ResponseCase c = caseOf(model, T, variant, load);
    const std::uint64_t nodes = std::uint64_t(model.kE) + 1;
    // The amplitudes of every harmonic at every node, the solver's
    // workspace and the four result tables of `times` rows, all planned
    // before the first is allocated.
    affordableWorkers(nodes * (harmonics.size() * 72 + std::uint64_t(times) * 32 + solveBytesPerNode(c.variant))
                          + std::uint64_t(times) * sizeof(double),
                      0, 1, probeSystem(), "the periodic response");
    const py::ssize_t rows = times, columns = py::ssize_t(nodes);
    py::array_t<double> t(rows), W({rows, columns}), V({rows, columns}), N({rows, columns}), M({rows, columns});
    const PeriodicResponse r =
        interruptible([&](const ProgressCallback&) { return solvePeriodic(c, omega, harmonics); });
    double* const tOut = t.mutable_data();
    double *const WOut = W.mutable_data(), *const VOut = V.mutable_data(), *const NOut = N.mutable_data(),
                  *const MOut = M.mutable_data();
    // The sum over the harmonics at every instant and node: Ctrl+C stops
    // it between instants.
    interruptible([&](const ProgressCallback& progress) {
        for (int j = 0; j < times; ++j) {
            tOut[j] = r.time(j, times);
            for (std::size_t i = 0; i < nodes; ++i) {
                const NodeValues v = r.at(int(i), tOut[j]);
                const std::size_t at = std::size_t(j) * nodes + i;
                WOut[at] = v.W, VOut[at] = v.V, NOut[at] = v.N, MOut[at] = v.M;
            }
            if (!progress(std::size_t(j) + 1, std::size_t(times)))
                throw Cancelled();
        }
        return 0;
    });
    py::list warnings;
    for (std::size_t h = 0; h < harmonics.size(); ++h) {
        const std::string which = "harmonic k = " + std::to_string(harmonics[h].k) + ": ";
        if (r.unbounded[h])
            warnings.append(py::make_tuple("unbounded", which + unboundedWarning(harmonics[h].k * omega)));
        if (r.roundingLimited[h])
            warnings.append(py::make_tuple("rounding", which + roundingLimitedWarning(harmonics[h].k * omega)));
    }
    // The envelope refined between the instants: the largest values, not
    // the largest samples.
    const std::vector<NodeValues> peak = periodicEnvelope(r, times);
    py::dict envelope;
    for (const auto& [name, q] : {std::pair{"W", &NodeValues::W}, std::pair{"V", &NodeValues::V},
                                  std::pair{"N", &NodeValues::N}, std::pair{"M", &NodeValues::M}}) {
        std::vector<double> column;
        for (const NodeValues& v : peak)
            column.push_back(v.*q);
        envelope[name] = py::array_t<double>(py::ssize_t(column.size()), column.data());
    }
    py::dict out;
    out["envelope"] = envelope;
    out["t"] = t;
    out["x"] = py::array_t<double>(py::ssize_t(r.x.size()), r.x.data());
    out["W"] = W;
    out["V"] = V;
    out["N"] = N;
    out["M"] = M;
    out["warnings"] = warnings;
    return out;
}

// The harmonics k = 0..limit of one period of samples Q [N or N·m] at the
// times t [s] of the base frequency omega [rad/s]: (k, amplitude, phase,
// share of the mean square they carry).
py::tuple signalHarmonicsOf(const RealArray& t, const RealArray& Q, double omega, int limit)
{
    if (t.size() != Q.size())
        throw std::invalid_argument("signal: t and Q must be of one length");
    if (std::size_t(t.size()) > MaxSignalSamples)
        throw std::invalid_argument("signal: one period takes at most " + std::to_string(MaxSignalSamples)
                                    + " samples, not " + std::to_string(t.size()));
    // The copies of t and Q, the samples and their transform in the FFT and
    // the transform's own buffers: 64 bytes a sample.
    affordableWorkers(std::uint64_t(t.size()) * 64, 0, 1, probeSystem(), "the signal's harmonics");
    LoadSignal signal{{t.data(), t.data() + t.size()}, {Q.data(), Q.data() + Q.size()}};
    if (signal.t.size() < 2)
        throw std::invalid_argument("signal: one period needs at least 2 samples");
    for (std::size_t j = 1; j < signal.t.size(); ++j)
        if (!(signal.t[j] > signal.t[j - 1]))
            throw std::invalid_argument("signal: the times must rise");
    const SignalHarmonics h = signalHarmonics(signal, omega, limit, "signal");
    std::vector<int> k;
    std::vector<double> amplitude, phase;
    for (const LoadHarmonic& one : h.harmonics) {
        k.push_back(one.k);
        amplitude.push_back(one.amplitude);
        phase.push_back(one.phaseDeg);
    }
    return py::make_tuple(k, amplitude, phase, h.powerShare);
}

// The response to a random load of one-sided density S at the rising
// frequencies f [rad/s]: the RMS and Rice's zero up-crossing rate of each
// quantity at every node, the integration's estimated relative error, the
// frequencies solved, and the warnings as for a sweep.
py::dict randomLoad(const TBeamModel& model, const RealArray& f, const RealArray& S, double T,
                    const std::string& variant, const std::string& load, int threads)
{
    if (f.size() != S.size())
        throw std::invalid_argument("psd: f and S must be of one length");
    LoadDensity spectrum;
    for (py::ssize_t i = 0; i < f.size(); ++i) {
        if (!(f.data()[i] >= 0) || !std::isfinite(f.data()[i]) || !(S.data()[i] >= 0) || !std::isfinite(S.data()[i]))
            throw std::invalid_argument("psd: frequency and density must be finite and not negative");
        if (i > 0 && !(f.data()[i] > f.data()[i - 1]))
            throw std::invalid_argument("psd: the frequencies must rise");
        spectrum.f.push_back(f.data()[i]);
        spectrum.S.push_back(S.data()[i]);
    }
    if (spectrum.f.size() < 2)
        throw std::invalid_argument("psd: the density needs at least two points");
    const ResponseCase c = caseOf(model, T, variant, load);
    const RandomOptions settings = plannedRandomOptions(c, probeSystem(), threads);
    const RandomResponse r = interruptible([&](const ProgressCallback& progress) {
        RandomOptions stoppable = settings;
        stoppable.progress = progress;
        return randomResponse(c, spectrum, naturalFrequenciesBelow(c.model, c.variant, c.T, spectrum.f.back()),
                              stoppable);
    });
    const auto column = [&](const std::vector<NodeValues>& values, double NodeValues::*q) {
        std::vector<double> out;
        for (const NodeValues& v : values)
            out.push_back(v.*q);
        return py::array_t<double>(py::ssize_t(out.size()), out.data());
    };
    py::dict out;
    out["x"] = py::array_t<double>(py::ssize_t(r.x.size()), r.x.data());
    for (const auto& [name, q] : {std::pair{"W", &NodeValues::W}, std::pair{"V", &NodeValues::V},
                                  std::pair{"N", &NodeValues::N}, std::pair{"M", &NodeValues::M}}) {
        out[py::str(std::string(name) + "_rms")] = column(r.rms, q);
        out[py::str(std::string(name) + "_nu0")] = column(r.crossings, q);
    }
    out["relative_error"] = r.relativeError;
    out["frequencies"] = py::array_t<double>(py::ssize_t(r.frequencies.size()), r.frequencies.data());
    out["unbounded"] = r.unbounded ? py::object(py::str("the response to the random load is unbounded: an undamped "
                                                        "natural frequency, buckling or a rigid-body motion lies "
                                                        "in its band"))
                                   : py::none();
    const std::string rounding = roundingLimitedSweepWarning(c, r.frequencies);
    out["rounding"] = rounding.empty() ? py::object(py::none()) : py::object(py::str(rounding));
    const std::string zero = zeroAtNodesNote(r);
    out["zero"] = zero.empty() ? py::object(py::none()) : py::object(py::str(zero));
    return out;
}

// The intake of a run of the variant, as kvir-cli's: the positions are
// placed by that variant's node windows, so that one beam and one variant
// give the same bits in every front end.
py::list correct(TBeamModel& model, const std::string& variant)
{
    py::list out;
    for (const IntakeCorrection& c : correctIntake(model, variantOf(variant)))
        out.append(py::make_tuple(c.name, c.given, c.corrected));
    return out;
}

// The beam file of a model and its run (f, T, variant "A" or "B", load
// "Q" or "M"), and back; the file's solver "B+" is the package's "B".
std::string beamText(const TBeamModel& model, double f, double T, const std::string& variant, const std::string& load)
{
    ResponseCase beam{model, variantOf(variant), loadKindOf(load), T};
    beam.model.f = f;
    return beamFileText(beam);
}

void saveBeam(const std::string& path, const TBeamModel& model, double f, double T, const std::string& variant,
              const std::string& load)
{
    ResponseCase beam{model, variantOf(variant), loadKindOf(load), T};
    beam.model.f = f;
    try {
        writeBeamFile(path, beam);
    } catch (const BeamFileError& e) {
        PyErr_SetString(PyExc_OSError, e.what());
        throw py::error_already_set();
    }
}

py::tuple parseBeam(const std::string& text, const std::string& fileName)
{
    const ResponseCase beam = parseBeamFile(text, fileName);
    return py::make_tuple(beam.model, beam.model.f, beam.T, beam.variant == SolverVariant::A ? "A" : "B",
                          beam.qm == 0 ? "Q" : "M");
}

// The load set as the Python layer hands it over: one tuple (kind,
// position, amplitude, from, to, q1, q2, phase_deg) per load, the kind
// "force", "moment" or "distributed".
py::list loadTuples(const TBeamModel& model)
{
    py::list out;
    for (const BeamLoad& l : model.loads)
        out.append(py::make_tuple(loadKindName(l.kind), l.position, l.amplitude, l.from, l.to, l.q1, l.q2, l.phaseDeg));
    return out;
}

void setLoads(TBeamModel& model,
              const std::vector<std::tuple<std::string, double, double, double, double, double, double, double>>& loads)
{
    model.loads.clear();
    for (const auto& [kind, position, amplitude, from, to, q1, q2, phase] : loads) {
        const LoadKind k = kind == "force"    ? LoadKind::Force
                           : kind == "moment" ? LoadKind::Moment
                                              : LoadKind::Distributed;
        model.loads.push_back({k, position, amplitude, from, to, q1, q2, phase});
    }
}

py::array_t<double> grid(double f0, double f1, int count, bool logarithmic)
{
    // The grid and its copy into the array returned.
    if (count > 0)
        affordableWorkers(2 * std::uint64_t(count) * sizeof(double), 0, 1, probeSystem(), "the frequency grid");
    const std::vector<double> f = frequencyGrid(f0, f1, count, logarithmic);
    return py::array_t<double>(py::ssize_t(f.size()), f.data());
}

}  // namespace
}  // namespace kvir

PYBIND11_MODULE(_core, m)
{
    using namespace kvir;
    m.doc() = "The beam calculator's core: single solves, frequency sweeps, resonances, natural frequencies, buckling.";

    // A floating-point fault of a solve, or of a sweep at one frequency; a
    // run that does not fit into the memory the system grants.
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p)
                std::rethrow_exception(p);
        } catch (const FloatingPointError& e) {
            PyErr_SetString(PyExc_FloatingPointError, inEnglish(e.what()).c_str());
        } catch (const SweepError& e) {
            PyErr_SetString(PyExc_FloatingPointError, inEnglish(e.what()).c_str());
        } catch (const MemoryShortage& e) {
            PyErr_SetString(PyExc_MemoryError, e.what());
        } catch (const InputFileError& e) {
            // OSError(errno, text) is FileNotFoundError, PermissionError...
            // as the errno says.
            if (e.error() != 0)
                PyErr_SetObject(PyExc_OSError, py::make_tuple(e.error(), e.what()).ptr());
            else
                PyErr_SetString(PyExc_OSError, e.what());
        }
    });

    // A beam file that is not one, with the file and the key named.
    py::register_exception<BeamFileError>(m, "BeamFileError", PyExc_ValueError);

    py::class_<TBeamModel>(m, "Model")
        .def(py::init<>())
        .def_readwrite("u1", &TBeamModel::u1)
        .def_readwrite("u2", &TBeamModel::u2)
        .def_readwrite("u3", &TBeamModel::u3)
        .def_readwrite("bE", &TBeamModel::bE)
        .def_readwrite("bM", &TBeamModel::bM)
        .def_readwrite("elements", &TBeamModel::kE)
        .def_readwrite("length", &TBeamModel::L)
        .def_readwrite("c1", &TBeamModel::c1)
        .def_readwrite("c2", &TBeamModel::c2)
        .def_readwrite("amp", &TBeamModel::LoadAmp)
        .def_readwrite("So", &TBeamModel::So)
        .def_readwrite("Jo", &TBeamModel::Jo)
        .def_readwrite("Eo", &TBeamModel::Eo)
        .def_readwrite("Go", &TBeamModel::Go)
        .def_readwrite("Po", &TBeamModel::Po)
        // The parts as lists of tuples: (x, K, KR, C, CR) per support, (x, M, J)
        // per point mass (model/beam_parts.h).
        .def_property(
            "supports",
            [](const TBeamModel& x) {
                std::vector<std::tuple<double, double, double, double, double>> out;
                for (const Support& s : x.Parts.supports)
                    out.emplace_back(s.x, s.K, s.KR, s.C, s.CR);
                return out;
            },
            [](TBeamModel& x, const std::vector<std::tuple<double, double, double, double, double>>& supports) {
                x.Parts.supports.clear();
                for (const auto& [position, K, KR, C, CR] : supports)
                    x.Parts.supports.push_back({position, K, KR, C, CR});
            })
        .def_property(
            "masses",
            [](const TBeamModel& x) {
                std::vector<std::tuple<double, double, double>> out;
                for (const PointMass& m : x.Parts.masses)
                    out.emplace_back(m.x, m.M, m.J);
                return out;
            },
            [](TBeamModel& x, const std::vector<std::tuple<double, double, double>>& masses) {
                x.Parts.masses.clear();
                for (const auto& [position, M, J] : masses)
                    x.Parts.masses.push_back({position, M, J});
            })
        .def_property(
            "absorbers",
            [](const TBeamModel& x) {
                std::vector<std::tuple<double, double, double, double>> out;
                for (const Absorber& a : x.Parts.absorbers)
                    out.emplace_back(a.x, a.M, a.K, a.C);
                return out;
            },
            [](TBeamModel& x, const std::vector<std::tuple<double, double, double, double>>& absorbers) {
                x.Parts.absorbers.clear();
                for (const auto& [position, M, K, C] : absorbers)
                    x.Parts.absorbers.push_back({position, M, K, C});
            })
        .def_property("loads", &loadTuples, &setLoads)
        .def_property(
            "halved_end_masses", [](const TBeamModel& x) { return x.Options.halvedEndMasses; },
            [](TBeamModel& x, bool on) { x.Options.halvedEndMasses = on; })
        .def_property(
            "physical_rotary_inertia", [](const TBeamModel& x) { return x.Options.physicalRotaryInertia; },
            [](TBeamModel& x, bool on) { x.Options.physicalRotaryInertia = on; })
        .def_property(
            "damping_per_length", [](const TBeamModel& x) { return x.Options.dampingPerLength; },
            [](TBeamModel& x, bool on) { x.Options.dampingPerLength = on; });

    m.def(
        "default_model", [] { return TBeamModel{}; }, "The default beam: every parameter's default value.");
    m.def("correct_intake", &correct, "Checks and corrects the model in place; returns (name, given, corrected).");
    m.def("solve", &solve);
    m.def("sweep", &sweep);
    m.def("resonances", &resonances);
    m.def("modes", &modes);
    m.def("buckling", &buckling);
    m.def("estimate_modes", &estimateModes);
    m.def("estimate_buckling", &estimateBuckling);
    m.def("frequency_grid", &grid);
    m.def("instability", &instability);
    m.def("rounding_limit", &roundingLimit);
    m.def("periodic", &periodic);
    m.def("signal_harmonics", &signalHarmonicsOf);
    m.def("random_load", &randomLoad);
    m.def("beam_file_text", &beamText);
    m.def("parse_beam_file", &parseBeam);
    m.def("save_beam_file", &saveBeam, "Writes the beam file whole or not at all; raises OSError.");
    m.attr("MAX_BEAM_FILE_SIZE") = MaxBeamFileSize;
    m.def(
        "read_input_file",
        [](const std::string& path, std::size_t maxBytes) { return py::bytes(readInputFile(path, maxBytes)); },
        "The bytes of a regular file of at most maxBytes, as every front end reads its input; raises OSError.");
    m.def("load_notes", [](const TBeamModel& model) { return loadsOffTheBeam(model.loads, model.L); });
    m.def("load_node", [](const TBeamModel& model) { return loadNode(model); });
    m.def("nearest_node", [](const TBeamModel& model, double x) { return nearestNode(model, x); });
    m.attr("MAX_ELEMENTS") = MaxElements;
    m.attr("MAX_HARMONIC_ORDER") = MaxHarmonicOrder;
    m.attr("MAX_LOAD_HARMONICS") = MaxLoadHarmonics;
    m.attr("__version__") = KvirVersion;
}
