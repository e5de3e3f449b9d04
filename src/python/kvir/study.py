"""Parameter studies: one beam evaluation per parameter set, on the local
cores or on the workers of a Dask cluster, gathered in the input's order.

Every evaluation is deterministic, so the same parameter sets give the same
table on one core, on a local cluster or on many machines. A set that
fails does not stop the others: its row carries the error. The warnings of
a row are kept with it and issued by the study, naming the row; Ctrl+C
stops a local study within the time of the rows under way.
"""

import itertools as _itertools
import os as _os
import sys as _sys
import threading as _threading
import typing
import warnings as _warnings
from concurrent.futures import ThreadPoolExecutor as _ThreadPoolExecutor
from concurrent.futures import as_completed as _as_completed

import numpy as _np

from . import _arguments
from . import _core
from . import _parameters
from ._warnings import CorrectionWarning as _CorrectionWarning, collecting_for_row as _collecting_for_row

if typing.TYPE_CHECKING:  # the type of study's table; pandas is imported when there
    import pandas

__all__ = ["grid", "study", "iter_study", "NaturalFrequencies", "BucklingLoad", "PeakResponse", "FailedRowsWarning"]

# Keywords of a parameter set that belong to the run, not to the beam, and
# the value a run takes where a set has none.
_RUN_DEFAULTS = {"T": 0.0, "variant": "A", "load": "Q"}


class FailedRowsWarning(RuntimeWarning):
    """Some parameter sets of a study failed: their rows hold NaN results
    and the error in the column "error". The message says how many."""


def grid(**axes) -> "list[dict]":
    """Every combination of the given values, as a list of parameter sets:
    grid(c1=[1e6, 1e7], bE=[0, 1e-5]) gives four sets, the last axis
    varying fastest."""
    names = list(axes)
    return [dict(zip(names, values)) for values in _itertools.product(*(list(axes[n]) for n in names))]


class NaturalFrequencies:
    """The first `count` natural frequencies [rad/s] at the set's T:
    columns f1, f2, ..."""

    def __init__(self, count: int = 3):
        self.count = _arguments.whole("count", count, 1, 2**31 - 1)

    def __repr__(self):
        return f"kvir.NaturalFrequencies({self.count})"

    def __call__(self, beam, T=0.0, variant="A", load="Q") -> dict:
        f = beam.modes(self.count, T=T, variant=variant)
        return {f"f{k + 1}": float(value) for k, value in enumerate(f)}


class BucklingLoad:
    """The buckling load: column T_cr [N], negative, NaN when no compression
    up to 1e12 N buckles the beam."""

    def __repr__(self):
        return "kvir.BucklingLoad()"

    def __call__(self, beam, T=0.0, variant="A", load="Q") -> dict:
        load = beam.buckling(variant=variant)
        return {"T_cr": float("nan") if load is None else load}


class PeakResponse:
    """The largest |quantity| at a node (default: the load node) over a band
    of circular frequencies [rad/s], sampled at `steps` points and refined
    at its peak to 1e-6 of the frequency: columns peak_f [rad/s], peak_abs
    (in the quantity's unit) and peak_kind, each name after `prefix` (two
    PeakResponses in one study need different prefixes, "M_" say). peak_kind
    is "peak" for a finite peak; where the response has no finite amplitude
    in the band it is "unbounded" (an undamped resonance or buckling) or
    "rigid-body" (an unresisted rigid-body motion at f = 0), with peak_abs =
    inf at the lowest such frequency; on a beam that the set's T has made
    unstable (beyond its buckling load) it is "unstable": the response is
    computed about an unstable equilibrium and describes no real motion."""

    def __init__(self, band, steps: int = 400, quantity: str = "W", node=None, prefix: str = ""):
        self.band = tuple(_arguments.real("band", f) for f in band)
        self.steps = _arguments.whole("steps", steps, 2, 2**31 - 1)
        self.quantity = _arguments.choice("quantity", quantity, _parameters.QUANTITIES)
        self.node = node
        if not isinstance(prefix, str):
            raise TypeError(f"prefix must be a text, not {prefix!r}")
        self.prefix = prefix

    def __repr__(self):
        return (f"kvir.PeakResponse(band={self.band!r}, steps={self.steps}, quantity={self.quantity!r}, "
                f"node={self.node!r}, prefix={self.prefix!r})")

    def __call__(self, beam, T=0.0, variant="A", load="Q") -> dict:
        f = _np.linspace(self.band[0], self.band[1], self.steps)
        # An unbounded sample is a peak of kind "unbounded" or "rigid-body"
        # below, so peak_kind tells it in place of the sweep's warning.
        values, _, _, _ = beam._sweep(f, self.node, self.quantity, _arguments.real("T", T), variant, load, 1)
        peaks = beam.resonances(f, node=self.node, quantity=self.quantity, T=T, variant=variant, load=load,
                                threads=1)
        best = max(peaks, key=lambda p: p.magnitude, default=None)
        magnitudes = _np.abs(values)
        if best is None or best.magnitude < magnitudes.max():
            i = int(magnitudes.argmax())
            best_f, best_abs, kind = float(f[i]), float(magnitudes[i]), "peak"
        else:
            best_f, best_abs, kind = best.f, best.magnitude, best.kind
        if _core.instability(beam._intake_of(variant)[0], T, variant) is not None:
            kind = "unstable"
        return {f"{self.prefix}peak_f": best_f, f"{self.prefix}peak_abs": best_abs, f"{self.prefix}peak_kind": kind}


