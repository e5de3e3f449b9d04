"""The results of the beam's computations: a solution at one frequency,
peaks, estimates of the continuous beam, and the responses to periodic and
random loads."""

import dataclasses as _dataclasses

import numpy as _np

from . import _arguments
from ._parameters import QUANTITIES as _QUANTITIES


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

    def envelope(self):
        """The largest |W|, |V|, |N|, |M| over the period at every node, as
        a dict of arrays: what a stress is checked against."""
        return {name: _np.abs(getattr(self, name)).max(axis=0) for name in _QUANTITIES}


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
