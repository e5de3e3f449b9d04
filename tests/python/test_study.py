"""Parameter studies: serial, on the local cores and on a two-worker cluster."""

import contextlib
import io
import math
import os
import re
import signal
import subprocess
import sys
import threading
import time
import unittest
import warnings

import numpy as np
import pandas

import kvir

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "examples"))
from support_stiffness_cluster import local_cluster  # noqa: E402


def deflection_at_100(beam, T=0.0, variant="A", load="Q"):
    """A small quantity of our own: W under the load at 100 rad/s."""
    w = beam.solve(100, T=T, variant=variant, load=load).W[beam.load_node()]
    return {"W_re": w.real, "W_im": w.imag}


class Study(unittest.TestCase):
    def test_grid_varies_the_last_axis_fastest(self):
        self.assertEqual(kvir.grid(c1=[1, 2], T=[0, 5]),
                         [dict(c1=1, T=0), dict(c1=1, T=5), dict(c1=2, T=0), dict(c1=2, T=5)])

    def test_rows_follow_the_input_and_equal_single_evaluations(self):
        samples = [dict(c1=c1, bM=bM, T=T, variant=v)
                   for c1, bM, T, v in [(1e6, 0.01, 0, "A"), (1e7, 0.002, -500, "B"), (3e5, 0.03, 800, "A")]]
        table = kvir.study(samples, quantity=deflection_at_100, batch_size=2)
        self.assertIsInstance(table, pandas.DataFrame)
        self.assertEqual(table[["c1", "bM", "T", "variant"]].to_dict("records"), samples)
        for row, sample in zip(table.to_dict("records"), samples):
            expected = deflection_at_100(kvir.Beam(c1=sample["c1"], bM=sample["bM"]), T=sample["T"],
                                         variant=sample["variant"])
            self.assertEqual((row["W_re"], row["W_im"]), (expected["W_re"], expected["W_im"]))

    def test_rows_show_the_values_as_corrected(self):
        table = kvir.study([dict(u3=1.006, bM=-1), dict(u3=0.5, bM=0.005)], quantity=deflection_at_100)
        self.assertEqual(table[["u3", "bM"]].to_dict("records"), [dict(u3=1.0, bM=0.0), dict(u3=0.5, bM=0.005)])

    def test_asked_for_nothing_a_study_gives_three_natural_frequencies_and_the_buckling_load(self):
        table = kvir.study(kvir.grid(c1=[1e6, 1e8]))
        self.assertEqual(list(table.columns), ["c1", "f1", "f2", "f3", "T_cr"])
        for row in table.to_dict("records"):
            beam = kvir.Beam(c1=row["c1"])
            self.assertEqual([row["f1"], row["f2"], row["f3"]], list(beam.modes(3)))
            self.assertEqual(row["T_cr"], beam.buckling())

    def test_peak_response_finds_the_first_resonance(self):
        row = kvir.study([{}], quantity=kvir.PeakResponse(band=(10, 200), steps=96)).iloc[0]
        beam = kvir.Beam()
        (f1, peak), *_ = beam.resonances(np.linspace(10, 200, 96))
        self.assertEqual((row["peak_f"], row["peak_abs"], row["peak_kind"]), (f1, peak, "peak"))

    def test_peak_response_reports_an_unbounded_peak_as_such(self):
        band = (0, 76.96303323921946)  # up to the undamped beam's first natural frequency
        sets = [dict(bE=0, bM=0), dict(c1=0, c2=0), {}]
        table = kvir.study(sets, quantity=kvir.PeakResponse(band=band, steps=2))
        rows = table[["peak_f", "peak_abs", "peak_kind"]].values.tolist()
        self.assertEqual(rows[:2], [[band[1], float("inf"), "unbounded"], [0.0, float("inf"), "rigid-body"]])
        self.assertEqual(rows[2][2], "peak")
        self.assertLess(rows[2][1], float("inf"))

    def test_bad_arguments_name_themselves(self):
        table = [
            (dict(batch_size=0), ValueError, "batch_size must lie between 1 and"),
            (dict(batch_size=-3), ValueError, "batch_size must lie between 1 and"),
            (dict(batch_size=2.5), ValueError, "batch_size: 2.5 is not a whole number"),
            (dict(batch_size="4"), TypeError, "batch_size: '4' is not a whole number"),
            (dict(errors="ignore"), ValueError, "errors must be collect or raise, not 'ignore'"),
            (dict(quantity=3), TypeError, "quantity: 3 is not callable"),
        ]
        sets = [dict(c1=c1) for c1 in np.geomspace(1e5, 1e9, 10)]
        for arguments, kind, message in table:
            with self.subTest(arguments=arguments):
                with self.assertRaises(kind) as raised:
                    kvir.study(sets, **arguments)
                self.assertIn(message, str(raised.exception))
        self.assertEqual(len(kvir.study(sets, quantity=deflection_at_100, batch_size=3)), 10)

    def test_studies_leave_the_warning_filters_alone(self):
        # Changing the filters from the evaluating threads races with every
        # other thread; watch the threads the study starts for any such call.
        changers = {f.__code__ for f in (warnings.catch_warnings.__enter__, warnings.catch_warnings.__exit__,
                                         warnings.simplefilter, warnings.filterwarnings)}
        touched = []
        threading.setprofile(lambda frame, event, arg: touched.append(frame.f_code.co_name)
                             if event == "call" and frame.f_code in changers else None)
        filters = list(warnings.filters)
        try:
            table = kvir.study([dict(u3=3.0), dict(bE=-1.0), {}, dict(u1=1.5, u2=1.5)] * 4,
                               quantity=deflection_at_100, batch_size=1)
        finally:
            threading.setprofile(None)
        self.assertEqual(touched, [])
        self.assertEqual(warnings.filters, filters)
        self.assertEqual((table["u3"][0], table["bE"][1], table["bE_given"][1]), (2.0, 0.0, -1.0))

    def test_the_table_shows_the_values_used_and_the_given_ones_where_they_differ(self):
        table = kvir.study([dict(u3=5.0), dict(u3=1.5)], quantity=deflection_at_100)
        self.assertEqual(list(table.columns), ["u3", "u3_given", "W_re", "W_im"])
        self.assertEqual(table["u3"].tolist(), [2.0, 1.5])
        self.assertEqual(table["u3_given"].tolist()[0], 5.0)
        self.assertTrue(math.isnan(table["u3_given"].tolist()[1]))
        self.assertEqual(table["W_re"][0], deflection_at_100(kvir.Beam(u3=2.0))["W_re"])

    def test_a_dataframe_keeps_its_index_and_its_missing_cells_take_the_defaults(self):
        samples = pandas.DataFrame({"c1": [1e6, np.nan, 1e7], "bM": [np.nan, 0.01, 0.02]}, index=["a", "b", "c"])
        table = kvir.study(samples, quantity=deflection_at_100)
        self.assertEqual(list(table.index), ["a", "b", "c"])
        expected = deflection_at_100(kvir.Beam(bM=0.01))
        self.assertEqual((table.loc["b", "W_re"], table.loc["b", "W_im"]), (expected["W_re"], expected["W_im"]))
        self.assertNotIn("error", table.columns)

    def test_a_result_column_never_overwrites_an_input_column(self):
        with self.assertRaisesRegex(ValueError, "the result column 'c1' would overwrite the input column"):
            kvir.study([dict(c1=1e6)], quantity=lambda beam, **run: {"c1": beam.c1 * 2})

    def test_a_failing_set_gets_its_error_and_the_others_their_results(self):
        sets = [dict(c1=1e6), dict(c1=math.nan), dict(c1=1e7), dict(elements=0)]
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            table = kvir.study(sets, quantity=deflection_at_100, batch_size=3)
        self.assertEqual([str(w.message) for w in caught if w.category is kvir.FailedRowsWarning],
                         ["2 of 4 parameter sets failed: their results are NaN and the column 'error' says why"])
        self.assertEqual(table["error"].tolist(), [None, "ValueError: c1 must be a finite number", None,
                                                   "ValueError: elements must lie between 1 and 10000000"])
        self.assertTrue(np.isnan(table["W_re"][[1, 3]]).all())
        self.assertEqual(table["W_re"][2], deflection_at_100(kvir.Beam(c1=1e7))["W_re"])
        with self.assertRaisesRegex(ValueError, r"^parameter set 1 \{'c1': nan\}: ValueError: c1 must be a finite"):
            kvir.study(sets, quantity=deflection_at_100, errors="raise")

    def test_rows_come_as_they_are_completed_and_progress_is_shown(self):
        sets = kvir.grid(c1=[1e5, 1e6, 1e7], bM=[0.01, 0.02])
        rows = dict(kvir.iter_study(sets, quantity=deflection_at_100, batch_size=4))
        self.assertEqual(sorted(rows), list(range(6)))
        self.assertEqual(rows[5], {**sets[5], **deflection_at_100(kvir.Beam(**sets[5]))})
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            kvir.study(sets, quantity=deflection_at_100, progress=True)
        self.assertRegex(err.getvalue(), r"100%.*6/6")

    def test_a_local_cluster_gives_the_serial_table(self):
        from distributed import Client

        sets = kvir.grid(c1=[1e5, 1e6, 1e7], bE=[0.0, 1e-5])
        serial = kvir.study(sets, quantity=deflection_at_100)
        with local_cluster() as cluster, Client(cluster) as client:
            remote = kvir.study(sets, quantity=deflection_at_100, client=client, batch_size=2)
            self.assertEqual(loopback_listeners(), [], "a port is open beyond the loopback interface")
            samples = [dict(c1=1e6), dict(c1=math.nan), dict(c1=1e7)]
            with warnings.catch_warnings(record=True):
                warnings.simplefilter("always")
                failed = kvir.study(samples, quantity=deflection_at_100, client=client, batch_size=2)
            beam = kvir.Beam()
            submitted = client.submit(beam.solve, 100).result()
        pandas.testing.assert_frame_equal(remote, serial, check_exact=True)
        self.assertEqual(failed["error"].notna().tolist(), [False, True, False])
        self.assertEqual(failed["W_re"][2], deflection_at_100(kvir.Beam(c1=1e7))["W_re"])
        np.testing.assert_array_equal(submitted.W, beam.solve(100).W)