def _default_quantities():
    return [NaturalFrequencies(3), BucklingLoad()]


class _ColumnClash(ValueError):
    """Two quantities of a study give a result column of one name."""


def _default_of(column):
    """The value a set without this column uses: the beam's or the run's
    default (None for a name that is neither, which the beam refuses)."""
    if column in _RUN_DEFAULTS:
        return _RUN_DEFAULTS[column]
    return _parameters.DEFAULTS.get(column)


def _evaluate(parameter_set, columns, quantities, errors):
    """One row: {"used": the values the beam and the run use, by input
    column and for each value a correction changed, "given": the values
    given where a correction changed them, "results": the quantities'
    columns, "error": None or the failures, "warnings": the package's
    warnings of the row as (category, message)}. A failure raises when
    errors is "raise"; two quantities giving one column always raise."""
    from ._beam import Beam  # a cluster worker imports the package here

    row = {"used": {c: parameter_set.get(c, _default_of(c)) for c in columns}, "given": {}, "results": {},
           "error": None, "warnings": []}
    failures = []
    with _collecting_for_row(row["warnings"]):
        try:
            beam = Beam._quiet({k: v for k, v in parameter_set.items() if k not in _RUN_DEFAULTS})
            run = {k: v for k, v in parameter_set.items() if k in _RUN_DEFAULTS}
            variant = _arguments.choice("variant", run.get("variant", "A"), _parameters.VARIANTS)
            model, corrections = beam._intake_of(variant)
            for name in row["used"]:
                if name in _parameters.NAMES:
                    row["used"][name] = _parameters.value(model, name)
            for name, given, corrected in corrections:
                row["used"][name] = corrected
                row["given"][f"{name}_given"] = given
        except Exception as e:  # a set that makes no beam, reported in its row
            if errors == "raise":
                raise
            row["error"] = f"{type(e).__name__}: {e}"
            return row
        for quantity in quantities:
            try:
                columns_of_quantity = quantity(beam, **run)
            except Exception as e:  # the other quantities keep their columns
                if errors == "raise":
                    raise
                failures.append(f"{type(e).__name__}: {e}")
                continue
            clash = [c for c in columns_of_quantity if c in row["results"]]
            if clash:
                raise _ColumnClash(f"the result column '{clash[0]}' of {quantity!r} would overwrite that of an "
                                   "earlier quantity: give them columns of their own (PeakResponse(..., "
                                   "prefix='M_'))")
            row["results"].update(columns_of_quantity)
    if failures:
        row["error"] = "; ".join(failures)
    return row


def _evaluate_batch(batch, columns, quantities, errors, stop=None):
    """[(position, row)] of a batch of (position, set), up to the set where
    `stop` (a threading.Event) is set; with errors="raise" the first
    failure raises, naming its position."""
    rows = []
    for position, parameter_set in batch:
        if stop is not None and stop.is_set():
            break
        try:
            rows.append((position, _evaluate(parameter_set, columns, quantities, errors)))
        except _ColumnClash:
            raise
        except Exception as e:
            raise _RowError(position, e) from e
    return rows


