"""Steady-state forced vibration of a damped beam on two elastic supports.

A straight beam of length `length` [m], cut into `elements` equal elements,
rests on two elastic supports c1, c2 [N/m] at u1, u2 [m], carries an axial
force T [N] (tension positive) and is driven at u3 [m] by a harmonic force
[N] or bending moment [N m] of amplitude `amp`, or by a load set,
loads=[kvir.PointLoad(x, amp, kind="force", phase_deg=0),
kvir.DistributedLoad(x0, x1, q0, q1=None, phase_deg=0)], acting together. Element stiffnesses carry
the factor (1 + i bE f), every node the damping i bM f. Frequencies f are
circular [rad/s], never multiplied by 2 pi.

    >>> import kvir
    >>> s = kvir.Beam().solve(100)
    >>> s.W[80]          # complex deflection under the load [m]

Beyond its two supports a beam may rest on any number of supports with
rotational springs and dashpots, a stiffness math.inf holding its direction
exactly, and carry point masses with rotary inertia and tuned-mass dampers
(kvir.Absorber):

    >>> clamp, pin = kvir.Support(0, math.inf, math.inf), kvir.Support(1.2, math.inf)
    >>> kvir.Beam(supports=[clamp, pin], masses=[kvir.Mass(2, 5.0, j=0.01)]).modes(3)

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
with one value changed. A beam is the values as given: beams compare equal
when they were given the same values, and pickle and copy (so that a
cluster can run beam.solve); each run corrects them for its variant, as
kvir-cli does. Every bad
argument raises ValueError, or TypeError for a value of the wrong type,
naming the parameter.

The package's modules: _parameters (the parameter table, the defaults
read from the core), _beam (Beam and Run), _results (what the computations
return), _display and _plots (how results show themselves in a notebook and
in matplotlib), _warnings (the warnings and the beam file error),
_frequencies (grids and hertz), _parts (Support, Mass and Absorber), _loads (the loads of a load set), study
(parameter studies), _arguments (the
checks of arguments), _core (the extension module over the C++ core).
"""

from . import _core
from ._beam import Beam, Run
from ._frequencies import frequency_grid, hz, rad_s
from ._loads import DistributedLoad, PointLoad
from ._parts import Absorber, Mass, Support
from ._results import ContinuumEstimate, ModeShapes, PeriodicSolution, RandomSolution, Resonance, Solution, Sweep
from ._warnings import (BeamFileError, CorrectionWarning, RoundingLimitedWarning, UnboundedResponseWarning,
                        UnstableBeamWarning, ZeroAtNodeWarning)
from .study import BucklingLoad, FailedRowsWarning, NaturalFrequencies, PeakResponse, grid, iter_study, study

__version__ = _core.__version__

__all__ = ["Beam", "Solution", "Resonance", "CorrectionWarning", "UnboundedResponseWarning", "UnstableBeamWarning",
           "RoundingLimitedWarning", "ZeroAtNodeWarning", "grid", "study", "iter_study", "NaturalFrequencies",
           "BucklingLoad", "PeakResponse", "FailedRowsWarning", "frequency_grid", "hz", "rad_s", "__version__",
           "PeriodicSolution", "RandomSolution", "Run", "BeamFileError", "ContinuumEstimate", "Sweep", "ModeShapes",
           "Support", "Mass", "Absorber", "PointLoad", "DistributedLoad"]

# The public names live in the package's modules but are kvir's: help(),
# repr and pickles name them kvir.Beam, kvir.Solution and so on.
for _name in __all__:
    if isinstance(globals()[_name], type) or callable(globals()[_name]):
        globals()[_name].__module__ = __name__
del _name
