"""Steady-state forced vibration of a damped beam on two elastic supports.

A straight beam of length `length` [m], cut into `elements` equal elements,
rests on two elastic supports c1, c2 [N/m] at u1, u2 [m], carries an axial
force T [N] (tension positive) and is driven at u3 [m] by a harmonic force
[N] or bending moment [N m] of amplitude `amp`. Element stiffnesses carry
the factor (1 + i bE f), every node the damping i bM f. Frequencies f are
circular [rad/s], never multiplied by 2 pi.

    >>> import kvir
    >>> s = kvir.Beam().solve(100)
    >>> s.W[80]          # complex deflection under the load [m]

Two solvers compute the same response: variant "A", a planar compliance
march, and "B", a six-direction compliance sweep.

Where the beam has no finite steady response (an undamped resonance,
buckling under T, a load driving a rigid-body motion that no support
resists), the solvers still return finite numbers, set by rounding and the
floor of the complex division: solve and sweep then issue an
UnboundedResponseWarning, and resonances marks such a peak by its kind,
"unbounded" or "rigid-body", with magnitude inf. A beam compressed beyond
its buckling load gives an UnstableBeamWarning, a response that rounding
spoils near f = 0 a RoundingLimitedWarning, and a quantity that is zero at
its node by symmetry a ZeroAtNodeWarning and no peaks.

A Beam is immutable, like a number: beam.replace(c1=1e6) gives a beam
with one value changed. Beams compare equal when they hold the same values,
and pickle and copy (so that a cluster can run beam.solve). Every bad
argument raises ValueError, or TypeError for a value of the wrong type,
naming the parameter.
"""

import dataclasses as _dataclasses
import inspect as _inspect
import json as _json
import math as _math
import os as _os
import warnings as _warnings

import numpy as _np

from . import _arguments
from . import _core

__version__ = _core.__version__

__all__ = ["Beam", "Solution", "Resonance", "CorrectionWarning", "UnboundedResponseWarning", "UnstableBeamWarning",
           "RoundingLimitedWarning", "ZeroAtNodeWarning", "grid", "study", "iter_study", "NaturalFrequencies",
           "BucklingLoad", "PeakResponse", "FailedRowsWarning", "frequency_grid", "hz", "rad_s", "__version__",
           "PeriodicSolution", "RandomSolution", "Run", "BeamFileError", "ContinuumEstimate"]


class CorrectionWarning(UserWarning):
    """A parameter was corrected as in the calculator's windows: negative
    damping raised to 0, two supports at one point (u1 moved one element to
    the left), a position beyond the beam end set to the end, u1 and u2
    swapped so that u1 <= u2, a position that no node carries moved to the
    nearest node (half-way between two, the lower one; left of the beam,
    0). A beam serves both variants, so its positions are placed by the
    narrower node windows of variant "A" (a quarter element either side);
    variant "B" carries such a position on the same node."""


class UnboundedResponseWarning(RuntimeWarning):
    """The response is unbounded at a frequency: an undamped resonance,
    buckling under the axial force, or a rigid-body motion that no support
    resists. The values returned there are finite but set by rounding and
    the floor of the complex division, not by the beam. The message names
    the frequency [rad/s], as kvir-cli's warning does."""


class UnstableBeamWarning(RuntimeWarning):
    """The axial force has made the beam unstable: the compression is
    beyond its first buckling load (or, on a support of negative
    stiffness, the tension is short of what holds it). The response is
    computed about an unstable equilibrium and describes no real motion.
    The message names T and the buckling load [N], as kvir-cli's warning
    does."""


class RoundingLimitedWarning(RuntimeWarning):
    """So close to f = 0 that the free ends' compliance, 1/(node inertia
    and damping), swamps the beam's own: the response keeps too few digits
    and may be wrong beyond 1e-7 of its largest magnitude. The message
    names the frequency [rad/s], as kvir-cli's warning does."""


class ZeroAtNodeWarning(RuntimeWarning):
    """The quantity is zero at the node at every frequency, by the symmetry
    of the beam and its load or at a node of the response: what a sweep
    shows of it is rounding, and resonances lists no peaks."""


BeamFileError = _core.BeamFileError
BeamFileError.__doc__ = """A beam file (.kvir) that is not one: truncated, corrupt, of a wrong type
or range, of a newer version, or with a key this kvir does not know. The
message names the file, the key and what is wrong. A ValueError."""
BeamFileError.__module__ = __name__


