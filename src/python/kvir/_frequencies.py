"""Circular frequencies: the grids of kvir-cli's sweeps and the conversion
to and from hertz."""

import math as _math

import numpy as _np

from . import _arguments
from . import _core


def frequency_grid(start: float, stop: float, count: int, log: bool = False) -> _np.ndarray:
    """count circular frequencies [rad/s] from start to stop, both included
    exactly, evenly spaced in f or, with log=True, in log f: kvir-cli's
    --from, --to, --steps and --log, bit for bit. 0 <= start < stop (0 <
    start with log), count >= 2."""
    return _core.frequency_grid(_arguments.real("start", start), _arguments.real("stop", stop),
                                _arguments.whole("count", count, -2**31, 2**31 - 1), bool(log))


def hz(f) -> "float | _np.ndarray":
    """A circular frequency [rad/s] (a number or an array) in hertz: f / 2 pi."""
    return _np.asarray(f, dtype=float) / (2 * _math.pi) if _np.ndim(f) else float(f) / (2 * _math.pi)


def rad_s(f_hz) -> "float | _np.ndarray":
    """A frequency in hertz (a number or an array) as a circular frequency
    [rad/s], as every function of kvir takes it: 2 pi f."""
    return _np.asarray(f_hz, dtype=float) * (2 * _math.pi) if _np.ndim(f_hz) else float(f_hz) * (2 * _math.pi)