class StudiesInANotebook(unittest.TestCase):
    def test_two_quantities_never_share_a_column(self):
        quantities = [kvir.PeakResponse((1, 300), steps=60), kvir.PeakResponse((1, 300), steps=60, quantity="M")]
        with self.assertRaisesRegex(ValueError, r"^the result column 'peak_f' of kvir.PeakResponse\(band=\(1.0, "
                                                r"300.0\), steps=60, quantity='M', node=None, prefix=''\) would "
                                                r"overwrite that of an earlier quantity"):
            kvir.study([{}], quantity=quantities)
        with self.assertRaisesRegex(ValueError, "would overwrite that of an earlier quantity"):
            kvir.study([{}], quantity=quantities, errors="raise")
        quantities[1] = kvir.PeakResponse((1, 300), steps=60, quantity="M", prefix="M_")
        row = kvir.study([{}], quantity=quantities).iloc[0]
        alone = kvir.study([{}], quantity=quantities[:1]).iloc[0]
        self.assertEqual((row["peak_f"], row["peak_abs"]), (alone["peak_f"], alone["peak_abs"]))
        self.assertEqual(row["M_peak_kind"], "peak")
        self.assertGreater(row["M_peak_abs"], 1)  # a moment [N m], not W's metres

    def test_missing_cells_take_the_defaults_and_show_them_in_the_input_dtype(self):
        samples = pandas.DataFrame({
            "variant": pandas.Series(["B", None], dtype=object),
            "elements": pandas.Series([40, pandas.NA], dtype="Int64"),
            "c1": [1e6, np.nan],
            "load": pandas.Series(["M", pandas.NA], dtype="string"),
        })
        table = kvir.study(samples, quantity=deflection_at_100)
        self.assertNotIn("error", table.columns)
        self.assertEqual(table.loc[1, ["variant", "elements", "c1", "load"]].tolist(), ["A", 160, 1e8, "Q"])
        kept = ["elements", "c1", "load"]
        self.assertEqual(dict(table.dtypes[kept]), dict(samples.dtypes[kept]))
        self.assertEqual(table.loc[1, "W_re"], deflection_at_100(kvir.Beam())["W_re"])
        expected = deflection_at_100(kvir.Beam(elements=40, c1=1e6), variant="B", load="M")
        self.assertEqual(table.loc[0, "W_re"], expected["W_re"])

    def test_a_row_beyond_buckling_is_flagged_and_its_warnings_name_it(self):
        sets = [dict(T=0.0), dict(T=-30000.0), dict(T=-30000.0, c1=1e9), dict(T=-3000.0, length=6.0)]
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            table = kvir.study(sets, quantity=kvir.PeakResponse((1, 300), steps=60))
        self.assertEqual(table["peak_kind"].tolist(), ["peak", "unstable", "unstable", "unstable"])
        messages = [str(w.message) for w in caught if w.category is kvir.UnstableBeamWarning]
        self.assertEqual(len(messages), 2, messages)
        self.assertTrue(messages[0].startswith("parameter sets 1, 2: the beam has buckled: the axial force "
                                               "T = -30000 N is beyond its buckling load"), messages[0])
        self.assertTrue(messages[1].startswith("parameter set 3: the beam has buckled: the axial force T = -3000 N"),
                        messages[1])
        self.assertTrue(all(w.filename == __file__ for w in caught))

    def test_a_quantity_that_fails_leaves_the_others_their_columns(self):
        with warnings.catch_warnings(record=True):
            warnings.simplefilter("always")
            table = kvir.study([dict(Po=0.0), {}])
        self.assertEqual(table["T_cr"].tolist(), [kvir.Beam().buckling()] * 2)
        self.assertTrue(np.isnan(table["f1"][0]))
        self.assertEqual(table["error"].tolist(), ["ValueError: natural frequencies need a positive density Po", None])

    def test_ctrl_c_stops_a_local_study_within_a_row(self):
        # Rows of half a second in batches of 16: Ctrl+C used to wait for
        # the batches under way (8 s each); now for the rows under way.
        script = (
            "import sys, time, kvir\n"
            "def slow(beam, **run):\n"
            "    time.sleep(0.5)\n"
            "    return {'n': beam.elements}\n"
            "print('started', flush=True)\n"
            "kvir.study([{}] * 64, quantity=slow, batch_size=16)\n"
            "print('finished', flush=True)\n")
        child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                 text=True, env={**os.environ, "PYTHONUNBUFFERED": "1"})
        self.assertEqual(child.stdout.readline(), "started\n")
        time.sleep(1.5)
        pressed = time.monotonic()
        child.send_signal(signal.SIGINT)
        out, err = child.communicate(timeout=60)
        seconds = time.monotonic() - pressed
        self.assertIn("KeyboardInterrupt", err)
        self.assertEqual(out, "")
        self.assertLess(seconds, 2.5, f"{seconds:.1f} s from Ctrl+C to the end")


def loopback_listeners():
    """The listening TCP sockets of this process and its children that are
    not bound to 127.0.0.1 (from ss -ltnp)."""
    parents = {}
    for line in subprocess.run(["ps", "-e", "-o", "pid=,ppid="], capture_output=True, text=True).stdout.splitlines():
        pid, ppid = map(int, line.split())
        parents[pid] = ppid
    pids = {os.getpid()}
    while True:
        more = {pid for pid, ppid in parents.items() if ppid in pids} - pids
        if not more:
            break
        pids |= more
    listeners = subprocess.run(["ss", "-ltnpH"], capture_output=True, text=True, check=True).stdout.splitlines()
    ours = [line for line in listeners if {int(p) for p in re.findall(r"pid=(\d+)", line)} & pids]
    assert ours, "ss shows no socket of this process"
    return [line for line in ours if not line.split()[3].startswith("127.0.0.1:")]


if __name__ == "__main__":
    unittest.main()
