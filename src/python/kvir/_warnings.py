"""The warnings of the package and the error of a beam file, and the helpers
that issue the warnings whose texts the core returns.

A study evaluates its parameter sets on threads or on a cluster's workers,
where warnings cannot be caught without racing with every other thread:
there every warning of the package is kept with the row it belongs to
(collecting_for_row) and issued by the study, naming the row.
"""

import contextlib
import threading
import warnings

import numpy as _np

from . import _core


class CorrectionWarning(UserWarning):
    """A parameter was corrected as in the calculator's windows and in
    kvir-cli: negative damping raised to 0, two supports at one point (u1
    moved one element to the left), a position beyond the beam end set to
    the end, u1 and u2 swapped so that u1 <= u2, a position that no node
    carries moved to the nearest node (half-way between two, the lower one;
    left of the beam, 0). Which positions a node carries depends on the
    variant: variant "A" tests a window a quarter element either side of a
    node, variant "B" half an element. A correction that both variants make
    is issued where the beam is made; one that only the variant of a run
    makes is issued by that run and names the variant ("u3 1.006 corrected
    to 1.0 for variant A")."""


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
    shows of it is rounding, and resonances lists no peaks; random gives
    its RMS there as 0."""


BeamFileError = _core.BeamFileError
BeamFileError.__doc__ = """A beam file (.kvir) that is not one: truncated, corrupt, of a wrong type
or range, of a newer version, or with a key this kvir does not know. The
message names the file, the key and what is wrong. A ValueError."""
BeamFileError.__module__ = "kvir"


_row = threading.local()


@contextlib.contextmanager
def collecting_for_row(kept):
    """Within the block, the package's warnings on this thread are appended
    to the list `kept` as (category, message) instead of being issued."""
    outer = getattr(_row, "kept", None)
    _row.kept = kept
    try:
        yield kept
    finally:
        _row.kept = outer


def issue(message, category, stacklevel):
    """Issues a warning of the package, pointing `stacklevel` frames above
    the caller; within a study's row, keeps it for the row."""
    kept = getattr(_row, "kept", None)
    if kept is not None:
        kept.append((category, message))
    else:
        warnings.warn(message, category, stacklevel=stacklevel + 1)


def warn_unbounded(message, stacklevel):
    if message is not None:
        issue(message, UnboundedResponseWarning, stacklevel + 1)


def warn_rounding(model, frequencies, variant, extended, stacklevel):
    """Warns where rounding limits the response: of the single solve where
    extended, otherwise of the frequency engine."""
    message = _core.rounding_limit(model, _np.ascontiguousarray(frequencies, dtype=float).ravel(), variant,
                                   extended)
    if message is not None:
        issue(message, RoundingLimitedWarning, stacklevel + 1)


def warn_unstable(model, T, variant, stacklevel):
    message = _core.instability(model, T, variant)
    if message is not None:
        issue(message, UnstableBeamWarning, stacklevel + 1)