class _RowError(Exception):
    """A failure of the set at a position, for errors="raise"."""

    def __init__(self, position, error):
        super().__init__(position, error)  # the arguments, so that it pickles from a cluster's worker
        self.position, self.error = position, error


def _is_missing(value):
    """True for an empty cell of a table: None, NaN, pandas.NA, NaT."""
    if value is None:
        return True
    try:
        return bool(value != value)  # NaN and NaT differ from themselves
    except TypeError:
        return True  # pandas.NA has no truth value


def _parameter_sets(grid_or_samples):
    """The parameter sets, the index of their rows (None: 0, 1, ...), the
    input columns in order and, for a DataFrame, their dtypes. A
    DataFrame's missing cells take the defaults, as keys missing from a
    dict do."""
    if isinstance(grid_or_samples, dict):
        return grid(**grid_or_samples), None, list(grid_or_samples), None
    if hasattr(grid_or_samples, "to_dict") and hasattr(grid_or_samples, "dtypes"):  # a pandas DataFrame
        records = grid_or_samples.to_dict("records")
        sets = [{k: v for k, v in r.items() if not _is_missing(v)} for r in records]
        return sets, grid_or_samples.index, list(grid_or_samples.columns), dict(grid_or_samples.dtypes)
    sets = [dict(p) for p in grid_or_samples]
    return sets, None, list(dict.fromkeys(k for s in sets for k in s)), None


def _quantities(quantity):
    if quantity is None:
        return _default_quantities()
    quantities = list(quantity) if isinstance(quantity, (list, tuple)) else [quantity]
    for q in quantities:
        if not callable(q):
            raise TypeError(f"quantity: {q!r} is not callable")
    return quantities


def _completed(sets, columns, quantities, client, batch_size, errors):
    """(position, row) of every set, batch by batch as the batches finish.
    On the local cores, leaving early (Ctrl+C, an error, a consumer that
    stops) cancels the batches not started and stops the running ones
    after their current set."""
    batches = [list(enumerate(sets))[i:i + batch_size] for i in range(0, len(sets), batch_size)]
    try:
        if client is None:
            stop = _threading.Event()
            pool = _ThreadPoolExecutor(max_workers=_os.cpu_count() or 1)
            try:
                futures = [pool.submit(_evaluate_batch, b, columns, quantities, errors, stop) for b in batches]
                for future in _as_completed(futures):
                    yield from future.result()
            finally:
                stop.set()
                pool.shutdown(wait=True, cancel_futures=True)
        else:
            from distributed import as_completed

            futures = client.map(_evaluate_batch, batches, columns=columns, quantities=quantities, errors=errors,
                                 pure=False)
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


def _row_names(positions, index):
    """"parameter set 3" or "parameter sets 1, 4, 7, 9, 12 and 5 more",
    each with its index label for a DataFrame's rows."""
    names = [str(p) if index is None else f"{p} (index {index[p]!r})" for p in positions[:5]]
    more = f" and {len(positions) - 5} more" if len(positions) > 5 else ""
    return f"parameter set{'s' if len(positions) > 1 else ''} {', '.join(names)}{more}"


def _issue_row_warnings(rows, index, stacklevel):
    """Issues the kept warnings of (position, row) pairs, one per message
    and kind, naming the rows. Corrections are left out: the table's
    columns name_given show them."""
    by_message = {}
    for position, row in rows:
        for category, message in row["warnings"]:
            if not issubclass(category, _CorrectionWarning):
                by_message.setdefault((category, message), []).append(position)
    for (category, message), positions in by_message.items():
        _warnings.warn(f"{_row_names(positions, index)}: {message}", category, stacklevel=stacklevel + 1)


def iter_study(grid_or_samples, quantity=None, client=None, batch_size: int = 16,
               errors: str = "collect") -> "typing.Iterator[tuple[int, dict]]":
    """The rows of study() as they are completed, in any order: pairs
    (position, row), position counting the sets from 0 and row a dict of
    the set's values as used, the given ones where a correction changed
    them (column "u3_given" and so on), the results and, for a failed set,
    "error". The arguments are those of study()."""
    batch_size = _check_arguments(batch_size, errors)
    sets, index, columns, _ = _parameter_sets(grid_or_samples)
    for position, row in _completed(sets, columns, _quantities(quantity), client, batch_size, errors):
        _issue_row_warnings([(position, row)], index, stacklevel=2)
        yield position, _flat(row)


