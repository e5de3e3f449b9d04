"""Parameter studies: one beam evaluation per parameter set, on the local
cores or on the workers of a Dask cluster, gathered in the input's order.

Every evaluation is deterministic, so the same parameter sets give the same
table on one core, on a local cluster or on many machines.
"""

import itertools as _itertools
import os as _os
import warnings as _warnings
from concurrent.futures import ThreadPoolExecutor as _ThreadPoolExecutor

import numpy as _np

__all__ = ["grid", "study", "NaturalFrequencies", "BucklingLoad", "PeakResponse"]

# Keywords of a parameter set that belong to the run, not to the beam.
_RUN_KEYS = ("T", "variant", "load")


def grid(**axes):
    """Every combination of the given values, as a list of parameter sets:
    grid(c1=[1e6, 1e7], bE=[0, 1e-5]) gives four sets, the last axis
    varying fastest."""
    names = list(axes)
    return [dict(zip(names, values)) for values in _itertools.product(*(list(axes[n]) for n in names))]


class NaturalFrequencies:
    """The first `count` natural frequencies [rad/s] at the set's T:
    columns f1, f2, ..."""

    def __init__(self, count=3):
        self.count = int(count)

    def __call__(self, beam, T=0.0, variant="A", load="Q"):
        f = beam.modes(self.count, T=T, variant=variant)
        return {f"f{k + 1}": float(value) for k, value in enumerate(f)}


class BucklingLoad:
    """The buckling load: column T_cr [N], negative, NaN when no compression
    up to 1e12 N buckles the beam."""

    def __call__(self, beam, T=0.0, variant="A", load="Q"):
        load = beam.buckling(variant=variant)
        return {"T_cr": float("nan") if load is None else load}


class PeakResponse:
    """The largest |quantity| at a node (default: the load node) over a band
    of circular frequencies [rad/s], sampled at `steps` points and refined
    at its peak to 1e-6 of the frequency: columns peak_f [rad/s], peak_abs
    (in the quantity's unit) and peak_kind. peak_kind is "peak" for a
    finite peak; where the response has no finite amplitude in the band it
    is "unbounded" (an undamped resonance or buckling) or "rigid-body" (an
    unresisted rigid-body motion at f = 0), with peak_abs = inf at the
    lowest such frequency."""

    def __init__(self, band, steps=400, quantity="W", node=None):
        self.band, self.steps, self.quantity, self.node = tuple(band), int(steps), quantity, node

    def __call__(self, beam, T=0.0, variant="A", load="Q"):
        f = _np.linspace(self.band[0], self.band[1], self.steps)
        # An unbounded sample is a peak of kind "unbounded" or "rigid-body"
        # below, so peak_kind tells it in place of the sweep's warning.
        values, _ = beam._sweep(f, self.node, self.quantity, T, variant, load, 1)
        peaks = beam.resonances(f, node=self.node, quantity=self.quantity, T=T, variant=variant, load=load,
                                threads=1)
        best = max(peaks, key=lambda p: p.magnitude, default=None)
        magnitudes = _np.abs(values)
        if best is None or best.magnitude < magnitudes.max():
            i = int(magnitudes.argmax())
            return {"peak_f": float(f[i]), "peak_abs": float(magnitudes[i]), "peak_kind": "peak"}
        return {"peak_f": best.f, "peak_abs": best.magnitude, "peak_kind": best.kind}


def _default_quantities():
    return [NaturalFrequencies(3), BucklingLoad()]


def _evaluate(parameter_set, quantities):
    from . import Beam, CorrectionWarning  # a cluster worker imports the package here

    beam_keys = {k: v for k, v in parameter_set.items() if k not in _RUN_KEYS}
    run = {k: v for k, v in parameter_set.items() if k in _RUN_KEYS}
    with _warnings.catch_warnings():
        _warnings.simplefilter("ignore", CorrectionWarning)
        beam = Beam(**beam_keys)
    row = dict(parameter_set)
    # The table shows the beam as computed: corrected values where the
    # intake corrected them.
    row.update({k: getattr(beam, k) for k in beam_keys})
    for quantity in quantities:
        row.update(quantity(beam, **run))
    return row


def _evaluate_batch(batch, quantities):
    return [_evaluate(p, quantities) for p in batch]


def _parameter_sets(grid_or_samples):
    if isinstance(grid_or_samples, dict):
        return grid(**grid_or_samples)
    if hasattr(grid_or_samples, "to_dict"):  # a pandas DataFrame of samples
        return grid_or_samples.to_dict("records")
    return [dict(p) for p in grid_or_samples]


def _table(rows):
    try:
        import pandas
    except ImportError:
        return rows
    return pandas.DataFrame(rows)


def study(grid_or_samples, quantity=None, client=None, batch_size=16):
    """Evaluates every parameter set and returns one row per set, in order.

    grid_or_samples: a dict of value lists (every combination, see grid()),
        or a sequence of parameter sets (dicts, e.g. Monte Carlo samples), or
        a pandas DataFrame with one set per row. A set holds keywords of
        kvir.Beam and of the run: T [N], variant ("A"/"B"), load ("Q"/"M").
    quantity: a callable quantity(beam, T=..., variant=..., load=...) that
        returns a dict of result columns (for example PeakResponse(band)),
        or a list of them. Asked for nothing, a study gives the first three
        natural frequencies and the buckling load of each set.
    client: None for the local cores, or a dask.distributed Client; batches
        of batch_size sets go to the cluster's workers, each running kvir
        natively.
    Returns a pandas DataFrame when pandas is installed, else a list of dicts.
    """
    sets = _parameter_sets(grid_or_samples)
    quantities = _default_quantities() if quantity is None else (
        list(quantity) if isinstance(quantity, (list, tuple)) else [quantity])
    batches = [sets[i:i + batch_size] for i in range(0, len(sets), max(1, int(batch_size)))]
    if client is None:
        with _ThreadPoolExecutor(max_workers=_os.cpu_count() or 1) as pool:
            done = list(pool.map(lambda b: _evaluate_batch(b, quantities), batches))
    else:
        futures = client.map(_evaluate_batch, batches, quantities=quantities, pure=False)
        done = client.gather(futures)
    return _table([row for batch in done for row in batch])
