"""Parameter studies: one beam evaluation per parameter set, on the local
cores or on the workers of a Dask cluster, gathered in the input's order.

Every evaluation is deterministic, so the same parameter sets give the same
table on one core, on a local cluster or on many machines. A set that
fails does not stop the others: its row carries the error.
"""

import itertools as _itertools
import math as _math
import os as _os
import sys as _sys
import warnings as _warnings
from concurrent.futures import ThreadPoolExecutor as _ThreadPoolExecutor
from concurrent.futures import as_completed as _as_completed

import numpy as _np

from . import _arguments

__all__ = ["grid", "study", "iter_study", "NaturalFrequencies", "BucklingLoad", "PeakResponse", "FailedRowsWarning"]

# Keywords of a parameter set that belong to the run, not to the beam.
_RUN_KEYS = ("T", "variant", "load")


class FailedRowsWarning(RuntimeWarning):
    """Some parameter sets of a study failed: their rows hold NaN results
    and the error in the column "error". The message says how many."""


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
        self.count = _arguments.whole("count", count, 1, 2**31 - 1)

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
        self.band = tuple(_arguments.real("band", f) for f in band)
        self.steps = _arguments.whole("steps", steps, 2, 2**31 - 1)
        self.quantity = _arguments.choice("quantity", quantity, ("W", "V", "N", "M"))
        self.node = node

    def __call__(self, beam, T=0.0, variant="A", load="Q"):
        f = _np.linspace(self.band[0], self.band[1], self.steps)
        # An unbounded sample is a peak of kind "unbounded" or "rigid-body"
        # below, so peak_kind tells it in place of the sweep's warning.
        values, _, _ = beam._sweep(f, self.node, self.quantity, T, variant, load, 1)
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


def _evaluate(parameter_set, quantities, errors):
    """One row: {"used": the set with the values the beam uses, "given":
    the values given where a correction changed them, "results": the
    quantities' columns, "error": None or the failure}. A failure raises
    when errors is "raise"."""
    from ._beam import Beam  # a cluster worker imports the package here

    row = {"used": dict(parameter_set), "given": {}, "results": {}, "error": None}
    try:
        beam = Beam._quiet({k: v for k, v in parameter_set.items() if k not in _RUN_KEYS})
        run = {k: v for k, v in parameter_set.items() if k in _RUN_KEYS}
        for name, given, corrected in beam._corrections:
            row["used"][name] = corrected
            row["given"][f"{name}_given"] = given
        for quantity in quantities:
            row["results"].update(quantity(beam, **run))
    except Exception as e:  # every failure of a set, reported in its row
        if errors == "raise":
            raise
        row["results"] = {}
        row["error"] = f"{type(e).__name__}: {e}"
    return row


def _evaluate_batch(batch, quantities, errors):
    """[(position, row)] of a batch of (position, set); with errors="raise"
    the first failure raises, naming its position."""
    rows = []
    for position, parameter_set in batch:
        try:
            rows.append((position, _evaluate(parameter_set, quantities, errors)))
        except Exception as e:
            raise _RowError(position, e) from e
    return rows


class _RowError(Exception):
    """A failure of the set at a position, for errors="raise"."""

    def __init__(self, position, error):
        super().__init__(position, error)  # the arguments, so that it pickles from a cluster's worker
        self.position, self.error = position, error


def _parameter_sets(grid_or_samples):
    """The parameter sets and the index of their rows (None: 0, 1, ...). A
    DataFrame's missing cells take the defaults, as keys missing from a
    dict do."""
    if isinstance(grid_or_samples, dict):
        return grid(**grid_or_samples), None
    if hasattr(grid_or_samples, "to_dict") and hasattr(grid_or_samples, "index"):  # a pandas DataFrame
        records = grid_or_samples.to_dict("records")
        sets = [{k: v for k, v in r.items() if not (isinstance(v, float) and _math.isnan(v))} for r in records]
        return sets, grid_or_samples.index
    return [dict(p) for p in grid_or_samples], None


def _quantities(quantity):
    if quantity is None:
        return _default_quantities()
    quantities = list(quantity) if isinstance(quantity, (list, tuple)) else [quantity]
    for q in quantities:
        if not callable(q):
            raise TypeError(f"quantity: {q!r} is not callable")
    return quantities


def _completed(sets, quantities, client, batch_size, errors):
    """(position, row) of every set, batch by batch as the batches finish."""
    batches = [list(enumerate(sets))[i:i + batch_size] for i in range(0, len(sets), batch_size)]
    try:
        if client is None:
            with _ThreadPoolExecutor(max_workers=_os.cpu_count() or 1) as pool:
                futures = [pool.submit(_evaluate_batch, b, quantities, errors) for b in batches]
                try:
                    for future in _as_completed(futures):
                        yield from future.result()
                finally:
                    for future in futures:
                        future.cancel()
        else:
            from distributed import as_completed

            futures = client.map(_evaluate_batch, batches, quantities=quantities, errors=errors, pure=False)
            try:
                for future in as_completed(futures):
                    yield from future.result()
            finally:
                client.cancel(futures)
    except _RowError as e:
        raise _failed_row(e, sets) from e.error