@_dataclasses.dataclass(frozen=True)
class Run:
    """What a beam file keeps besides the beam: the circular frequency f
    [rad/s], the axial force T [N], the variant "A" or "B" and the load kind
    "Q" or "M" the beam was last run at."""
    f: float = 0.0
    T: float = 0.0
    variant: str = "A"
    load: str = "Q"

    def __post_init__(self):
        f = _arguments.real("f", self.f)
        if f < 0:
            raise ValueError(f"f must not be negative, not {f!r}")
        object.__setattr__(self, "f", f)
        object.__setattr__(self, "T", _arguments.real("T", self.T))
        _arguments.choice("variant", self.variant, ("A", "B"))
        _arguments.choice("load", self.load, ("Q", "M"))


@_dataclasses.dataclass(frozen=True)
class Resonance:
    """A peak of a response magnitude: f [rad/s] and magnitude [the
    quantity's unit], which unpack as a pair (f, magnitude), and its kind:

    "peak"        a finite peak, refined to 1e-6 of its frequency
    "unbounded"   the response is unbounded at f (an undamped resonance or
                  buckling met within rounding); magnitude is inf
    "rigid-body"  at f = 0 the load drives a rigid-body motion that nothing
                  resists; magnitude is inf

    pandas.DataFrame(resonances) gives the columns f, magnitude and kind.
    """

    f: float
    magnitude: float
    kind: str = "peak"

    def __iter__(self):
        return iter((self.f, self.magnitude))

    def __len__(self):
        return 2

    def __getitem__(self, index):
        return (self.f, self.magnitude)[index]

    def __eq__(self, other):
        if isinstance(other, tuple):
            return (self.f, self.magnitude) == other
        if isinstance(other, Resonance):
            return (self.f, self.magnitude, self.kind) == (other.f, other.magnitude, other.kind)
        return NotImplemented

    def __hash__(self):
        return hash((self.f, self.magnitude))

    def _asdict(self):
        return _dataclasses.asdict(self)


@_dataclasses.dataclass(frozen=True)
class ContinuumEstimate:
    """Values of the n-element beam against the continuous beam's, from the
    same values at 2n and 4n elements (Beam.modes and Beam.buckling with
    estimate=True): arrays for the modes, floats for the buckling load.

    value       the value at n elements
    continuous  the continuous beam's value by Richardson extrapolation with
                the observed order
    error       a bound on |value - the continuous beam's value|: the
                distance to `continuous` plus that of the 4n value from it
    order       the observed order of convergence in 1/n (1 with the
                equal node masses, 2 with halved end masses)

    continuous, error and order are NaN where the three values do not
    converge steadily; a rigid-body mode is exact (error 0, order NaN).
    """

    value: object
    continuous: object
    error: object
    order: object


def _warn_unbounded(message, stacklevel):
    if message is not None:
        _warnings.warn(message, UnboundedResponseWarning, stacklevel=stacklevel + 1)


def _warn_rounding(model, frequencies, variant, extended, stacklevel):
    """Warns where rounding limits the response: of the single solve where
    extended, otherwise of the frequency engine."""
    message = _core.rounding_limit(model, _np.ascontiguousarray(frequencies, dtype=float).ravel(), variant,
                                   extended)
    if message is not None:
        _warnings.warn(message, RoundingLimitedWarning, stacklevel=stacklevel + 1)


def _warn_unstable(model, T, variant, stacklevel):
    message = _core.instability(model, T, variant)
    if message is not None:
        _warnings.warn(message, UnstableBeamWarning, stacklevel=stacklevel + 1)


class Solution:
    """The response at one frequency, every node 0..n.

    x  node abscissae [m]
    W  deflection [m], V rotation [rad], N transverse force [N],
    M  bending moment [N m]: complex amplitudes (complex128), time factor
       e^(i f t); the real parts are in phase with the load.
    unbounded  True where the response has no finite amplitude (see
       UnboundedResponseWarning)
    """

    def __init__(self, arrays, f, T, variant, load):
        self.x = arrays["x"]
        self.W = arrays["W"]
        self.V = arrays["V"]
        self.N = arrays["N"]
        self.M = arrays["M"]
        self.unbounded = arrays["unbounded"] is not None
        self.f = f
        self.T = T
        self.variant = variant
        self.load = load

    def to_dataframe(self):
        """A pandas DataFrame indexed by node, with the columns x, W, V, N
        and M (complex)."""
        import pandas

        table = pandas.DataFrame({q: getattr(self, q) for q in ("x", "W", "V", "N", "M")})
        table.index.name = "node"
        return table

    def __repr__(self):
        return (f"<kvir.Solution f={self.f!r} rad/s T={self.T!r} N variant={self.variant} "
                f"load={self.load}, {len(self.x)} nodes>")


