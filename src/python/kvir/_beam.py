"""kvir.Beam: a beam with its supports and load, the values as given, and
everything computed of it; kvir.Run, the run a beam file keeps besides the
beam.

A beam is the values given, as kvir-cli's options are: each run corrects
them for its variant, as each run of kvir-cli does, so that one beam and one
variant give the same bits in kvir-cli, in Python and in every file."""

import dataclasses as _dataclasses
import inspect as _inspect
import json as _json
import os as _os

import numpy as _np

from . import _arguments
from . import _core
from . import _display
from . import _parameters
from ._parameters import LOADS as _LOADS, NAMES as _NAMES, QUANTITIES as _QUANTITIES, VARIANTS as _VARIANTS
from ._results import ContinuumEstimate, ModeShapes, PeriodicSolution, RandomSolution, Resonance, Solution, Sweep
from ._warnings import (BeamFileError, CorrectionWarning, RoundingLimitedWarning, UnboundedResponseWarning,
                        ZeroAtNodeWarning, issue as _issue, warn_rounding as _warn_rounding,
                        warn_unbounded as _warn_unbounded, warn_unstable as _warn_unstable)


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
        _arguments.choice("variant", self.variant, _VARIANTS)
        _arguments.choice("load", self.load, _LOADS)


def _cores():
    return _os.cpu_count() or 1


class _Unchanged:
    """The default of replace's keywords: the value stays as given."""

    def __repr__(self):
        return "unchanged"


_UNCHANGED = _Unchanged()


