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
"""

import collections as _collections
import warnings as _warnings

import numpy as _np

from . import _core

__all__ = ["Beam", "Solution", "Resonance", "CorrectionWarning", "UnboundedResponseWarning", "UnstableBeamWarning",
           "RoundingLimitedWarning", "ZeroAtNodeWarning", "grid", "study",
           "NaturalFrequencies", "BucklingLoad", "PeakResponse"]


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


class Resonance(_collections.namedtuple("Resonance", ["f", "magnitude"])):
    """A peak of a response magnitude: a pair (f [rad/s], magnitude [the
    quantity's unit]) that unpacks as before, with its kind:

    "peak"        a finite peak, refined to 1e-6 of its frequency
    "unbounded"   the response is unbounded at f (an undamped resonance or
                  buckling met within rounding); magnitude is inf
    "rigid-body"  at f = 0 the load drives a rigid-body motion that nothing
                  resists; magnitude is inf
    """

    def __new__(cls, f, magnitude, kind="peak"):
        self = super().__new__(cls, f, magnitude)
        self.kind = kind
        return self

    def __getnewargs__(self):
        return (self.f, self.magnitude, self.kind)

    def __repr__(self):
        return f"Resonance(f={self.f!r}, magnitude={self.magnitude!r}, kind={self.kind!r})"


def _warn_unbounded(message, stacklevel):
    if message is not None:
        _warnings.warn(message, UnboundedResponseWarning, stacklevel=stacklevel + 1)


def _warn_rounding(model, frequencies, variant, stacklevel):
    message = _core.rounding_limit(model, _np.ascontiguousarray(frequencies, dtype=float).ravel(), variant)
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
    """

    def __init__(self, arrays, f, T, variant, load):
        self.x = arrays["x"]
        self.W = arrays["W"]
        self.V = arrays["V"]
        self.N = arrays["N"]
        self.M = arrays["M"]
        self.f = f
        self.T = T
        self.variant = variant
        self.load = load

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
)


def _parameter_lines():
    return "\n".join(f"    {name:<9} {text} (default {default:g})" for name, text, default in _PARAMETERS)


def _real(name, value):
    try:
        return float(value)
    except (TypeError, ValueError):
        raise ValueError(f"{name}: {value!r} is not a number") from None


class Beam:
    __doc__ = f"""A beam with its supports and load, by keyword (unit, default):

{_parameter_lines()}

    The positions and dampings pass the same corrections as in the
    calculator's windows; each correction issues a CorrectionWarning naming
    it. A value that is not a finite number, elements outside 1..10000000
    or a length not above 0 raise ValueError.
    """

    def __init__(self, **parameters):
        unknown = sorted(set(parameters) - {name for name, _, _ in _PARAMETERS})
        if unknown:
            raise ValueError(f"unknown parameter '{unknown[0]}' (see help(kvir.Beam))")
        model = _core.Model()
        for name, _, default in _PARAMETERS:
            value = parameters.get(name, default)
            if name == "elements":
                if isinstance(value, bool) or int(value) != value:
                    raise ValueError(f"elements: {value!r} is not a whole number")
                value = int(value)
            else:
                value = _real(name, value)
            setattr(model, name, value)
        for name, given, corrected in _core.correct_intake(model):
            _warnings.warn(f"{name} {given!r} corrected to {corrected!r}", CorrectionWarning, stacklevel=2)
        self._model = model

    def __getattr__(self, name):
        if name != "_model" and name in {p for p, _, _ in _PARAMETERS}:
            return getattr(self._model, name)
        raise AttributeError(name)

    def __repr__(self):
        values = ", ".join(f"{name}={getattr(self._model, name)!r}" for name, _, _ in _PARAMETERS)
        return f"kvir.Beam({values})"

    def load_node(self):
        """The node nearest to the load position u3."""
        return _core.load_node(self._model)

    def node_at(self, x):
        """The node nearest to the position x [m]; beyond an end, that end's node."""
        return _core.nearest_node(self._model, _real("x", x))

    def solve(self, f, T=0.0, variant="A", load="Q"):
        """The response at the circular frequency f [rad/s] with the axial
        force T [N] (tension positive), by variant "A" or "B", under a
        transverse force load="Q" or a bending moment load="M". Returns a
        Solution. A floating-point fault raises FloatingPointError; an
        unbounded response issues an UnboundedResponseWarning, a beam that T
        has made unstable an UnstableBeamWarning, a response that rounding
        spoils near f = 0 a RoundingLimitedWarning."""
        f, T = _real("f", f), _real("T", T)
        _warn_unstable(self._model, T, variant, stacklevel=2)
        arrays = _core.solve(self._model, f, T, variant, load)
        _warn_unbounded(arrays["unbounded"], stacklevel=2)
        _warn_rounding(self._model, [f], variant, stacklevel=2)
        return Solution(arrays, f, T, variant, load)

    def modes(self, count, T=0.0, variant="A"):
        """The first `count` natural frequencies [rad/s] of the undamped beam
        (bE = bM = 0, the node masses and the supports the variant uses)
        under the axial force T [N], in increasing order, each to 1e-9
        relative; none is missed. A rigid-body mode gives 0, a mode that
        the compression has made unstable NaN."""
        return _core.modes(self._model, int(count), _real("T", T), variant)

    def buckling(self, variant="A"):
        """The buckling load T_cr [N]: the compressive (negative) axial force
        at which the static stiffness stops being positive definite, to 1e-9
        relative; None when no compression up to 1e12 N buckles the beam."""
        return _core.buckling(self._model, variant)

    def sweep(self, frequencies, node=None, quantity="W", T=0.0, variant="A", load="Q", threads=0):
        """The complex amplitude of quantity ("W" [m], "V" [rad], "N" [N],
        "M" [N m]) at a node (default: the load node) for every circular
        frequency [rad/s], on all cores (threads=0). Ctrl+C stops it.
        Where the response is unbounded, one UnboundedResponseWarning names
        the first such frequency and how many there are; a beam that T has
        made unstable issues an UnstableBeamWarning, and frequencies so
        close to 0 that rounding spoils the response one
        RoundingLimitedWarning naming how many up to which."""
        _warn_unstable(self._model, _real("T", T), variant, stacklevel=2)
        values, message = self._sweep(frequencies, node, quantity, T, variant, load, threads)
        _warn_unbounded(message, stacklevel=2)
        _warn_rounding(self._model, frequencies, variant, stacklevel=2)
        return values

    def _sweep(self, frequencies, node, quantity, T, variant, load, threads):
        """The amplitudes of sweep() and its unbounded-response warning text
        (None when there is none), without issuing it."""
        f = _np.ascontiguousarray(frequencies, dtype=float).ravel()
        node = self.load_node() if node is None else int(node)
        return _core.sweep(self._model, f, node, quantity, _real("T", T), variant, load, int(threads))

    def resonances(self, frequencies, node=None, quantity="W", T=0.0, variant="A", load="Q", threads=0):
        """The peaks of |quantity| at a node over the strictly increasing
        circular frequencies [rad/s], each refined to 1e-6 of its frequency:
        a list of Resonance pairs (f [rad/s], magnitude) in order of
        frequency, each with its kind: "peak", or "unbounded" and
        "rigid-body" (f = 0) where the response has no finite amplitude,
        with magnitude inf. The sampling must separate the peaks. On an
        undamped beam (bE = bM = 0) a peak whose samples hold a natural
        frequency is "unbounded" at that frequency. A quantity that is zero
        at the node at every frequency (by symmetry or a node of the
        response) has no peaks: the list is empty and a ZeroAtNodeWarning
        says so. A beam that T has made unstable issues an
        UnstableBeamWarning."""
        _warn_unstable(self._model, _real("T", T), variant, stacklevel=2)
        f = _np.ascontiguousarray(frequencies, dtype=float).ravel()
        node = self.load_node() if node is None else int(node)
        peaks, zero = _core.resonances(self._model, f, node, quantity, _real("T", T), variant, load, int(threads))
        if zero is not None:
            _warnings.warn(zero, ZeroAtNodeWarning, stacklevel=2)
        return [Resonance(*peak) for peak in peaks]


from .study import BucklingLoad, NaturalFrequencies, PeakResponse, grid, study  # noqa: E402  (study imports Beam lazily)