_PARAMETERS = (
    ("u1", "position of support c1 [m]", 0.5),
    ("u2", "position of support c2 [m]", 1.5),
    ("u3", "position of the load [m]", 1.0),
    ("bE", "stiffness damping factor [s]: element stiffness times (1 + i bE f)", 7.5e-6),
    ("bM", "node damping coefficient [N s/m]: node stiffness plus i bM f", 0.005),
    ("elements", "number of elements n, 1 to 10000000", 160),
    ("length", "beam length [m], > 0", 2.0),
    ("c1", "stiffness of support c1 [N/m]", 1e8),
    ("c2", "stiffness of support c2 [N/m]", 1e8),
    ("amp", "load amplitude [N] or [N m]", 999.0),
    ("So", "cross-section area [m^2]", 0.006),
    ("Jo", "second moment of area [m^4]", 4.5e-8),
    ("Eo", "Young's modulus [N/m^2]", 2.1e11),
    ("Go", "shear modulus [N/m^2]", 1.6e11),
    ("Po", "density [kg/m^3]", 7800.0),
    ("end_masses", "node masses: \"equal\", L So Po/(n+1) at every node, or \"halved\", L So Po/n\n"
     "              inside and half of it at the two end nodes", "equal"),
    ("rotary_inertia", "rotary inertia of a node: \"mass-Jo\", its mass times Jo, or\n"
     "              \"physical\", its mass times Jo/So", "mass-Jo"),
    ("damping", "bM \"per-node\" [N s/m] on deflection and rotation alike, or \"per-length\"\n"
     "              [N s/m^2]: each node bM times its length share, on its rotation that\n"
     "              times Jo/So [N m s]", "per-node"),
)
_NAMES = tuple(name for name, _, _ in _PARAMETERS)
_DEFAULTS = {name: default for name, _, default in _PARAMETERS}
# The model options (equal masses, mass·Jo, per-node damping by default): the text that switches each on,
# and the core model's flag.
_OPTIONS = {
    "end_masses": (("equal", "halved"), "halved_end_masses"),
    "rotary_inertia": (("mass-Jo", "physical"), "physical_rotary_inertia"),
    "damping": (("per-node", "per-length"), "damping_per_length"),
}


def _value(model, name):
    """The value of parameter `name` the core model holds."""
    if name in _OPTIONS:
        words, flag = _OPTIONS[name]
        return words[getattr(model, flag)]
    return getattr(model, name)


class PeriodicSolution:
    """The response to a periodic load over one period.

    t  the instants j (2 pi/omega)/times [s]; x node abscissae [m]
    W, V, N, M  real values, shape (times, nodes): W[j, i] at t[j] and x[i]
    harmonics  rows (k, amplitude, phase_deg) of the load that was solved
    power_share  for a signal, the share of its mean square the kept
       harmonics carry (None for harmonics given)
    """

    def __init__(self, arrays, omega, harmonics, power_share):
        self.omega = omega
        self.t = arrays["t"]
        self.x = arrays["x"]
        self.W, self.V, self.N, self.M = arrays["W"], arrays["V"], arrays["N"], arrays["M"]
        self.harmonics = harmonics
        self.power_share = power_share
        self._envelope = arrays["envelope"]

    def envelope(self):
        """The largest |W|, |V|, |N|, |M| over the period at every node, as
        a dict of arrays: what a stress is checked against. Refined between
        the instants t, so it is the largest value, not the largest sample;
        for one harmonic, the modulus of its amplitude."""
        return {name: self._envelope[name].copy() for name in _QUANTITIES}


class RandomSolution:
    """The response to a random load at every node: W_rms, V_rms, N_rms,
    M_rms (1 sigma, in the quantities' units), W_nu0 ... M_nu0 (Rice's rate
    of zero up-crossings [1/s]), relative_error (the integration's
    estimated relative error of the mean squares), frequencies (those
    solved [rad/s]) and x [m]; sigma3(q) gives three times q's RMS."""

    def __init__(self, arrays):
        self.x = arrays["x"]
        for name in _QUANTITIES:
            setattr(self, f"{name}_rms", arrays[f"{name}_rms"])
            setattr(self, f"{name}_nu0", arrays[f"{name}_nu0"])
        self.relative_error = arrays["relative_error"]
        self.frequencies = arrays["frequencies"]

    def sigma3(self, quantity="W"):
        """Three times the RMS of W, V, N or M at every node."""
        return 3 * getattr(self, f"{_arguments.choice('quantity', quantity, _QUANTITIES)}_rms")