def _failed_row(row_error, sets):
    """The exception of errors="raise": the error's own type where it can
    be built from a message, naming the row and its set."""
    error = row_error.error
    message = f"parameter set {row_error.position} {sets[row_error.position]!r}: {type(error).__name__}: {error}"
    try:
        return type(error)(message)
    except Exception:
        return RuntimeError(message)


def _check_arguments(batch_size, errors):
    batch_size = _arguments.whole("batch_size", batch_size, 1, 2**31 - 1)
    _arguments.choice("errors", errors, ("collect", "raise"))
    return batch_size


def iter_study(grid_or_samples, quantity=None, client=None, batch_size=16, errors="collect"):
    """The rows of study() as they are completed, in any order: pairs
    (position, row), position counting the sets from 0 and row a dict of
    the set's values as used, the given ones where a correction changed
    them (column "u3_given" and so on), the results and, for a failed set,
    "error". The arguments are those of study()."""
    batch_size = _check_arguments(batch_size, errors)
    sets, _ = _parameter_sets(grid_or_samples)
    for position, row in _completed(sets, _quantities(quantity), client, batch_size, errors):
        yield position, _flat(row)


def _flat(row):
    out = {**row["used"], **row["given"], **row["results"]}
    if row["error"] is not None:
        out["error"] = row["error"]
    return out


def _interactive():
    return hasattr(_sys, "ps1") or bool(_sys.flags.interactive)


def _progress_bar(total, progress):
    if progress is None:
        progress = _interactive()
    if not progress:
        return None
    try:
        from tqdm import tqdm
    except ImportError:
        return None
    return tqdm(total=total, unit="set")


def _table(rows, index):
    """The rows as a DataFrame (a list of dicts without pandas): the input
    columns with the values used, the given ones where they differ, the
    results, and "error" when a set failed."""
    inputs, given, results = {}, {}, {}
    for row in rows:
        inputs.update(dict.fromkeys(row["used"]))
        given.update(dict.fromkeys(row["given"]))
        results.update(dict.fromkeys(row["results"]))
    clash = [name for name in results if name in inputs or name in given]
    if clash:
        raise ValueError(f"the result column '{clash[0]}' would overwrite the input column of that name")
    failed = any(row["error"] is not None for row in rows)
    columns = list(inputs) + list(given) + list(results) + (["error"] if failed else [])
    flat = [{**_flat(row), "error": row["error"]} if failed else _flat(row) for row in rows]
    try:
        import pandas
    except ImportError:
        return flat
    return pandas.DataFrame(flat, columns=columns, index=index)


def study(grid_or_samples, quantity=None, client=None, batch_size=16, errors="collect", progress=None):
    """Evaluates every parameter set and returns one row per set, in order.

    grid_or_samples: a dict of value lists (every combination, see grid()),
        or a sequence of parameter sets (dicts, e.g. Monte Carlo samples), or
        a pandas DataFrame with one set per row (its index is kept; a missing
        cell takes the default). A set holds keywords of kvir.Beam and of
        the run: T [N], variant ("A"/"B"), load ("Q"/"M").
    quantity: a callable quantity(beam, T=..., variant=..., load=...) that
        returns a dict of result columns (for example PeakResponse(band)),
        or a list of them. Asked for nothing, a study gives the first three
        natural frequencies and the buckling load of each set. A result
        column may not carry the name of an input column (ValueError).
    client: None for the local cores, or a dask.distributed Client; batches
        of batch_size sets go to the cluster's workers, each running kvir
        natively.
    errors: "collect" evaluates every set; a set that fails gets NaN
        results and its error in the column "error", and one
        FailedRowsWarning says how many failed. "raise" stops at the first
        failure with its exception, naming the set.
    progress: a progress bar (tqdm, when installed); by default in an
        interactive session.

    The input columns hold the values the beam used; where a correction
    changed one, the column name_given (u3_given, ...) holds the value
    given. Returns a pandas DataFrame when pandas is installed, else a list
    of dicts.
    """
    batch_size = _check_arguments(batch_size, errors)
    sets, index = _parameter_sets(grid_or_samples)
    quantities = _quantities(quantity)
    rows = [None] * len(sets)
    bar = _progress_bar(len(sets), progress)
    try:
        for position, row in _completed(sets, quantities, client, batch_size, errors):
            rows[position] = row
            if bar is not None:
                bar.update(1)
    finally:
        if bar is not None:
            bar.close()
    failed = sum(row["error"] is not None for row in rows)
    if failed:
        _warnings.warn(f"{failed} of {len(rows)} parameter sets failed: their results are NaN and the column "
                       "'error' says why", FailedRowsWarning, stacklevel=2)
    return _table(rows, index)
