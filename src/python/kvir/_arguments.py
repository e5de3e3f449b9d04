"""The checks of the package's arguments: each turns a value into the type
the core takes, or raises ValueError (a value of the right type that is out
of range) or TypeError (a value of the wrong type) naming the parameter."""

import math as _math
import numbers as _numbers
import operator as _operator

import numpy as _np


def real(name, value):
    """value as a finite float."""
    if isinstance(value, (bool, _np.bool_)):
        raise TypeError(f"{name}: {value!r} is not a number")
    try:
        number = float(value)
    except OverflowError:
        raise ValueError(f"{name} must be a finite number") from None
    except ValueError:
        raise ValueError(f"{name}: {value!r} is not a number") from None
    except TypeError:
        raise TypeError(f"{name}: {value!r} is not a number") from None
    if not _math.isfinite(number):
        raise ValueError(f"{name} must be a finite number")
    return number


def whole(name, value, low, high, out_of_range=None):
    """value as an int in low..high; a float only when it is whole.
    out_of_range is the message when it lies outside."""
    if isinstance(value, (bool, _np.bool_)):
        raise TypeError(f"{name}: {value!r} is not a whole number")
    try:
        number = _operator.index(value)
    except TypeError:
        if not isinstance(value, _numbers.Real):
            raise TypeError(f"{name}: {value!r} is not a whole number") from None
        if not (_math.isfinite(value) and float(value).is_integer()):
            raise ValueError(f"{name}: {value!r} is not a whole number") from None
        number = int(value)
    if not low <= number <= high:
        raise ValueError(out_of_range or f"{name} must lie between {low} and {high}, not {number}")
    return number


def choice(name, value, allowed):
    """One of the allowed texts."""
    if not isinstance(value, str) or value not in allowed:
        raise ValueError(f"{name} must be {', '.join(allowed[:-1])} or {allowed[-1]}, not {value!r}")
    return value


def frequencies(values):
    """A one-dimensional float64 array; the core checks that every value
    is finite and not negative."""
    try:
        f = _np.asarray(values, dtype=float)
    except (TypeError, ValueError):
        raise TypeError("frequencies must be a sequence of numbers") from None
    if f.ndim != 1:
        raise ValueError(f"frequencies must be one-dimensional, not of shape {f.shape}")
    return _np.ascontiguousarray(f)


def threads(value, cores):
    """0 (one thread per core) or a count of at most four per core."""
    return whole("threads", value, 0, 4 * cores,
                 f"threads must lie between 0 (one per core) and {4 * cores} (four per core), not {value!r}")


def quantities(value):
    """A quantity "W", "V", "N" or "M", or a list of them, as a list."""
    allowed = ("W", "V", "N", "M")
    if isinstance(value, str):
        return [choice("quantity", value, allowed)]
    try:
        listed = list(value)
    except TypeError:
        raise ValueError(f"quantity must be W, V, N or M, or a list of them, not {value!r}") from None
    if not listed:
        raise ValueError("quantity: the list names no quantity")
    return [choice("quantity", q, allowed) for q in listed]


def columns(name, value, keys):
    """Two columns of numbers of one length, given as a pair (first,
    second) or as a table (a pandas DataFrame or a dict) with the columns
    keys[0] and keys[1]; each as a one-dimensional float64 array."""
    pair = f"a pair ({keys[0]}, {keys[1]}) of sequences of numbers or a table with the columns {keys[0]} and {keys[1]}"
    if isinstance(value, (str, bytes)) or value is None:
        raise TypeError(f"{name} must be {pair}, not {value!r}")
    if hasattr(value, "keys") and callable(value.keys):  # a DataFrame or a dict
        present = list(value.keys())
        if not all(key in present for key in keys):
            raise ValueError(f"{name}: a table needs the columns {keys[0]} and {keys[1]}, not {present!r}")
        value = (value[keys[0]], value[keys[1]])
    try:
        parts = list(value)
    except TypeError:
        raise TypeError(f"{name} must be {pair}, not {type(value).__name__}") from None
    if len(parts) != 2:
        raise ValueError(f"{name} must be {pair}, not {len(parts)} sequences")
    out = []
    for key, part in zip(keys, parts):
        try:
            column = _np.asarray(part, dtype=float)
        except (TypeError, ValueError):
            raise ValueError(f"{name}: {key} must be a sequence of numbers") from None
        if column.ndim != 1:
            raise ValueError(f"{name}: {key} must be one-dimensional, not of shape {column.shape}")
        out.append(_np.ascontiguousarray(column))
    if len(out[0]) != len(out[1]):
        raise ValueError(f"{name}: {keys[0]} and {keys[1]} must be of one length, not {len(out[0])} and "
                         f"{len(out[1])}")
    return out


def harmonics(value, omega, highest, most):
    """Rows (k, amplitude, phase_deg), or a table with those columns, as
    the lists k (whole numbers 0..highest), amplitudes and phases; at most
    `most` rows, each k omega a finite frequency."""
    rows_of = "harmonics must be rows (k, amplitude, phase_deg) of numbers"
    if hasattr(value, "keys") and callable(value.keys):  # a DataFrame or a dict
        names = ("k", "amplitude", "phase_deg")
        present = list(value.keys())
        if not all(key in present for key in names):
            raise ValueError(f"harmonics: a table needs the columns k, amplitude and phase_deg, not {present!r}")
        value = _np.column_stack([_np.asarray(value[key], dtype=object) for key in names])
    if isinstance(value, (str, bytes)):
        raise TypeError(f"{rows_of}, not {value!r}")
    try:
        rows = _np.asarray(value, dtype=float)
    except (TypeError, ValueError):
        raise ValueError(f"{rows_of}, of three each") from None
    if rows.ndim == 1 and rows.shape[0] == 3:
        rows = rows.reshape(1, 3)
    if rows.ndim != 2 or rows.shape[1] != 3:
        raise ValueError(f"{rows_of}, of three each, not of shape {rows.shape}")
    if not 1 <= len(rows) <= most:
        raise ValueError(f"harmonics: 1 to {most} rows, not {len(rows)}")
    if not _np.all(_np.isfinite(rows)):
        raise ValueError("harmonics must hold finite numbers")
    for k in rows[:, 0]:
        if not (k == _math.floor(k) and 0 <= k <= highest):
            raise ValueError(f"harmonics: k must be a whole number from 0 to {highest}, not {k!r}")
        if not _math.isfinite(k * omega):
            raise ValueError(f"harmonics: k = {int(k)} times omega is beyond the largest number")
    return [int(k) for k in rows[:, 0]], list(rows[:, 1]), list(rows[:, 2])