def _flat(row):
    out = {**row["used"], **row["given"], **row["results"]}
    if row["error"] is not None:
        out["error"] = row["error"]
    return out


def _interactive():
    return hasattr(_sys, "ps1") or bool(_sys.flags.interactive) or "ipykernel" in _sys.modules


def _progress_bar(total, progress):
    if progress is None:
        progress = _interactive()
    if not progress:
        return None
    try:
        import ipywidgets  # noqa: F401  (tqdm.auto draws a widget in Jupyter with it, else warns and writes text)
        from tqdm.auto import tqdm
    except ImportError:
        try:
            from tqdm import tqdm
        except ImportError:
            return None
    return tqdm(total=total, unit="set")


def _keep_dtype(column, dtype):
    """The column in the input's dtype where it holds its values exactly (a
    whole-number column stays whole unless a correction made a value
    fractional)."""
    import pandas

    try:
        if pandas.api.types.is_integer_dtype(dtype):
            values = pandas.to_numeric(column, errors="coerce")
            if values.isna().any() or (values != values.round()).any():
                return column
        return column.astype(dtype)
    except (TypeError, ValueError):
        return column


def _table(rows, index, dtypes):
    """The rows as a DataFrame (a list of dicts without pandas): the input
    columns with the values used (in the input's dtypes for a DataFrame),
    the given ones where they differ, the results, and "error" when a set
    failed."""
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
    table = pandas.DataFrame(flat, columns=columns, index=index)
    for name, dtype in (dtypes or {}).items():
        if name in table.columns:
            table[name] = _keep_dtype(table[name], dtype)
    return table


def study(grid_or_samples, quantity=None, client=None, batch_size: int = 16, errors: str = "collect",
          progress=None) -> "pandas.DataFrame | list[dict]":
    """Evaluates every parameter set and returns one row per set, in order.

    grid_or_samples: a dict of value lists (every combination, see grid()),
        or a sequence of parameter sets (dicts, e.g. Monte Carlo samples), or
        a pandas DataFrame with one set per row (its index is kept; an
        empty cell, None, NaN or pandas.NA, takes the default). A set holds
        keywords of kvir.Beam and of the run: T [N], variant ("A"/"B"),
        load ("Q"/"M").
    quantity: a callable quantity(beam, T=..., variant=..., load=...) that
        returns a dict of result columns (for example PeakResponse(band)),
        or a list of them. Asked for nothing, a study gives the first three
        natural frequencies and the buckling load of each set. A result
        column may not carry the name of an input column, nor two
        quantities one name (ValueError).
    client: None for the local cores, or a dask.distributed Client; batches
        of batch_size sets go to the cluster's workers, each running kvir
        natively.
    errors: "collect" evaluates every set; a quantity that fails for a set
        gets NaN results there and its error in the column "error", and one
        FailedRowsWarning says how many sets failed. "raise" stops at the
        first failure with its exception, naming the set.
    progress: a progress bar (tqdm.auto, when installed: a widget in
        Jupyter); by default in an interactive session or a notebook.

    The input columns hold the values the beam and the run used, defaults
    included, in the input's dtypes; where a correction changed one (for
    the set's variant), the column name_given (u3_given, ...) holds the
    value given. The warnings of the sets (an unstable beam, an unbounded
    response) are issued once per message, naming the sets. Ctrl+C stops a
    local study after the sets under way. Returns a pandas DataFrame when
    pandas is installed, else a list of dicts.
    """
    batch_size = _check_arguments(batch_size, errors)
    sets, index, columns, dtypes = _parameter_sets(grid_or_samples)
    quantities = _quantities(quantity)
    rows = [None] * len(sets)
    bar = _progress_bar(len(sets), progress)
    try:
        for position, row in _completed(sets, columns, quantities, client, batch_size, errors):
            rows[position] = row
            if bar is not None:
                bar.update(1)
    finally:
        if bar is not None:
            bar.close()
    _issue_row_warnings(enumerate(rows), index, stacklevel=2)
    failed = sum(row["error"] is not None for row in rows)
    if failed:
        _warnings.warn(f"{failed} of {len(rows)} parameter sets failed: their results are NaN and the column "
                       "'error' says why", FailedRowsWarning, stacklevel=2)
    return _table(rows, index, dtypes)
