"""The loads of a load set: kvir.PointLoad (a transverse force [N] or a
bending moment [N m] at a point) and kvir.DistributedLoad (a transverse
load [N/m] over a part of the span, linear between its ends), each with its
phase [degrees]. A beam given loads=[...] carries them together in place of
its single load amp at u3 (model/load_set.h)."""

import dataclasses as _dataclasses

from . import _arguments
from . import _display

_KINDS = ("force", "moment")


@_dataclasses.dataclass(frozen=True, repr=False)
class PointLoad:
    """A harmonic point load Re(amp e^(i phase) e^(i f t)) at x [m]: a
    transverse force [N] (kind="force") or a bending moment [N m]
    (kind="moment"), placed on a node as u3 is."""
    x: float
    amp: float
    kind: str = "force"
    phase_deg: float = 0.0

    def __post_init__(self):
        object.__setattr__(self, "x", _arguments.real("x", self.x))
        object.__setattr__(self, "amp", _arguments.real("amp", self.amp))
        _arguments.choice("kind", self.kind, _KINDS)
        object.__setattr__(self, "phase_deg", _arguments.real("phase_deg", self.phase_deg))

    __repr__ = _display.value_repr

    def _core(self):
        return (self.kind, self.x, self.amp, 0.0, 0.0, 0.0, 0.0, self.phase_deg)


@_dataclasses.dataclass(frozen=True, repr=False)
class DistributedLoad:
    """A harmonic transverse load [N/m] from x0 to x1 [m], q0 at x0 and q1
    at x1 (q1=None: q0, a uniform load), with its phase [degrees]; lumped on
    the nodes with the elements' linear shape functions. The part beyond
    the beam carries nothing."""
    x0: float
    x1: float
    q0: float
    q1: float = None
    phase_deg: float = 0.0

    def __post_init__(self):
        for name in ("x0", "x1", "q0", "phase_deg"):
            object.__setattr__(self, name, _arguments.real(name, getattr(self, name)))
        object.__setattr__(self, "q1", self.q0 if self.q1 is None else _arguments.real("q1", self.q1))

    __repr__ = _display.value_repr

    def _core(self):
        return ("distributed", 0.0, 0.0, self.x0, self.x1, self.q0, self.q1, self.phase_deg)


def checked(value):
    """The load set as a tuple of PointLoad and DistributedLoad; raises
    TypeError for anything else."""
    if isinstance(value, (str, bytes, PointLoad, DistributedLoad)):
        raise TypeError(f"loads must be a sequence of kvir.PointLoad and kvir.DistributedLoad, not {value!r}")
    try:
        loads = tuple(value)
    except TypeError:
        raise TypeError(f"loads must be a sequence of kvir.PointLoad and kvir.DistributedLoad, not {value!r}") from None
    for i, load in enumerate(loads):
        if not isinstance(load, (PointLoad, DistributedLoad)):
            raise TypeError(f"loads[{i}] must be a kvir.PointLoad or kvir.DistributedLoad, not {load!r}")
    return loads


def of_core(loads):
    """The load set of the core model's tuples."""
    out = []
    for kind, x, amp, x0, x1, q0, q1, phase in loads:
        out.append(DistributedLoad(x0, x1, q0, q1, phase) if kind == "distributed" else PointLoad(x, amp, kind, phase))
    return tuple(out)
