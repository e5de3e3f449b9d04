"""The warnings of the package and the error of a beam file, and the helpers
that issue the warnings whose texts the core returns."""

import warnings

import numpy as _np

from . import _core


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


BeamFileError = _core.BeamFileError
BeamFileError.__doc__ = """A beam file (.kvir) that is not one: truncated, corrupt, of a wrong type
or range, of a newer version, or with a key this kvir does not know. The
message names the file, the key and what is wrong. A ValueError."""
BeamFileError.__module__ = "kvir"


def warn_unbounded(message, stacklevel):
    if message is not None:
        warnings.warn(message, UnboundedResponseWarning, stacklevel=stacklevel + 1)


def warn_rounding(model, frequencies, variant, extended, stacklevel):
    """Warns where rounding limits the response: of the single solve where
    extended, otherwise of the frequency engine."""
    message = _core.rounding_limit(model, _np.ascontiguousarray(frequencies, dtype=float).ravel(), variant,
                                   extended)
    if message is not None:
        warnings.warn(message, RoundingLimitedWarning, stacklevel=stacklevel + 1)


def warn_unstable(model, T, variant, stacklevel):
    message = _core.instability(model, T, variant)
    if message is not None:
        warnings.warn(message, UnstableBeamWarning, stacklevel=stacklevel + 1)