class Beam:
    __doc__ = f"""A beam with its supports and load, by keyword (unit, default):

{_parameters.parameter_lines()}

    A beam keeps the values as given: its attributes, ==, hash, repr,
    pickling and replace all see them. Each run (solve, sweep, modes, ...)
    corrects them for its variant as the calculator's windows and kvir-cli
    do: negative damping to 0, positions beyond the end to the end, u1 <=
    u2, and a position that no node of the variant carries onto the nearest
    node. A correction that both variants make issues a CorrectionWarning
    where the beam is made, one of a single variant where a run of it
    does; beam.corrected(variant) is the beam of the values that variant
    computes with. A value that is not a finite number, elements outside
    1..{_core.MAX_ELEMENTS} or a length not above 0 raise ValueError, a
    value of the wrong type TypeError.

    A Beam cannot be changed: beam.replace(c1=1e6) gives a new beam with the
    other values as given to this one.
    """

    __slots__ = ("_given", "_intake", "_file_run")

    def __init__(self, **parameters):
        self._build(parameters)
        self._warn_corrections(stacklevel=2)

    # -- making a beam ---------------------------------------------------

    def _build(self, parameters):
        unknown = sorted(set(parameters) - set(_NAMES))
        if unknown:
            raise ValueError(f"unknown parameter '{unknown[0]}' (see help(kvir.Beam))")
        object.__setattr__(self, "_given", _parameters.checked({**_parameters.DEFAULTS, **parameters}))
        object.__setattr__(self, "_intake", {})
        object.__setattr__(self, "_file_run", Run())
        self._intake_of("A")  # a beam that is not physical fails here, for every variant alike

    @classmethod
    def _quiet(cls, parameters):
        """The beam of the parameters without issuing its corrections; for
        studies and unpickling, which must not touch the process's warning
        filters from threads."""
        beam = cls.__new__(cls)
        beam._build(parameters)
        return beam

    def _intake_of(self, variant):
        """(the core's model, the corrections) of a run of the variant."""
        intake = self._intake.get(variant)
        if intake is None:
            intake = _parameters.corrected(self._given, variant)
            self._intake[variant] = intake
        return intake

    def _common_corrections(self):
        """The corrections that both variants make alike."""
        b = self._intake_of("B")[1]
        return [c for c in self._intake_of("A")[1] if c in b]

    def _warn_corrections(self, stacklevel):
        for name, given, corrected in self._common_corrections():
            _issue(f"{name} {given!r} corrected to {corrected!r}", CorrectionWarning, stacklevel + 1)
        for note in _core.load_notes(self._intake_of("A")[0]):
            _issue(note, CorrectionWarning, stacklevel + 1)

    def _model(self, variant, stacklevel):
        """The core's model for a run of the variant; issues the corrections
        that only this variant makes."""
        model, corrections = self._intake_of(variant)
        if corrections:
            common = self._common_corrections()
            for c in corrections:
                if c not in common:
                    name, given, corrected = c
                    _issue(f"{name} {given!r} corrected to {corrected!r} for variant {variant}", CorrectionWarning,
                           stacklevel + 1)
        return model

    def replace(self, **changes) -> "Beam":
        """A new beam with the given values changed and the others as given
        to this one."""
        beam = Beam._quiet({**self._given, **{k: v for k, v in changes.items() if v is not _UNCHANGED}})
        object.__setattr__(beam, "_file_run", self._file_run)
        beam._warn_corrections(stacklevel=2)
        return beam

    def corrected(self, variant: str = "A") -> "Beam":
        """The beam of the values a run of the variant computes with: the
        values as given after the intake's corrections for that variant,
        as a beam file of that variant holds them. No warning."""
        variant = _arguments.choice("variant", variant, _VARIANTS)
        model = self._intake_of(variant)[0]
        beam = Beam._quiet({name: _parameters.value(model, name) for name in _NAMES})
        object.__setattr__(beam, "_file_run", self._file_run)
        return beam

    # -- beam files ------------------------------------------------------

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
        larger than 1 MiB OSError. The beam holds the file's values:
        a file of one variant holds the values that variant computes
        with, and saving it with that run writes the same file."""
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
        beam = cls._quiet({parameter: _parameters.value(model, parameter) for parameter in _NAMES})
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
        """The beam file's document of this beam and run (beam.run unless
        given) as a dict: the values that the run's variant computes with,
        as kvir-cli beam writes them."""
        run = self._checked_run(run)
        model = self._intake_of(run.variant)[0]
        return _json.loads(_core.beam_file_text(model, run.f, run.T, run.variant, run.load))

    def save(self, path, run: Run = None) -> None:
        """Writes the beam file of this beam and run (beam.run unless given)
        to path, whole or not at all: a failed save (OSError) leaves the
        file that was there as it was. The file holds the values that the
        run's variant computes with, as kvir-cli beam writes them."""
        run = self._checked_run(run)
        model = self._intake_of(run.variant)[0]
        _core.save_beam_file(_os.fspath(path), model, run.f, run.T, run.variant, run.load)

    # -- a value, like a number ------------------------------------------

    def __getattr__(self, name):
        if name in _NAMES:
            return self._given[name]
        raise AttributeError(f"'kvir.Beam' object has no attribute '{name}'")

    def __setattr__(self, name, value):
        if name in _NAMES:
            raise AttributeError(f"a kvir.Beam cannot be changed: use beam.replace({name}=...) for a beam with "
                                 f"another {name}")
        raise AttributeError(f"'kvir.Beam' object has no attribute '{name}'")

    def __delattr__(self, name):
        raise AttributeError("a kvir.Beam cannot be changed")

    def __dir__(self):
        return sorted(set(super().__dir__()) | set(_NAMES))

    def _values(self):
        return tuple(self._given[name] for name in _NAMES)

    def __eq__(self, other):
        if not isinstance(other, Beam):
            return NotImplemented
        return self._values() == other._values()

    def __hash__(self):
        return hash(self._values())

    def __reduce__(self):
        return (Beam._restore, (dict(self._given), self._file_run))

    @classmethod
    def _restore(cls, given, run):
        beam = cls._quiet(given)
        object.__setattr__(beam, "_file_run", run)
        return beam

    def changed(self) -> dict:
        """The values given that differ from the defaults, by name."""
        return {name: self._given[name] for name in _NAMES if self._given[name] != _parameters.DEFAULTS[name]}

    def __repr__(self):
        return f"kvir.Beam({', '.join(f'{name}={value!r}' for name, value in self.changed().items())})"

    def _repr_html_(self):
        def shown(value):
            return ", ".join(map(repr, value)) or "()" if isinstance(value, tuple) else _display.number(value)
        rows = [(name, shown(self._given[name]), shown(_parameters.DEFAULTS[name]), _parameters.unit(name))
                for name in _NAMES]
        changed = self.changed()
        return _display.table(repr(self), ("parameter", "value", "default", "unit"), rows,
                              marked=[i for i, name in enumerate(_NAMES) if name in changed])

    # -- where things are ------------------------------------------------

    def load_node(self, variant: str = "A") -> int:
        """The node nearest to the load position u3 as the variant places it
        (with a load set: its first load's position, a distributed load's
        middle)."""
        return _core.load_node(self._intake_of(_arguments.choice("variant", variant, _VARIANTS))[0])

    def node_at(self, x: float) -> int:
        """The node nearest to the position x [m]; beyond an end, that end's node."""
        return _core.nearest_node(self._intake_of("A")[0], _arguments.real("x", x))

    def _run(self, T, variant, load):
        """The axial force, the variant and the load kind, checked; a beam
        with a load set takes no load kind but the default "Q"."""
        load = _arguments.choice("load", load, _LOADS)
        if self._given["loads"] and load != "Q":
            raise ValueError("loads and load do not go together: the load set says the kind of each load")
        return (_arguments.real("T", T), _arguments.choice("variant", variant, _VARIANTS), load)

    def _node(self, node, variant):
        if node is None:
            return self.load_node(variant)
        n = self._given["elements"]
        return _arguments.whole("node", node, 0, n, f"node {node!r} does not exist: the beam has nodes 0..{n}")

    # -- runs --------------------------------------------------------------

    def solve(self, f: float, T: float = 0.0, variant: str = "A", load: str = "Q") -> Solution:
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
        model = self._model(variant, stacklevel=2)
        _warn_unstable(model, T, variant, stacklevel=2)
        arrays = _core.solve(model, f, T, variant, load)
        _warn_unbounded(arrays["unbounded"], stacklevel=2)
        _warn_rounding(model, [f], variant, True, stacklevel=2)
        return Solution(arrays, f, T, variant, load, self)

    def modes(self, count: int, T: float = 0.0, variant: str = "A", shapes: bool = False,
              estimate: bool = False) -> "_np.ndarray | ModeShapes | ContinuumEstimate":
        """The first `count` natural frequencies [rad/s] of the undamped beam
        (bE = bM = 0, the node masses and the supports the variant uses)
        under the axial force T [N], in increasing order, each to 1e-9
        relative; none is missed. A rigid-body mode gives 0, a mode that
        the compression has made unstable NaN. Ctrl+C stops the search.

        With shapes=True, returns ModeShapes (f, W), which unpack as a pair:
        W[k] is the deflection of mode k at every node, scaled so that its
        largest magnitude is +1, from the undamped beam driven just off f[k]
        (relative 1e-7) by the load at u3 (a force, or a moment where the
        mode has no deflection there): to about 1e-6 where the next natural
        frequency is far away relative to 1e-7. A rigid-body or unstable
        mode has a row of NaN.

        With estimate=True, returns a ContinuumEstimate of the frequencies
        from the beam at n, 2n and 4n elements (7 times the work; 4n at most
        10000000)."""
        n = self._given["elements"]
        count = _arguments.whole("count", count, 1, 2 * (n + 1),
                                 f"a beam of {n} elements has 1 to {2 * (n + 1)} natural frequencies, not {count!r}")
        T, variant = _arguments.real("T", T), _arguments.choice("variant", variant, _VARIANTS)
        if shapes and estimate:
            raise ValueError("shapes and estimate do not go together")
        model = self._model(variant, stacklevel=2)
        if estimate:
            return ContinuumEstimate(*_core.estimate_modes(model, count, T, variant).T.copy(),
                                     of="natural frequencies [rad/s]")
        f = _core.modes(model, count, T, variant)
        if not shapes:
            return f
        x = _np.array([])
        W = []
        for one in f:
            w, x_solved = self._mode_shape(one, T, variant)
            W.append(w)
            x = x_solved if x_solved is not None else x
        if len(x) == 0:
            x = _np.arange(n + 1) * (self._given["length"] / n)
        return ModeShapes(f, _np.array(W), x, T, variant)

    def _mode_shape(self, f, T, variant):
        """The deflection of the mode at f by one step of inverse iteration
        and the node abscissae (None for no solve): the undamped response
        just off f is that mode's, amplified by the distance to f, plus the
        others' unamplified. Of the two loads the one that excites the mode
        more is taken: the response grows more from 1e-3 to 1e-7 off f."""
        if not f > 0:
            return _np.full(self._given["elements"] + 1, _np.nan), None
        undamped = Beam._quiet({**self._given, "bE": 0.0, "bM": 0.0})._intake_of(variant)[0]

        def solved(load, offset):
            return _core.solve(undamped, f * (1 + offset), T, variant, load)

        growth = {load: _np.abs(solved(load, 1e-7)["W"].real).max() / _np.abs(solved(load, 1e-3)["W"].real).max()
                  for load in _LOADS}
        arrays = solved(max(growth, key=growth.get), 1e-7)
        W = arrays["W"].real
        return W / W[_np.abs(W).argmax()], arrays["x"]

    def buckling(self, variant: str = "A", estimate: bool = False) -> "float | ContinuumEstimate | None":
        """The buckling load T_cr [N]: the compressive (negative) axial force
        at which the static stiffness stops being positive definite, to 1e-9
        relative; None when no compression up to 1e12 N buckles the beam.
        The node masses take no part: a beam of density 0 buckles as any
        other. With estimate=True a ContinuumEstimate of it (floats) from
        n, 2n and 4n elements, or None."""
        variant = _arguments.choice("variant", variant, _VARIANTS)
        model = self._model(variant, stacklevel=2)
        if estimate:
            found = _core.estimate_buckling(model, variant)
            return None if found is None else ContinuumEstimate(*found, of="buckling load T_cr [N]")
        return _core.buckling(model, variant)

    def sweep(self, frequencies, node=None, quantity="W", T: float = 0.0, variant: str = "A", load: str = "Q",
              threads: int = 0, extended: bool = False, mask: bool = False) -> "Sweep | dict | tuple":
        """The complex amplitude of quantity ("W" [m], "V" [rad], "N" [N],
        "M" [N m]) at a node (default: the load node) for every circular
        frequency >= 0 [rad/s] of a one-dimensional sequence, on all cores
        (threads=0), as a Sweep: a complex128 array that also knows its
        frequencies and run (to_dataframe, plot). Ctrl+C stops it.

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
        T, variant, load = self._run(T, variant, load)
        model = self._model(variant, stacklevel=2)
        f = _arguments.frequencies(frequencies)
        values, unbounded, message, nodes = self._sweep(f, node, quantity, T, variant, load, threads, extended)
        _warn_unstable(model, T, variant, stacklevel=2)
        _warn_unbounded(message, stacklevel=2)
        _warn_rounding(model, f, variant, extended, stacklevel=2)

        def result(q, v):
            return Sweep(v, f, nodes, q, T, variant, load, unbounded, self)

        swept = {q: result(q, v) for q, v in values.items()} if isinstance(values, dict) else result(quantity, values)
        return (swept, unbounded) if mask else swept

    def _sweep(self, f, node, quantity, T, variant, load, threads, extended=False):
        """sweep()'s values (an array, or a dict by quantity), its mask, its
        unbounded-response warning text (None when there is none) and the
        node or nodes, without issuing any warning."""
        model = self._intake_of(variant)[0]
        several_nodes = not (node is None or _np.ndim(node) == 0)
        nodes = [self._node(n, variant) for n in node] if several_nodes else [self._node(node, variant)]
        quantities = _arguments.quantities(quantity)
        values, unbounded, message = _core.sweep(model, f, nodes, quantities, T, variant, load,
                                                 _arguments.threads(threads, _cores()), bool(extended))
        shaped = {q: values[:, :, k] if several_nodes else values[:, 0, k] for k, q in enumerate(quantities)}
        return (shaped if not isinstance(quantity, str) else shaped[quantity]), unbounded, message, \
            (nodes if several_nodes else nodes[0])

    def resonances(self, frequencies, node=None, quantity: str = "W", T: float = 0.0, variant: str = "A",
                   load: str = "Q", threads: int = 0, extended: bool = False) -> "list[Resonance]":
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
        model = self._model(variant, stacklevel=2)
        peaks, zero = _core.resonances(model, f, self._node(node, variant),
                                       _arguments.choice("quantity", quantity, _QUANTITIES), T, variant, load,
                                       _arguments.threads(threads, _cores()), bool(extended))
        _warn_unstable(model, T, variant, stacklevel=2)
        if zero is not None:
            _issue(zero, ZeroAtNodeWarning, 2)
        return [Resonance(*peak) for peak in peaks]

    def periodic(self, omega: float, harmonics=None, signal=None, harmonic_limit: int = 20, times: int = 360,
                 T: float = 0.0, variant: str = "A", load: str = "Q") -> PeriodicSolution:
        """The steady response to a periodic load at u3 that repeats with the
        base circular frequency omega > 0 [rad/s]:
        Q(t) = sum of A_k cos(k omega t + phi_k), the sum of one solve per
        harmonic at k omega (k = 0 the static part).

        harmonics: rows (k, amplitude [N, or N m with load="M"], phase of
        the load [degrees]), or a table with the columns k, amplitude and
        phase_deg (as kvir-cli's --harmonics file); or signal: (t [s], Q)
        samples of one period at a constant step (a closing sample at t0 +
        2 pi/omega may be given), or a table with the columns t and Q,
        whose harmonics up to harmonic_limit are taken by FFT. Returns a
        PeriodicSolution at `times` instants of one period. A harmonic on an
        undamped natural frequency issues an UnboundedResponseWarning, one
        so close to f = 0 that rounding spoils it a RoundingLimitedWarning,
        each naming the harmonic. A load whose response does not fit into
        the available memory raises MemoryError before it is computed."""
        omega = _arguments.real("omega", omega)
        if not omega > 0:
            raise ValueError(f"omega must be positive, not {omega!r}")
        times = _arguments.whole("times", times, 1, 1000000)
        T, variant, load = self._run(T, variant, load)
        share = None
        if (harmonics is None) == (signal is None):
            raise ValueError("periodic takes either harmonics or signal")
        if signal is not None:
            t, q = _arguments.columns("signal", signal, ("t", "Q"))
            limit = _arguments.whole("harmonic_limit", harmonic_limit, 0, _core.MAX_HARMONIC_ORDER)
            k, amplitude, phase, share = _core.signal_harmonics(t, q, omega, limit)
        else:
            k, amplitude, phase = _arguments.harmonics(harmonics, omega, _core.MAX_HARMONIC_ORDER,
                                                       _core.MAX_LOAD_HARMONICS)
        model = self._model(variant, stacklevel=2)
        _warn_unstable(model, T, variant, stacklevel=2)
        arrays = _core.periodic(model, omega, k, amplitude, phase, T, variant, load, times)
        for kind, message in arrays["warnings"]:
            _issue(message, UnboundedResponseWarning if kind == "unbounded" else RoundingLimitedWarning, 2)
        return PeriodicSolution(arrays, omega, _np.column_stack([k, amplitude, phase]), share, T, variant, load, self)

    def random(self, psd, hz: bool = False, T: float = 0.0, variant: str = "A", load: str = "Q",
               threads: int = 0) -> RandomSolution:
        """The response to a stationary random load at u3 given by its
        one-sided power spectral density psd = (f, S), or a table with the
        columns f and S: f rising [rad/s], S [N^2/(rad/s)], interpolated
        log-log between the points and 0 outside; with hz=True f in Hz and
        S in N^2/Hz (converted so that the mean square stays). The mean
        squares are integrated adaptively around the natural frequencies to
        the relative error the result states. A quantity zero at a node (by
        symmetry or a node of the response) is given as 0 there, with a
        ZeroAtNodeWarning. Returns a RandomSolution."""
        f, S = _arguments.columns("psd", psd, ("f", "S"))
        if hz:
            f, S = f * (2 * _np.pi), S / (2 * _np.pi)
        T, variant, load = self._run(T, variant, load)
        model = self._model(variant, stacklevel=2)
        _warn_unstable(model, T, variant, stacklevel=2)
        arrays = _core.random_load(model, f, S, T, variant, load, _arguments.threads(threads, _cores()))
        _warn_unbounded(arrays["unbounded"], stacklevel=2)
        if arrays["rounding"] is not None:
            _issue(arrays["rounding"], RoundingLimitedWarning, 2)
        if arrays["zero"] is not None:
            _issue(arrays["zero"], ZeroAtNodeWarning, 2)
        return RandomSolution(arrays, T, variant, load, self)


Beam.__init__.__signature__ = _inspect.Signature(
    [_inspect.Parameter("self", _inspect.Parameter.POSITIONAL_OR_KEYWORD)]
    + [_inspect.Parameter(name, _inspect.Parameter.KEYWORD_ONLY, default=_parameters.DEFAULTS[name],
                          annotation=_parameters.annotation(name))
       for name in _NAMES])

Beam.replace.__signature__ = _inspect.Signature(
    [_inspect.Parameter("self", _inspect.Parameter.POSITIONAL_OR_KEYWORD)]
    + [_inspect.Parameter(name, _inspect.Parameter.KEYWORD_ONLY, default=_UNCHANGED,
                          annotation=_parameters.annotation(name))
       for name in _NAMES], return_annotation=Beam)
