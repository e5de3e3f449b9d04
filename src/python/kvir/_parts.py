"""kvir.Support, kvir.Mass and kvir.Absorber: the parts of a beam beyond
its two default supports, as kvir.Beam(supports=[...], masses=[...],
absorbers=[...]) takes them. Each is a value: immutable, hashable and
picklable."""

import dataclasses as _dataclasses
import math as _math

from . import _arguments
from . import _display


def _not_negative(name, value, infinity_holds=False):
    """value as a float that is not negative; +inf where it holds a
    direction exactly."""
    if infinity_holds and isinstance(value, (int, float)) and value == _math.inf:
        return _math.inf
    number = _arguments.real(name, value)
    if number < 0:
        raise ValueError(f"{name} must not be negative, not {number!r}")
    return number


@_dataclasses.dataclass(frozen=True, repr=False)
class Support:
    """A support at x [m]: translational stiffness k [N/m], rotational
    stiffness kr [N m/rad], dashpots c [N s/m] and cr [N m s/rad]. k or kr
    math.inf holds that direction exactly: k = inf is a rigid support,
    k = kr = inf a clamp."""
    x: float
    k: float
    kr: float = 0.0
    c: float = 0.0
    cr: float = 0.0

    def __post_init__(self):
        object.__setattr__(self, "x", _arguments.real("x", self.x))
        object.__setattr__(self, "k", _not_negative("k", self.k, infinity_holds=True))
        object.__setattr__(self, "kr", _not_negative("kr", self.kr, infinity_holds=True))
        object.__setattr__(self, "c", _not_negative("c", self.c))
        object.__setattr__(self, "cr", _not_negative("cr", self.cr))

    __repr__ = _display.value_repr


@_dataclasses.dataclass(frozen=True, repr=False)
class Mass:
    """A point mass m [kg] at x [m] with the rotary inertia j [kg m^2]."""
    x: float
    m: float
    j: float = 0.0

    def __post_init__(self):
        object.__setattr__(self, "x", _arguments.real("x", self.x))
        object.__setattr__(self, "m", _not_negative("m", self.m))
        object.__setattr__(self, "j", _not_negative("j", self.j))

    __repr__ = _display.value_repr


@_dataclasses.dataclass(frozen=True, repr=False)
class Absorber:
    """A tuned-mass damper at x [m]: the mass m [kg] on a spring k [N/m] and
    a dashpot c [N s/m] to the beam's deflection; its own natural frequency
    is sqrt(k/m) [rad/s]."""
    x: float
    m: float
    k: float
    c: float = 0.0

    def __post_init__(self):
        object.__setattr__(self, "x", _arguments.real("x", self.x))
        for name in ("m", "k"):
            value = _not_negative(name, getattr(self, name))
            if value == 0:
                raise ValueError(f"{name} must be greater than 0, not {value!r}")
            object.__setattr__(self, name, value)
        object.__setattr__(self, "c", _not_negative("c", self.c))

    __repr__ = _display.value_repr


# Each list: its name, the part's type, and the part as the core's tuple
# and back.
LISTS = {
    "supports": (Support, lambda s: (s.x, s.k, s.kr, s.c, s.cr), lambda t: Support(*t)),
    "masses": (Mass, lambda m: (m.x, m.m, m.j), lambda t: Mass(*t)),
    "absorbers": (Absorber, lambda a: (a.x, a.m, a.k, a.c), lambda t: Absorber(*t)),
}


def checked(name, value):
    """A list of parts (any sequence of the list's type) as a tuple."""
    kind = LISTS[name][0]
    if isinstance(value, (str, bytes)) or not hasattr(value, "__iter__"):
        raise TypeError(f"{name} must be a list of kvir.{kind.__name__}, not {value!r}")
    parts = tuple(value)
    for part in parts:
        if not isinstance(part, kind):
            raise TypeError(f"{name} must be a list of kvir.{kind.__name__}, not one holding {part!r}")
    return parts


def to_core(name, parts):
    """The parts as the core model's list of tuples."""
    return [LISTS[name][1](part) for part in parts]


def from_core(name, tuples):
    """The core model's list of tuples as parts."""
    return tuple(LISTS[name][2](t) for t in tuples)
