// kvir._core: the beam calculator's core for Python. The pure-Python layer
// (kvir/__init__.py) builds the user's interface over these functions: it
// names the parameters, issues the correction and unbounded-response
// warnings whose texts these functions return, and documents units.
//
// Every solve and sweep runs with the interpreter's lock released; a sweep
// looks for Ctrl+C between blocks of frequencies and stops.
#include "modal/beam_stability.h"
#include "modal/natural_frequencies.h"
#include "modal/zero_frequency_forces.h"
#include "model/errors.h"
#include "model/parameter_intake.h"
#include "response/beam_solution.h"
#include "response/frequency_sweep.h"
#include "response/resonance_search.h"
#include "response/rounding_limit.h"
#include "response/unbounded_warning.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <complex>
#include <stdexcept>
#include <string>
#include <vector>

namespace py = pybind11;

namespace kvir {
namespace {

using ComplexArray = py::array_t<std::complex<double>>;
using RealArray = py::array_t<double>;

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

ResponseCase caseOf(const TBeamModel& model, double T, const std::string& variant, const std::string& load)
{
    checkFinite("T", T);
    return {model, variantOf(variant), loadKindOf(load), T};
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

py::dict solve(const TBeamModel& model, double f, double T, const std::string& variant,
               const std::string& load)
{
    checkFinite("f", f);
    const ResponseCase c = caseOf(model, T, variant, load);
    BeamSolution s;
    {
        py::gil_scoped_release unlocked;
        s = solveBeam(c, f);
    }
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
    out["x"] = RealArray(py::ssize_t(s.x.size()), s.x.data());
    out["W"] = complexArray(W);
    out["V"] = complexArray(V);
    out["N"] = complexArray(N);
    out["M"] = complexArray(M);
    out["unbounded"] = s.unbounded ? py::object(py::str(unboundedWarning(f))) : py::none();
    return out;
}

// Progress of a sweep that runs without the interpreter's lock: between
// blocks it takes the lock and asks whether Ctrl+C was pressed.
bool keepGoing(std::size_t, std::size_t)
{
    py::gil_scoped_acquire locked;
    return PyErr_CheckSignals() == 0;
}

std::vector<double> frequencyList(const RealArray& frequencies)
{
    const auto f = frequencies.unchecked<1>();
    std::vector<double> out(std::size_t(f.shape(0)));
    for (py::ssize_t i = 0; i < f.shape(0); ++i) {
        checkFinite("every frequency", f(i));
        out[std::size_t(i)] = f(i);
    }
    return out;
}

// The amplitudes, and the unbounded-response warning of the sweep (None
// when every response is bounded).
py::tuple sweep(const TBeamModel& model, const RealArray& frequencies, int node, const std::string& quantity,
                   double T, const std::string& variant, const std::string& load, int threads)
{
    const ResponseCase c = caseOf(model, T, variant, load);
    const ResponseQuantity q = quantityNamed(quantity);
    const std::vector<double> f = frequencyList(frequencies);
    checkNode(model, node);
    SweepResult result;
    try {
        py::gil_scoped_release unlocked;
        result = sweepFrequencies(c, f, {node}, threads, keepGoing);
    } catch (const Cancelled&) {
        throw py::error_already_set();
    }
    std::vector<std::complex<double>> values;
    for (std::size_t i = 0; i < f.size(); ++i)
        values.push_back(asComplex(quantityOf(result.at(i, 0), q)));
    const std::string warning = unboundedSweepWarning(result.frequencies, result.unbounded);
    return py::make_tuple(complexArray(values), warning.empty() ? py::object(py::none()) : py::str(warning));
}

// (f, magnitude, kind) per peak, the magnitude +infinity unless the kind
// is "peak"; and the note of a quantity that is zero at the node at every
// frequency, which then has no peaks (None otherwise).
py::tuple resonances(const TBeamModel& model, const RealArray& frequencies, int node, const std::string& quantity,
                    double T, const std::string& variant, const std::string& load, int threads)
{
    const ResponseCase c = caseOf(model, T, variant, load);
    const ResponseProbe probe{node, quantityNamed(quantity)};
    const std::vector<double> f = frequencyList(frequencies);
    checkNode(model, node);
    std::vector<Resonance> peaks;
    bool zero = false;
    try {
        py::gil_scoped_release unlocked;
        zero = vanishesAtNode(c, probe, f);
        if (!zero) {
            const std::vector<double> poles = f.empty() ? std::vector<double>{} : undampedPoles(c, f.front(), f.back());
            peaks = findResonances(c, probe, f, threads, keepGoing, poles);
        }
    } catch (const Cancelled&) {
        throw py::error_already_set();
    }
    py::list out;
    for (const Resonance& r : peaks)
        out.append(py::make_tuple(r.f, r.magnitude, resonanceKindName(r.kind)));
    return py::make_tuple(out, zero ? py::object(py::str(zeroAtNodeNote(probe))) : py::none());
}

RealArray modes(const TBeamModel& model, int count, double T, const std::string& variant)
{
    checkFinite("T", T);
    const SolverVariant v = variantOf(variant);
    std::vector<NaturalMode> found;
    {
        py::gil_scoped_release unlocked;
        found = naturalModes(model, v, T, count);
    }
    std::vector<double> f;
    for (const NaturalMode& mode : found)
        f.push_back(mode.f);
    return RealArray(py::ssize_t(f.size()), f.data());
}

py::object buckling(const TBeamModel& model, const std::string& variant)
{
    const SolverVariant v = variantOf(variant);
    std::optional<double> load;
    {
        py::gil_scoped_release unlocked;
        load = bucklingLoad(model, v);
    }
    return load ? py::object(py::float_(*load)) : py::none();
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
// rounding leaves every response its digits.
py::object roundingLimit(const TBeamModel& model, const RealArray& frequencies, const std::string& variant)
{
    ResponseCase c;
    c.model = model;
    c.variant = variantOf(variant);
    const std::string warning = roundingLimitedSweepWarning(c, frequencyList(frequencies));
    return warning.empty() ? py::object(py::none()) : py::object(py::str(warning));
}

// A beam of the Python package serves both variants, so its positions are
// placed by Variant A's narrower node windows: a position that window
// carries, Variant B+ carries on the same node, so B+ results keep their
// bits.
py::list correct(TBeamModel& model)
{
    py::list out;
    for (const IntakeCorrection& c : correctIntake(model, SolverVariant::A))
        out.append(py::make_tuple(c.name, c.given, c.corrected));
    return out;
}

}  // namespace
}  // namespace kvir

PYBIND11_MODULE(_core, m)
{
    using namespace kvir;
    m.doc() = "The beam calculator's core: single solves, frequency sweeps, resonances, natural frequencies, buckling.";

    // A floating-point fault of a solve, or of a sweep at one frequency.
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p)
                std::rethrow_exception(p);
        } catch (const FloatingPointError& e) {
            PyErr_SetString(PyExc_FloatingPointError, inEnglish(e.what()).c_str());
        } catch (const SweepError& e) {
            PyErr_SetString(PyExc_FloatingPointError, inEnglish(e.what()).c_str());
        }
    });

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
        .def_readwrite("Po", &TBeamModel::Po);

    m.def("correct_intake", &correct, "Checks and corrects the model in place; returns (name, given, corrected).");
    m.def("solve", &solve);
    m.def("sweep", &sweep);
    m.def("resonances", &resonances);
    m.def("modes", &modes);
    m.def("buckling", &buckling);
    m.def("instability", &instability);
    m.def("rounding_limit", &roundingLimit);
    m.def("load_node", [](const TBeamModel& model) { return loadNode(model); });
    m.def("nearest_node", [](const TBeamModel& model, double x) { return nearestNode(model, x); });
    m.attr("MAX_ELEMENTS") = MaxElements;
}