def _parameter_lines():
    return "\n".join(f"    {name:<9} {text} (default {default:g})" if not isinstance(default, str)
                     else f"    {name:<9} {text} (default \"{default}\")" for name, text, default in _PARAMETERS)


def _model(given):
    """The core's model of the given values (name: value, every parameter)
    and the corrections the intake made: (name, given, corrected)."""
    model = _core.Model()
    for name in _NAMES:
        value = given[name]
        if name in _OPTIONS:
            words, flag = _OPTIONS[name]
            setattr(model, flag, _arguments.choice(name, given[name], words) == words[1])
            continue
        if name == "elements":
            value = _arguments.whole(name, value, 1, _core.MAX_ELEMENTS,
                                     f"elements must lie between 1 and {_core.MAX_ELEMENTS}")
        else:
            value = _arguments.real(name, value)
        setattr(model, name, value)
    return model, [tuple(c) for c in _core.correct_intake(model)]


_QUANTITIES = ("W", "V", "N", "M")


def _cores():
    return _os.cpu_count() or 1


class Beam:
    __doc__ = f"""A beam with its supports and load, by keyword (unit, default):

{_parameter_lines()}

    The positions and dampings pass the same corrections as in the
    calculator's windows; each correction issues a CorrectionWarning naming
    it, and the attributes hold the values used. A value that is not a
    finite number, elements outside 1..10000000 or a length not above 0
    raise ValueError, a value of the wrong type TypeError.

    A Beam cannot be changed: beam.replace(c1=1e6) gives a new beam with the
    other values as given to this one.
    """

    __slots__ = ("_model", "_given", "_corrections", "_file_run")

    def __init__(self, **parameters):
        unknown = sorted(set(parameters) - set(_NAMES))
        if unknown:
            raise ValueError(f"unknown parameter '{unknown[0]}' (see help(kvir.Beam))")
        self._build({**_DEFAULTS, **parameters})
        self._warn_corrections(stacklevel=2)

    def _warn_corrections(self, stacklevel):
        for name, given, corrected in self._corrections:
            _warnings.warn(f"{name} {given!r} corrected to {corrected!r}", CorrectionWarning,
                           stacklevel=stacklevel + 1)

    def _build(self, given):
        model, corrections = _model(given)
        object.__setattr__(self, "_model", model)
        object.__setattr__(self, "_given", {name: given[name] for name in _NAMES})
        object.__setattr__(self, "_corrections", corrections)
        object.__setattr__(self, "_file_run", Run())

    @classmethod
    def _quiet(cls, parameters):
        """The beam of the parameters without issuing its corrections, which
        it keeps in _corrections; for studies and unpickling, which must not
        touch the process's warning filters from threads."""
        unknown = sorted(set(parameters) - set(_NAMES))
        if unknown:
            raise ValueError(f"unknown parameter '{unknown[0]}' (see help(kvir.Beam))")
        beam = cls.__new__(cls)
        beam._build({**_DEFAULTS, **parameters})
        return beam

    def replace(self, **changes):
        """A new beam with the given values changed and the others as given
        to this one; they pass the corrections again."""
        beam = Beam._quiet({**self._given, **changes})
        object.__setattr__(beam, "_file_run", self._file_run)
        beam._warn_corrections(stacklevel=2)
        return beam

    @property
    def run(self) -> Run:
        """The run a beam file gave this beam (f, T, variant, load), which
        save writes back; Run() for a beam made otherwise. It takes no
        part in comparing beams."""
        return self._file_run

    @classmethod
    def load(cls, path) -> "Beam":
        """The beam of a beam file (.kvir), as kvir-cli and the calculator's
        windows write it, with the file's run in beam.run. A file that is
        not a beam file raises BeamFileError naming the file and the key;
        one that cannot be read, is no regular file (a FIFO, a device) or is
        larger than 1 MiB OSError. Positions and dampings pass the
        corrections, each issuing a CorrectionWarning."""
        path = _os.fspath(path)
        data = _core.read_input_file(path, _core.MAX_BEAM_FILE_SIZE)
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError as e:
            raise BeamFileError(f"{path}: not a beam file: not UTF-8 text at byte {e.start}") from None
        return cls._from_text(text, path)

    @classmethod
    def from_dict(cls, document: dict) -> "Beam":
        """The beam of a beam file's document given as a dict (as to_dict
        and json.load give it), checked as strictly as a file."""
        try:
            text = _json.dumps(document, allow_nan=False)
        except (TypeError, ValueError) as e:
            raise BeamFileError(f"<dict>: not a beam file: {e}") from None
        return cls._from_text(text, "<dict>")

    @classmethod
    def _from_text(cls, text, name):
        model, f, T, variant, load = _core.parse_beam_file(text, name)
        beam = cls._quiet({parameter: _value(model, parameter) for parameter in _NAMES})
        object.__setattr__(beam, "_file_run", Run(f, T, variant, load))
        beam._warn_corrections(stacklevel=3)
        return beam

    def _checked_run(self, run):
        if run is None:
            return self._file_run
        if not isinstance(run, Run):
            raise TypeError(f"run must be a kvir.Run, not {type(run).__name__}")
        return run

    def to_dict(self, run: Run = None) -> dict:
        """The beam file's document of this beam as a dict: the values used
        (after the corrections) and run (beam.run unless given)."""
        run = self._checked_run(run)
        return _json.loads(_core.beam_file_text(self._model, run.f, run.T, run.variant, run.load))

    def save(self, path, run: Run = None) -> None:
        """Writes the beam file of this beam and run (beam.run unless given)
        to path, whole or not at all: a failed save (OSError) leaves the
        file that was there as it was."""
        run = self._checked_run(run)
        _core.save_beam_file(_os.fspath(path), self._model, run.f, run.T, run.variant, run.load)

    def __getattr__(self, name):
        if name in _NAMES:
            return _value(self._model, name)
        raise AttributeError(f"'kvir.Beam' object has no attribute '{name}'")

    def __setattr__(self, name, value):
        if name in _NAMES:
            raise AttributeError(f"a kvir.Beam cannot be changed: use beam.replace({name}=...) for a beam with "
                                 f"another {name}")
        raise AttributeError(f"'kvir.Beam' object has no attribute '{name}'")

    def __delattr__(self, name):
        raise AttributeError("a kvir.Beam cannot be changed")

    def _used(self):
        return tuple(_value(self._model, name) for name in _NAMES)

    def __eq__(self, other):
        if not isinstance(other, Beam):
            return NotImplemented
        return self._used() == other._used()

    def __hash__(self):
        return hash(self._used())

    def __reduce__(self):
        return (Beam._restore, (dict(self._given), self._file_run))

    @classmethod
    def _restore(cls, given, run):
        beam = cls._quiet(given)
        object.__setattr__(beam, "_file_run", run)
        return beam

    def __repr__(self):
        changed = [f"{name}={_value(self._model, name)!r}" for name in _NAMES
                   if _value(self._model, name) != _DEFAULTS[name]]
        return f"kvir.Beam({', '.join(changed)})"

    def load_node(self) -> int:
        """The node nearest to the load position u3."""
        return _core.load_node(self._model)

    def node_at(self, x: float) -> int:
        """The node nearest to the position x [m]; beyond an end, that end's node."""
        return _core.nearest_node(self._model, _arguments.real("x", x))

    @staticmethod
    def _run(T, variant, load):
        """The axial force, the variant and the load kind, checked."""
        return (_arguments.real("T", T), _arguments.choice("variant", variant, ("A", "B")),
                _arguments.choice("load", load, ("Q", "M")))

    def _node(self, node):
        if node is None:
            return self.load_node()
        n = self._model.elements
        return _arguments.whole("node", node, 0, n, f"node {node!r} does not exist: the beam has nodes 0..{n}")

    def solve(self, f: float, T: float = 0.0, variant: str = "A", load: str = "Q") -> "Solution":
        """The response at the circular frequency f >= 0 [rad/s] (the
        response at -f is the complex conjugate) with the axial force T [N]
        (tension positive), by variant "A" or "B", under a transverse force
        load="Q" or a bending moment load="M". Returns a Solution. A
        floating-point fault raises FloatingPointError; an unbounded
        response issues an UnboundedResponseWarning; a beam whose solve does
        not fit into the available memory raises MemoryError; a beam that T
        has made unstable an UnstableBeamWarning, a response that rounding
        spoils near f = 0 a RoundingLimitedWarning."""
        f = _arguments.real("f", f)
        T, variant, load = self._run(T, variant, load)
        _warn_unstable(self._model, T, variant, stacklevel=2)
        arrays = _core.solve(self._model, f, T, variant, load)
        _warn_unbounded(arrays["unbounded"], stacklevel=2)
        _warn_rounding(self._model, [f], variant, True, stacklevel=2)
        return Solution(arrays, f, T, variant, load)

    def modes(self, count: int, T: float = 0.0, variant: str = "A", shapes: bool = False, estimate: bool = False):
        """The first `count` natural frequencies [rad/s] of the undamped beam
        (bE = bM = 0, the node masses and the supports the variant uses)
        under the axial force T [N], in increasing order, each to 1e-9
        relative; none is missed. A rigid-body mode gives 0, a mode that
        the compression has made unstable NaN. Ctrl+C stops the search.

        With shapes=True, returns (f, W): W[k] is the deflection of mode k
        at every node, scaled so that its largest magnitude is +1, from the
        undamped beam driven just off f[k] (relative 1e-7) by the load at u3
        (a force, or a moment where the mode has no deflection there): to
        about 1e-6 where the next natural frequency is far away relative to
        1e-7. A rigid-body or unstable mode has a row of NaN.

        With estimate=True, returns a ContinuumEstimate of the frequencies
        from the beam at n, 2n and 4n elements (7 times the work; 4n at most
        10000000)."""
        count = _arguments.whole("count", count, 1, 2 * (self._model.elements + 1),
                                 f"a beam of {self._model.elements} elements has 1 to "
                                 f"{2 * (self._model.elements + 1)} natural frequencies, not {count!r}")
        T, variant = _arguments.real("T", T), _arguments.choice("variant", variant, ("A", "B"))
        if estimate:
            if shapes:
                raise ValueError("shapes and estimate do not go together")
            return ContinuumEstimate(*_core.estimate_modes(self._model, count, T, variant).T.copy())
        f = _core.modes(self._model, count, T, variant)
        return (f, _np.array([self._mode_shape(x, T, variant) for x in f])) if shapes else f

    def _mode_shape(self, f, T, variant):
        """The deflection of the mode at f by one step of inverse iteration:
        the undamped response just off f is that mode's, amplified by the
        distance to f, plus the others' unamplified. Of the two loads the
        one that excites the mode more is taken: the response grows more
        from 1e-3 to 1e-7 off f."""
        if not f > 0:
            return _np.full(self._model.elements + 1, _np.nan)
        undamped = Beam._quiet({**self._given, "bE": 0.0, "bM": 0.0})

        def deflection(load, offset):
            return _core.solve(undamped._model, f * (1 + offset), T, variant, load)["W"].real

        growth = {load: _np.abs(deflection(load, 1e-7)).max() / _np.abs(deflection(load, 1e-3)).max()
                  for load in ("Q", "M")}
        W = deflection(max(growth, key=growth.get), 1e-7)
        return W / W[_np.abs(W).argmax()]

    def buckling(self, variant: str = "A", estimate: bool = False):
        """The buckling load T_cr [N]: the compressive (negative) axial force
        at which the static stiffness stops being positive definite, to 1e-9
        relative; None when no compression up to 1e12 N buckles the beam.
        With estimate=True a ContinuumEstimate of it (floats) from n, 2n and
        4n elements, or None."""
        variant = _arguments.choice("variant", variant, ("A", "B"))
        if estimate:
            found = _core.estimate_buckling(self._model, variant)
            return None if found is None else ContinuumEstimate(*found)
        return _core.buckling(self._model, variant)

    def sweep(self, frequencies, node=None, quantity="W", T: float = 0.0, variant: str = "A", load: str = "Q",
              threads: int = 0, extended: bool = False, mask: bool = False):
        """The complex amplitude of quantity ("W" [m], "V" [rad], "N" [N],
        "M" [N m]) at a node (default: the load node) for every circular
        frequency >= 0 [rad/s] of a one-dimensional sequence, on all cores
        (threads=0). Ctrl+C stops it.

        node may be a list of nodes: the result then has the shape
        (frequencies, nodes). quantity may be a list of quantities: the
        result is then a dict of such arrays by quantity. extended=True
        solves every frequency with the single solve's extended-precision
        arithmetic, as kvir-cli's --extended (slower). mask=True returns
        (values, unbounded) with a boolean array that is True at the
        frequencies where the response is unbounded.

        Where the response is unbounded, one UnboundedResponseWarning names
        the first such frequency and how many there are; a beam that T has
        made unstable issues an UnstableBeamWarning, and frequencies so
        close to 0 that rounding spoils the response one
        RoundingLimitedWarning naming how many up to which (the frequency
        engine keeps its digits there on a beam that two supports hold;
        the single solves of extended=True do not). A sweep that does
        not fit into the available memory raises MemoryError."""
        values, unbounded, message = self._sweep(frequencies, node, quantity, T, variant, load, threads, extended)
        _warn_unstable(self._model, _arguments.real("T", T), variant, stacklevel=2)
        _warn_unbounded(message, stacklevel=2)
        _warn_rounding(self._model, _arguments.frequencies(frequencies), variant, extended, stacklevel=2)
        return (values, unbounded) if mask else values

    def _sweep(self, frequencies, node, quantity, T, variant, load, threads, extended=False):
        """sweep()'s values, its mask and its unbounded-response warning text
        (None when there is none), without issuing it."""
        f = _arguments.frequencies(frequencies)
        several_nodes = not (node is None or _np.ndim(node) == 0)
        nodes = [self._node(n) for n in node] if several_nodes else [self._node(node)]
        several_quantities = not isinstance(quantity, str)
        quantities = list(quantity) if several_quantities else [quantity]
        for q in quantities:
            _arguments.choice("quantity", q, _QUANTITIES)
        values, unbounded, message = _core.sweep(self._model, f, nodes, quantities, *self._run(T, variant, load),
                                                 _arguments.threads(threads, _cores()), bool(extended))
        shaped = {q: values[:, :, k] if several_nodes else values[:, 0, k] for k, q in enumerate(quantities)}
        return (shaped if several_quantities else shaped[quantities[0]]), unbounded, message

    def resonances(self, frequencies, node=None, quantity: str = "W", T: float = 0.0, variant: str = "A",
                   load: str = "Q", threads: int = 0, extended: bool = False):
        """The peaks of |quantity| at a node over the strictly increasing
        circular frequencies >= 0 [rad/s], each refined to 1e-6 of its
        frequency: a list of Resonance (f [rad/s], magnitude) in order of
        frequency, each with its kind: "peak", or "unbounded" and
        "rigid-body" (f = 0) where the response has no finite amplitude,
        with magnitude inf. The sampling must separate the peaks. On an
        undamped beam (bE = bM = 0) a peak whose samples hold a natural
        frequency is "unbounded" at that frequency. A quantity that is zero
        at the node at every frequency (by symmetry or a node of the
        response) has no peaks: the list is empty and a ZeroAtNodeWarning
        says so. A beam that T has made unstable issues an
        UnstableBeamWarning."""
        f = _arguments.frequencies(frequencies)
        T, variant, load = self._run(T, variant, load)
        peaks, zero = _core.resonances(self._model, f, self._node(node),
                                       _arguments.choice("quantity", quantity, _QUANTITIES), T, variant, load,
                                       _arguments.threads(threads, _cores()), bool(extended))
        _warn_unstable(self._model, T, variant, stacklevel=2)
        if zero is not None:
            _warnings.warn(zero, ZeroAtNodeWarning, stacklevel=2)
        return [Resonance(*peak) for peak in peaks]

    def periodic(self, omega: float, harmonics=None, signal=None, harmonic_limit: int = 20, times: int = 360,
                 T: float = 0.0, variant: str = "A", load: str = "Q") -> "PeriodicSolution":
        """The steady response to a periodic load at u3 that repeats with the
        base circular frequency omega > 0 [rad/s]:
        Q(t) = sum of A_k cos(k omega t + phi_k), the sum of one solve per
        harmonic at k omega (k = 0 the static part).

        harmonics: rows (k, amplitude [N, or N m with load="M"], phase of
        the load [degrees]), or signal: (t [s], Q) samples of one period at
        a constant step (a closing sample at t0 + 2 pi/omega may be given),
        whose harmonics up to harmonic_limit are taken by FFT. Returns a
        PeriodicSolution at `times` instants of one period. A harmonic on an
        undamped natural frequency issues an UnboundedResponseWarning, one
        so close to f = 0 that rounding spoils it a RoundingLimitedWarning,
        each naming the harmonic."""
        omega = _arguments.real("omega", omega)
        if not omega > 0:
            raise ValueError(f"omega must be positive, not {omega!r}")
        times = _arguments.whole("times", times, 1, 1000000)
        T, variant, load = self._run(T, variant, load)
        share = None
        if (harmonics is None) == (signal is None):
            raise ValueError("periodic takes either harmonics or signal")
        if signal is not None:
            t, q = (_np.ascontiguousarray(column, dtype=float).ravel() for column in signal)
            limit = _arguments.whole("harmonic_limit", harmonic_limit, 0, 1000000)
            k, amplitude, phase, share = _core.signal_harmonics(t, q, omega, limit)
        else:
            rows = _np.asarray(harmonics, dtype=float).reshape(-1, 3)
            if not _np.all(_np.isfinite(rows)):
                raise ValueError("harmonics must hold finite numbers")
            if _np.any(rows[:, 0] != _np.round(rows[:, 0])) or _np.any(rows[:, 0] < 0):
                raise ValueError("harmonics: every k must be a whole number >= 0")
            k, amplitude, phase = [int(v) for v in rows[:, 0]], list(rows[:, 1]), list(rows[:, 2])
        _warn_unstable(self._model, T, variant, stacklevel=2)
        arrays = _core.periodic(self._model, omega, k, amplitude, phase, T, variant, load, times)
        for kind, message in arrays["warnings"]:
            _warnings.warn(message, UnboundedResponseWarning if kind == "unbounded" else RoundingLimitedWarning,
                           stacklevel=2)
        return PeriodicSolution(arrays, omega, _np.column_stack([k, amplitude, phase]), share)

    def random(self, psd, hz: bool = False, T: float = 0.0, variant: str = "A", load: str = "Q",
               threads: int = 0) -> "RandomSolution":
        """The response to a stationary random load at u3 given by its
        one-sided power spectral density psd = (f, S): f rising [rad/s], S
        [N^2/(rad/s)], interpolated log-log between the points and 0 outside;
        with hz=True f in Hz and S in N^2/Hz (converted so that the mean
        square stays). The mean squares are integrated adaptively around
        the natural frequencies to the relative error the result states.
        Returns a RandomSolution."""
        f, S = (_np.ascontiguousarray(column, dtype=float).ravel() for column in psd)
        if hz:
            f, S = f * (2 * _np.pi), S / (2 * _np.pi)
        T, variant, load = self._run(T, variant, load)
        _warn_unstable(self._model, T, variant, stacklevel=2)
        arrays = _core.random_load(self._model, f, S, T, variant, load, _arguments.threads(threads, _cores()))
        _warn_unbounded(arrays["unbounded"], stacklevel=2)
        if arrays["rounding"] is not None:
            _warnings.warn(arrays["rounding"], RoundingLimitedWarning, stacklevel=2)
        return RandomSolution(arrays)


