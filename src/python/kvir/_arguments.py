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
