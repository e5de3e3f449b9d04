"""The results of the beam's computations: a solution at one frequency, a
sweep over frequencies, peaks, mode shapes, estimates of the continuous
beam, and the responses to periodic and random loads.

Every result shows itself: repr names what it is with its headline
numbers, _repr_html_ gives a notebook a short table of the beam, the run
and those numbers, to_dataframe a pandas table and plot(ax=None) a
matplotlib figure of it."""

import dataclasses as _dataclasses
import typing as _typing

import numpy as _np

from . import _arguments
from . import _display
from . import _plots
from ._parameters import QUANTITIES as _QUANTITIES, UNITS as _UNITS

if _typing.TYPE_CHECKING:  # the types of the annotations; pandas and matplotlib are imported when used
    import matplotlib.axes
    import pandas


def _run_text(T, variant, load):
    return f"T = {_display.number(T)} N, variant {variant}, load {load}"


def _largest(values, x):
    """(the largest magnitude, the abscissa where it is) of values over x."""
    magnitude = _np.abs(values)
    if magnitude.size == 0 or not _np.isfinite(magnitude).any():
        return _np.nan, _np.nan
    i = int(_np.nanargmax(magnitude))
    return float(magnitude[i]), float(x[i])


def _headline_rows(arrays, x, where="x [m]"):
    """Rows (quantity, largest magnitude with unit, where) of a result's
    quantities along the beam."""
    rows = []
    for q in _QUANTITIES:
        peak, at = _largest(arrays[q], x)
        rows.append((f"largest |{q}|", f"{_display.number(peak)} {_UNITS[q]}", f"{where} {_display.number(at)}"))
    return rows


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

    def __len__(self) -> int:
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

    def _asdict(self) -> dict:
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
    of          what the values are, with their unit

    continuous, error and order are NaN where the three values do not
    converge steadily; a rigid-body mode is exact (error 0, order NaN).
    """

    value: object
    continuous: object
    error: object
    order: object
    of: str = ""

    def _rows(self):
        """(label, value, continuous, error, order) per value: modes from 1."""
        columns = [_np.atleast_1d(getattr(self, name)) for name in ("value", "continuous", "error", "order")]
        several = _np.ndim(self.value) > 0
        return [(k + 1 if several else "T_cr", *(float(c[k]) for c in columns)) for k in range(len(columns[0]))]

    def to_dataframe(self) -> "pandas.DataFrame":
        """A pandas DataFrame with the columns value, continuous, error and
        order: indexed by mode 1, 2, ... for natural frequencies, one row
        T_cr for the buckling load."""
        import pandas

        rows = self._rows()
        table = pandas.DataFrame([r[1:] for r in rows], columns=["value", "continuous", "error", "order"],
                                 index=[r[0] for r in rows])
        table.index.name = "mode" if _np.ndim(self.value) > 0 else None
        return table

    def _repr_html_(self):
        rows = [(label, *(_display.number(v) for v in values)) for label, *values in self._rows()]
        return _display.table(f"kvir.ContinuumEstimate of the {self.of or 'values'}",
                              ("", "value (n)", "continuous", "error", "order"), rows)

    def plot(self, ax=None) -> "matplotlib.axes.Axes":
        """The values at n elements and the continuous beam's estimates with
        their error bounds, against the mode number. Returns the Axes."""
        ax = _plots.axes(ax)
        rows = self._rows()
        k = _np.arange(1, len(rows) + 1)
        ax.plot(k, [r[1] for r in rows], "o", label="n elements")
        ax.errorbar(k, [r[2] for r in rows], yerr=[r[3] for r in rows], fmt="s", mfc="none", capsize=4,
                    label="continuous beam, with the error bound")
        ax.set_xticks(k, [str(r[0]) for r in rows])
        return _plots.finish(ax, f"Continuous beam's estimate of the {self.of or 'values'}", "mode",
                             self.of or "value")


class Solution:
    """The response at one frequency, every node 0..n.

    x  node abscissae [m]
    W  deflection [m], V rotation [rad], N transverse force [N],
    M  bending moment [N m]: complex amplitudes (complex128), time factor
       e^(i f t); the real parts are in phase with the load.
    unbounded  True where the response has no finite amplitude (see
       UnboundedResponseWarning)
    f, T, variant, load  the run; beam  the beam solved (as given)
    """

    def __init__(self, arrays, f, T, variant, load, beam=None):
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
        self.beam = beam

    def to_dataframe(self) -> "pandas.DataFrame":
        """A pandas DataFrame indexed by node, with the columns x, W, V, N
        and M (complex)."""
        import pandas

        table = pandas.DataFrame({q: getattr(self, q) for q in ("x", "W", "V", "N", "M")})
        table.index.name = "node"
        return table

    def _headline(self):
        peak, at = _largest(self.W, self.x)
        return f"largest |W| {_display.number(peak)} m at x = {_display.number(at)} m"

    def __repr__(self):
        unbounded = ", unbounded" if self.unbounded else ""
        return (f"<kvir.Solution f={self.f!r} rad/s T={self.T!r} N variant={self.variant} "
                f"load={self.load}, {len(self.x)} nodes: {self._headline()}{unbounded}>")

    def _repr_html_(self):
        rows = [("beam", repr(self.beam), ""), ("f", f"{_display.number(self.f)} rad/s", ""),
                ("run", _run_text(self.T, self.variant, self.load), ""), ("nodes", str(len(self.x)), "")]
        rows += _headline_rows({q: getattr(self, q) for q in _QUANTITIES}, self.x, "at x [m] =")
        if self.unbounded:
            rows.append(("unbounded", "the response has no finite amplitude here", ""))
        return _display.table("kvir.Solution", ("", "value", "where"), rows)

    def plot(self, quantity="W", ax=None) -> "matplotlib.axes.Axes":
        """The response along the beam: the real part (in phase with the
        load), the imaginary part and the magnitude of the quantity against
        x. Returns the Axes."""
        quantity = _arguments.choice("quantity", quantity, _QUANTITIES)
        ax = _plots.axes(ax)
        values = getattr(self, quantity)
        ax.plot(self.x, values.real, label=f"Re {quantity}")
        ax.plot(self.x, values.imag, "--", label=f"Im {quantity}")
        ax.plot(self.x, _np.abs(values), ":", color="grey", label=f"|{quantity}|")
        return _plots.finish(ax, f"{quantity} along the beam at f = {_display.number(self.f)} rad/s "
                                 f"({_run_text(self.T, self.variant, self.load)})",
                             "x [m]", f"{quantity} [{_UNITS[quantity]}]")


@_dataclasses.dataclass(frozen=True)
class _SweepRun:
    """What a sweep's values are: the frequencies [rad/s], the node or
    nodes, the quantity, the run, the unbounded mask and the beam."""
    f: object
    node: object
    quantity: str
    T: float
    variant: str
    load: str
    unbounded: object
    beam: object


class Sweep(_np.ndarray):
    """The complex amplitudes of a sweep (Beam.sweep): a complex128 array of
    shape (frequencies,) or (frequencies, nodes) that knows what it holds:

    f  the frequencies [rad/s]; node  the node (or the list of nodes);
    quantity  "W", "V", "N" or "M"; T, variant, load  the run;
    unbounded  True at the frequencies where the response is unbounded;
    beam  the beam swept (as given).

    Arithmetic, slices and numpy functions give plain arrays."""

    def __new__(cls, values, f, node, quantity, T, variant, load, unbounded, beam):
        out = _np.asarray(values).view(cls)
        out._run = _SweepRun(f, node, quantity, T, variant, load, unbounded, beam)
        return out

    def __array_finalize__(self, obj):
        self._run = None

    def __array_wrap__(self, array, context=None, *rest):
        return array.view(_np.ndarray) if array.shape else array[()]

    def __getitem__(self, index):
        return _np.ndarray.__getitem__(self.view(_np.ndarray), index)

    def __reduce__(self):
        return (_restore_sweep, (self.view(_np.ndarray).copy(), self._run))

    def __getattr__(self, name):
        run = self.__dict__.get("_run")
        if run is not None and name in _SweepRun.__dataclass_fields__:
            return getattr(run, name)
        raise AttributeError(f"'kvir.Sweep' object has no attribute '{name}'")

    def _whole(self):
        if self._run is None:
            raise ValueError("this array is no longer a whole sweep: take the Sweep that Beam.sweep returned")
        return self._run

    def _nodes(self):
        run = self._whole()
        return run.node if self.ndim == 2 else [run.node]

    def _magnitudes(self):
        """|values| as (frequencies, nodes)."""
        return _np.abs(self.view(_np.ndarray)).reshape(len(self._whole().f), len(self._nodes()))

    def _headline(self):
        run = self._whole()
        magnitude = self._magnitudes()
        unit = _UNITS[run.quantity]
        f = run.f
        where = f"node {run.node}" if self.ndim == 1 else f"nodes {run.node}"
        text = (f"{run.quantity} at {where}, {len(f)} frequencies"
                + (f" {_display.number(f[0])} to {_display.number(f[-1])} rad/s" if len(f) else ""))
        if magnitude.size and _np.isfinite(magnitude).any():
            i, j = _np.unravel_index(int(_np.nanargmax(magnitude)), magnitude.shape)
            text += (f"; largest |{run.quantity}| {_display.number(magnitude[i, j])} {unit} at f = "
                     f"{_display.number(f[i])} rad/s")
        if _np.any(run.unbounded):
            text += f"; unbounded at {int(_np.count_nonzero(run.unbounded))} frequencies"
        return text

    def __repr__(self):
        if self._run is None:
            return repr(self.view(_np.ndarray))
        return f"<kvir.Sweep: {self._headline()}>\n{_np.array_repr(self.view(_np.ndarray))}"

    def _repr_html_(self):
        if self._run is None:
            return None
        run = self._run
        rows = [("beam", repr(run.beam)), ("run", _run_text(run.T, run.variant, run.load)),
                ("sweep", self._headline())]
        return _display.table("kvir.Sweep", ("", ""), rows)

    def to_dataframe(self) -> "pandas.DataFrame":
        """A pandas DataFrame indexed by f [rad/s] with the columns re, im,
        abs and phase_deg (the phase of the response against the load,
        degrees) and unbounded; for several nodes, those columns under each
        node (columns (node, part))."""
        import pandas

        run = self._whole()
        values = self.view(_np.ndarray).reshape(len(run.f), len(self._nodes()))
        parts = {}
        for j, node in enumerate(self._nodes()):
            v = values[:, j]
            for name, column in (("re", v.real), ("im", v.imag), ("abs", _np.abs(v)),
                                 ("phase_deg", _np.degrees(_np.angle(v)))):
                parts[(node, name)] = column
        table = pandas.DataFrame(parts, index=pandas.Index(run.f, name="f"))
        if self.ndim == 1:
            table.columns = [part for _, part in table.columns]
        else:
            table.columns.names = ["node", "part"]
        table["unbounded"] = _np.asarray(run.unbounded, dtype=bool)
        return table

    def plot(self, ax=None, peaks=True) -> "matplotlib.axes.Axes":
        """|quantity| against f on a logarithmic axis, one line per node,
        with its peaks marked (Beam.resonances over these frequencies, when
        they rise strictly) and the unbounded frequencies as dotted lines.
        Returns the Axes."""
        run = self._whole()
        ax = _plots.axes(ax)
        magnitude = self._magnitudes()
        for j, node in enumerate(self._nodes()):
            ax.semilogy(run.f, magnitude[:, j], label=f"node {node}")
            if peaks and len(run.f) > 2 and _np.all(_np.diff(run.f) > 0):
                found = run.beam.resonances(run.f, node=node, quantity=run.quantity, T=run.T, variant=run.variant,
                                            load=run.load)
                finite = [p for p in found if p.kind == "peak"]
                ax.plot([p.f for p in finite], [p.magnitude for p in finite], "v", color="C3",
                        label="peaks" if j == 0 and finite else None)
        for f in _np.asarray(run.f)[_np.asarray(run.unbounded, dtype=bool)]:
            ax.axvline(f, linestyle=":", color="grey")
        return _plots.finish(ax, f"|{run.quantity}| ({_run_text(run.T, run.variant, run.load)})", "f [rad/s]",
                             f"|{run.quantity}| [{_UNITS[run.quantity]}]")


def _restore_sweep(values, run):
    out = values.view(Sweep)
    out._run = run
    return out


class ModeShapes(tuple):
    """The natural frequencies f [rad/s] and the deflection W of each mode
    at every node (Beam.modes with shapes=True), which unpack as a pair
    (f, W); x the node abscissae [m], T and variant the run."""

    def __new__(cls, f, W, x, T=0.0, variant="A"):
        out = super().__new__(cls, (f, W))
        out.x, out.T, out.variant = x, T, variant
        return out

    def __getnewargs__(self):
        return (self[0], self[1], self.x, self.T, self.variant)

    @property
    def f(self) -> _np.ndarray:
        return self[0]

    @property
    def W(self) -> _np.ndarray:
        return self[1]

    def _run_text(self):
        return f"T = {_display.number(self.T)} N, variant {self.variant}"

    def __repr__(self):
        frequencies = ", ".join(_display.number(f) for f in self.f)
        return f"<kvir.ModeShapes: {len(self.f)} modes, f = {frequencies} rad/s; {self._run_text()}>"

    def _repr_html_(self):
        rows = [(k + 1, _display.number(f), _display.number(f / (2 * _np.pi))) for k, f in enumerate(self.f)]
        return _display.table(f"kvir.ModeShapes ({self._run_text()})", ("mode", "f [rad/s]", "f [Hz]"), rows)

    def to_dataframe(self) -> "pandas.DataFrame":
        """A pandas DataFrame indexed by node with the column x and one
        column of deflections per mode ("mode 1", ...)."""
        import pandas

        table = pandas.DataFrame({"x": self.x, **{f"mode {k + 1}": w for k, w in enumerate(self.W)}})
        table.index.name = "node"
        return table

    def plot(self, ax=None) -> "matplotlib.axes.Axes":
        """The shape of every mode along the beam. Returns the Axes."""
        ax = _plots.axes(ax)
        for k, (f, w) in enumerate(zip(self.f, self.W)):
            ax.plot(self.x, w, label=f"mode {k + 1}, f = {_display.number(f, 5)} rad/s")
        return _plots.finish(ax, "Mode shapes (largest deflection +1)", "x [m]", "W")


class PeriodicSolution:
    """The response to a periodic load over one period.

    t  the instants j (2 pi/omega)/times [s]; x node abscissae [m]
    W, V, N, M  real values, shape (times, nodes): W[j, i] at t[j] and x[i]
    harmonics  rows (k, amplitude, phase_deg) of the load that was solved
    power_share  for a signal, the share of its mean square the kept
       harmonics carry (None for harmonics given)
    omega, T, variant, load  the run; beam  the beam solved (as given)
    """

    def __init__(self, arrays, omega, harmonics, power_share, T=0.0, variant="A", load="Q", beam=None):
        self.omega = omega
        self.t = arrays["t"]
        self.x = arrays["x"]
        self.W, self.V, self.N, self.M = arrays["W"], arrays["V"], arrays["N"], arrays["M"]
        self.harmonics = harmonics
        self.power_share = power_share
        self.T, self.variant, self.load, self.beam = T, variant, load, beam
        self._envelope = arrays["envelope"]

    def envelope(self) -> dict:
        """The largest |W|, |V|, |N|, |M| over the period at every node, as
        a dict of arrays: what a stress is checked against. Refined between
        the instants t, so it is the largest value, not the largest sample;
        for one harmonic, the modulus of its amplitude."""
        return {name: self._envelope[name].copy() for name in _QUANTITIES}

    def __repr__(self):
        peak, at = _largest(self.envelope()["W"], self.x)
        return (f"<kvir.PeriodicSolution omega={self.omega!r} rad/s, {len(self.harmonics)} harmonics, "
                f"{len(self.t)} instants, {len(self.x)} nodes: largest |W| {_display.number(peak)} m at "
                f"x = {_display.number(at)} m>")

    def _repr_html_(self):
        rows = [("beam", repr(self.beam), ""), ("omega", f"{_display.number(self.omega)} rad/s", ""),
                ("run", _run_text(self.T, self.variant, self.load), ""),
                ("harmonics k", ", ".join(str(int(k)) for k in self.harmonics[:, 0]), ""),
                ("instants", str(len(self.t)), "")]
        if self.power_share is not None:
            rows.append(("power share", _display.number(self.power_share), ""))
        rows += _headline_rows(self.envelope(), self.x, "over the period at x [m] =")
        return _display.table("kvir.PeriodicSolution", ("", "value", "where"), rows)

    def to_dataframe(self) -> "pandas.DataFrame":
        """A pandas DataFrame indexed by t [s] with a column per quantity
        and node: columns (quantity, node)."""
        import pandas

        nodes = range(len(self.x))
        columns = pandas.MultiIndex.from_product([list(_QUANTITIES), nodes], names=["quantity", "node"])
        table = pandas.DataFrame(_np.hstack([getattr(self, q) for q in _QUANTITIES]), columns=columns,
                                 index=pandas.Index(self.t, name="t"))
        return table

    def plot(self, quantity="W", ax=None) -> "matplotlib.axes.Axes":
        """The envelope along the beam: the largest and the smallest value
        of the quantity over the period at every node, the band between
        them shaded. Returns the Axes."""
        quantity = _arguments.choice("quantity", quantity, _QUANTITIES)
        ax = _plots.axes(ax)
        values = getattr(self, quantity)
        high, low = values.max(axis=0), values.min(axis=0)
        ax.fill_between(self.x, low, high, alpha=0.25, label="over the period")
        ax.plot(self.x, high, color="C0", label=f"largest {quantity}")
        ax.plot(self.x, low, "--", color="C0", label=f"smallest {quantity}")
        return _plots.finish(ax, f"Envelope of {quantity} under the periodic load, omega = "
                                 f"{_display.number(self.omega)} rad/s", "x [m]",
                             f"{quantity} [{_UNITS[quantity]}]")


class RandomSolution:
    """The response to a random load at every node: W_rms, V_rms, N_rms,
    M_rms (1 sigma, in the quantities' units), W_nu0 ... M_nu0 (Rice's rate
    of zero up-crossings [1/s]), relative_error (the integration's
    estimated relative error of the mean squares), frequencies (those
    solved [rad/s]) and x [m]; sigma3(q) gives three times q's RMS. T,
    variant, load: the run; beam: the beam solved (as given)."""

    def __init__(self, arrays, T=0.0, variant="A", load="Q", beam=None):
        self.x = arrays["x"]
        for name in _QUANTITIES:
            setattr(self, f"{name}_rms", arrays[f"{name}_rms"])
            setattr(self, f"{name}_nu0", arrays[f"{name}_nu0"])
        self.relative_error = arrays["relative_error"]
        self.frequencies = arrays["frequencies"]
        self.T, self.variant, self.load, self.beam = T, variant, load, beam

    def sigma3(self, quantity: str = "W") -> _np.ndarray:
        """Three times the RMS of W, V, N or M at every node."""
        return 3 * getattr(self, f"{_arguments.choice('quantity', quantity, _QUANTITIES)}_rms")

    def __repr__(self):
        peak, at = _largest(self.W_rms, self.x)
        return (f"<kvir.RandomSolution {len(self.x)} nodes, {len(self.frequencies)} frequencies solved: largest "
                f"W_rms {_display.number(peak)} m at x = {_display.number(at)} m, relative error "
                f"{_display.number(self.relative_error, 2)}>")

    def _repr_html_(self):
        rows = [("beam", repr(self.beam), ""), ("run", _run_text(self.T, self.variant, self.load), ""),
                ("frequencies solved", str(len(self.frequencies)), ""),
                ("relative error", _display.number(self.relative_error, 2), "")]
        rows += [(f"largest {q}_rms", f"{_display.number(peak)} {_UNITS[q]}", f"at x [m] = {_display.number(at)}")
                 for q in _QUANTITIES for peak, at in [_largest(getattr(self, f"{q}_rms"), self.x)]]
        return _display.table("kvir.RandomSolution", ("", "value", "where"), rows)

    def to_dataframe(self) -> "pandas.DataFrame":
        """A pandas DataFrame indexed by node with the columns x, W_rms ...
        M_rms and W_nu0 ... M_nu0."""
        import pandas

        table = pandas.DataFrame({"x": self.x, **{f"{q}_rms": getattr(self, f"{q}_rms") for q in _QUANTITIES},
                                  **{f"{q}_nu0": getattr(self, f"{q}_nu0") for q in _QUANTITIES}})
        table.index.name = "node"
        return table

    def plot(self, quantity="W", ax=None) -> "matplotlib.axes.Axes":
        """The RMS of the quantity along the beam, with three times it
        dashed. Returns the Axes."""
        quantity = _arguments.choice("quantity", quantity, _QUANTITIES)
        ax = _plots.axes(ax)
        rms = getattr(self, f"{quantity}_rms")
        ax.plot(self.x, rms, label=f"{quantity} RMS (1 sigma)")
        ax.plot(self.x, 3 * rms, "--", label="3 sigma")
        return _plots.finish(ax, f"RMS of {quantity} under the random load", "x [m]",
                             f"{quantity} [{_UNITS[quantity]}]")