Beam.__init__.__signature__ = _inspect.Signature(
    [_inspect.Parameter("self", _inspect.Parameter.POSITIONAL_OR_KEYWORD)]
    + [_inspect.Parameter(name, _inspect.Parameter.KEYWORD_ONLY, default=default,
                          annotation=int if name == "elements" else str if name in _OPTIONS else float)
       for name, _, default in _PARAMETERS])


def frequency_grid(start: float, stop: float, count: int, log: bool = False) -> _np.ndarray:
    """count circular frequencies [rad/s] from start to stop, both included
    exactly, evenly spaced in f or, with log=True, in log f: kvir-cli's
    --from, --to, --steps and --log, bit for bit. 0 <= start < stop (0 <
    start with log), count >= 2."""
    return _core.frequency_grid(_arguments.real("start", start), _arguments.real("stop", stop),
                                _arguments.whole("count", count, -2**31, 2**31 - 1), bool(log))


def hz(f):
    """A circular frequency [rad/s] (a number or an array) in hertz: f / 2 pi."""
    return _np.asarray(f, dtype=float) / (2 * _math.pi) if _np.ndim(f) else float(f) / (2 * _math.pi)


def rad_s(f_hz):
    """A frequency in hertz (a number or an array) as a circular frequency
    [rad/s], as every function of kvir takes it: 2 pi f."""
    return _np.asarray(f_hz, dtype=float) * (2 * _math.pi) if _np.ndim(f_hz) else float(f_hz) * (2 * _math.pi)


from .study import (BucklingLoad, FailedRowsWarning, NaturalFrequencies, PeakResponse, grid,  # noqa: E402
                    iter_study, study)
