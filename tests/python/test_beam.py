"""The Python package against the command-line tool and the core's rules."""

import copy as copy_module
import csv
import inspect
import io
import json
import math
import os
import pickle
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import warnings

import numpy as np

import kvir

CLI = os.environ["KVIR_CLI"]


def cli_solve(*arguments):
    """kvir-cli solve --imag as complex columns W, V, N, M and x."""
    text = subprocess.run([CLI, "solve", "--imag", *arguments], check=True, capture_output=True, text=True).stdout
    rows = list(csv.DictReader(io.StringIO(text)))

    def column(name):
        return np.array([float(r[name]) for r in rows])

    out = {q: column(q) + 1j * column(q + "i") for q in "WVNM"}
    out["x"] = column("x")
    return out


class SolveAsTheCommandLine(unittest.TestCase):
    CASES = [
        ({}, dict(f=100)),
        ({}, dict(f=0)),
        (dict(u1=0.3, u2=1.1, u3=0.7, elements=40), dict(f=500, T=2e4, load="M")),
        (dict(c1=0, c2=0, bE=0), dict(f=3000, T=-1e4, variant="B")),
    ]

    def test_every_value_equals_the_command_line_bit_for_bit(self):
        for parameters, run in self.CASES:
            with self.subTest(parameters=parameters, run=run):
                options = [f"--{k}={v}" for k, v in parameters.items()]
                options += [f"--{k}={v}" for k, v in run.items() if k not in ("variant", "load")]
                options += [f"--variant={run.get('variant', 'A')}", f"--load={run.get('load', 'Q')}"]
                expected = cli_solve(*options)
                got = kvir.Beam(**parameters).solve(**run)
                for q in ("x", "W", "V", "N", "M"):
                    np.testing.assert_array_equal(getattr(got, q), expected[q], err_msg=q)
                self.assertEqual(got.W.dtype, np.complex128)


def cli_column(command, *arguments):
    """The last CSV column of a kvir-cli command, below its header."""
    text = subprocess.run([CLI, command, *arguments], check=True, capture_output=True, text=True).stdout
    return [float(row[-1]) for row in list(csv.reader(io.StringIO(text)))[1:]]


class ModesAndBuckling(unittest.TestCase):
    def test_natural_frequencies_and_buckling_load_as_the_command_line(self):
        table = [
            (dict(), dict(T=500, variant="A")),
            (dict(u1=0, u2=2, c1=1e12, c2=1e12), dict(T=-5000, variant="B")),
            (dict(c1=0, c2=0), dict(T=0, variant="A")),
        ]
        for parameters, run in table:
            with self.subTest(parameters=parameters, run=run):
                options = [f"--{k}={v}" for k, v in parameters.items()]
                expected = cli_column("modes", "--count=4", f"--T={run['T']}", f"--variant={run['variant']}",
                                      *options)
                got = kvir.Beam(**parameters).modes(4, **run)
                self.assertEqual(list(got), expected)
                expected_load = cli_column("buckling", f"--variant={run['variant']}", *options)[0]
                self.assertEqual(kvir.Beam(**parameters).buckling(variant=run["variant"]), expected_load)

    def test_model_options_and_estimates_as_the_command_line(self):
        parameters = dict(u1=0, u2=2, c1=1e12, c2=1e12, end_masses="halved", rotary_inertia="physical",
                          damping="per-length")
        options = ["--u1=0", "--u2=2", "--c1=1e12", "--c2=1e12", "--end-masses=halved",
                   "--rotary-inertia=physical", "--damping=per-length"]
        beam = kvir.Beam(**parameters)
        self.assertEqual(list(beam.modes(3, variant="B")), cli_column("modes", "--count=3", "--variant=B", *options))
        text = subprocess.run([CLI, "modes", "--count=3", "--estimate", *options], check=True, capture_output=True,
                              text=True).stdout
        rows = list(csv.DictReader(io.StringIO(text)))
        estimate = beam.modes(3, estimate=True)
        for column, name in (("f", "value"), ("f_continuous", "continuous"), ("error", "error"), ("order", "order")):
            self.assertEqual(list(getattr(estimate, name)), [float(r[column]) for r in rows])
        load = beam.buckling(estimate=True)
        text = subprocess.run([CLI, "buckling", "--estimate", *options], check=True, capture_output=True,
                              text=True).stdout
        row = next(csv.DictReader(io.StringIO(text)))
        self.assertEqual((load.value, load.continuous, load.error, load.order),
                         tuple(float(row[c]) for c in ("T_cr", "T_cr_continuous", "error", "order")))
        # The options change the beam: not equal to the default one, and
        # they survive replace and pickling.
        self.assertNotEqual(beam, beam.replace(end_masses="equal"))
        self.assertEqual(pickle.loads(pickle.dumps(beam)), beam)
        self.assertEqual(beam.damping, "per-length")
        with self.assertRaisesRegex(ValueError, "rotary_inertia must be mass-Jo or physical"):
            kvir.Beam(rotary_inertia="true")
        with self.assertRaisesRegex(ValueError, "shapes and estimate"):
            beam.modes(2, shapes=True, estimate=True)

    def test_a_free_beam_has_two_rigid_body_modes(self):
        f = kvir.Beam(c1=0, c2=0).modes(3)
        self.assertEqual(list(f[:2]), [0.0, 0.0])
        self.assertGreater(f[2], 0)


class Corrections(unittest.TestCase):
    @staticmethod
    def messages(call):
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            result = call()
        assert all(issubclass(w.category, kvir.CorrectionWarning) for w in caught), caught
        assert all(w.filename == __file__ for w in caught), caught
        return result, [str(w.message) for w in caught]

    def test_each_correction_warns_where_it_is_made_and_names_itself(self):
        self.assertTrue(issubclass(kvir.CorrectionWarning, UserWarning))
        # parameters, the corrections both variants make (issued by the
        # beam), those a run of variant A and of variant B adds.
        table = [
            (dict(), [], [], []),
            (dict(bE=-1e-6, bM=-2), ["bE -1e-06 corrected to 0.0", "bM -2.0 corrected to 0.0"], [], []),
            (dict(u1=1.5, u2=1.5), ["u1 1.5 corrected to 1.4875"], [], []),
            (dict(u2=3, u3=2.5), ["u2 3.0 corrected to 2.0", "u3 2.5 corrected to 2.0"], [], []),
            (dict(u1=1.2, u2=0.4), ["u1 1.2 corrected to 0.4", "u2 0.4 corrected to 1.2"], [], []),
            # Between nodes: variant A's window is a quarter element either
            # side, B's half an element; beyond it, to the nearest node.
            (dict(u3=1.006), [], ["u3 1.006 corrected to 1.0 for variant A"], []),
            (dict(u1=0.50625), [], ["u1 0.50625 corrected to 0.5 for variant A"], []),
            (dict(u3=1.0065), [], ["u3 1.0065 corrected to 1.0125 for variant A"], []),
            (dict(u3=-1), ["u3 -1.0 corrected to 0.0"], [], []),
            (dict(u3=1.003), [], [], []),
            # The default positions lie half-way between nodes at n = 10.
            (dict(elements=10), [],
             ["u1 0.5 corrected to 0.4 for variant A", "u2 1.5 corrected to 1.4000000000000001 for variant A"], []),
        ]
        for parameters, made, run_a, run_b in table:
            with self.subTest(parameters=parameters):
                beam, messages = self.messages(lambda: kvir.Beam(**parameters))
                self.assertEqual(messages, made)
                for variant, expected in (("A", run_a), ("B", run_b)):
                    _, messages = self.messages(lambda: beam.solve(100, variant=variant))
                    self.assertEqual(messages, expected, variant)
        beam, _ = self.messages(lambda: kvir.Beam(u1=1.2, u2=0.4))
        self.assertEqual((beam.u1, beam.u2), (1.2, 0.4))
        self.assertEqual((beam.corrected().u1, beam.corrected().u2), (0.4, 1.2))

    def test_a_load_between_nodes_acts_on_the_nearest_one_in_both_variants(self):
        beam = kvir.Beam(u3=1.006)
        on_node = kvir.Beam()
        for variant in ("A", "B"):
            with self.subTest(variant=variant):
                with warnings.catch_warnings():
                    warnings.simplefilter("ignore", kvir.CorrectionWarning)
                    moved, given = beam.solve(100, variant=variant), on_node.solve(100, variant=variant)
                self.assertTrue(np.array_equal(moved.W, given.W))
                self.assertNotEqual(moved.W[80], 0)


class BadInput(unittest.TestCase):
    def test_value_errors_name_the_parameter(self):
        table = [
            (lambda: kvir.Beam(length=0), "length must be greater than 0"),
            (lambda: kvir.Beam(elements=0), "elements must lie between 1 and 10000000"),
            (lambda: kvir.Beam(elements=2.5), "elements: 2.5 is not a whole number"),
            (lambda: kvir.Beam(c1=float("nan")), "c1 must be a finite number"),
            (lambda: kvir.Beam(So=-1), "So must be greater than 0, not -1"),
            (lambda: kvir.Beam(Po=-1), "Po must not be negative, not -1"),
            (lambda: kvir.Beam(u1="left"), "u1: 'left' is not a number"),
            (lambda: kvir.Beam(frequency=3), "unknown parameter 'frequency'"),
            (lambda: kvir.Beam().solve(float("inf")), "f must be a finite number"),
            (lambda: kvir.Beam().solve(1, variant="C"), "variant must be A or B"),
            (lambda: kvir.Beam().solve(1, load="X"), "load must be Q or M"),
            (lambda: kvir.Beam().sweep([1, 2], node=161), "node 161 does not exist"),
            (lambda: kvir.Beam().sweep([1, 2], quantity="Q"), "quantity must be W, V, N or M"),
            (lambda: kvir.Beam().resonances([2, 1, 3]), "must increase strictly"),
        ]
        for call, message in table:
            with self.subTest(message=message):
                with self.assertRaises(ValueError) as raised:
                    call()
                self.assertIn(message, str(raised.exception))

    def test_nothing_is_truncated_wrapped_or_passed_raw(self):
        beam = kvir.Beam()
        conjugate = "the response at -f is the complex conjugate of the response at f"
        table = [
            (lambda: beam.solve(-100), ValueError, "f must not be negative (-100): " + conjugate),
            (lambda: beam.sweep([10, -100]), ValueError, "every frequency must not be negative (-100): " + conjugate),
            (lambda: beam.resonances(np.linspace(-200, 200, 41)), ValueError, "must not be negative"),
            (lambda: beam.sweep([[1, 2], [3, 4]]), ValueError,
             "frequencies must be one-dimensional, not of shape (2, 2)"),
            (lambda: beam.sweep([1, 2], node=2.7), ValueError, "node: 2.7 is not a whole number"),
            (lambda: beam.sweep([1, 2], node=2**40), ValueError,
             f"node {2**40} does not exist: the beam has nodes 0..160"),
            (lambda: beam.sweep([1, 2], node=-1), ValueError, "node -1 does not exist"),
            (lambda: beam.sweep([1, 2], node="3"), TypeError, "node: '3' is not a whole number"),
            (lambda: beam.sweep([1, 2], threads=-1), ValueError, "threads must lie between 0 (one per core) and"),
            (lambda: beam.sweep([1, 2], threads=1.5), ValueError, "threads: 1.5 is not a whole number"),
            (lambda: beam.modes(2.7), ValueError, "count: 2.7 is not a whole number"),
            (lambda: beam.modes(0), ValueError, "has 1 to 322 natural frequencies, not 0"),
            (lambda: beam.modes(2**40), ValueError, "natural frequencies, not"),
            (lambda: beam.node_at(float("nan")), ValueError, "x must be a finite number"),
            (lambda: kvir.Beam(elements=2**31), ValueError, "elements must lie between 1 and 10000000"),
            (lambda: kvir.Beam(elements=True), TypeError, "elements: True is not a whole number"),
            (lambda: kvir.Beam(c1=10**400), ValueError, "c1 must be a finite number"),
            (lambda: kvir.Beam(c1=None), TypeError, "c1: None is not a number"),
            (lambda: beam.sweep([1, 2], quantity="X"), ValueError, "quantity must be W, V, N or M, not 'X'"),
            (lambda: beam.solve(1, variant=None), ValueError, "variant must be A or B"),
        ]
        for call, kind, message in table:
            with self.subTest(message=message):
                with self.assertRaises(kind) as raised:
                    call()
                self.assertIn(message, str(raised.exception))
                self.assertNotIn("incompatible function arguments", str(raised.exception))


class ImmutableBeam(unittest.TestCase):
    def test_assignment_raises_and_points_to_replace(self):
        beam = kvir.Beam()
        with self.assertRaisesRegex(AttributeError, r"use beam.replace\(c1=...\)"):
            beam.c1 = 1e3
        self.assertEqual(beam.c1, 1e8)
        with self.assertRaises(AttributeError):
            beam.spring = 1

    def test_replace_changes_what_is_solved(self):
        beam = kvir.Beam(elements=40)
        softer = beam.replace(c1=1e3)
        self.assertEqual((softer.c1, softer.elements, beam.c1), (1e3, 40, 1e8))
        np.testing.assert_array_equal(softer.solve(100).W, kvir.Beam(elements=40, c1=1e3).solve(100).W)
        self.assertFalse(np.array_equal(softer.solve(100).W, beam.solve(100).W))
        with self.assertRaisesRegex(ValueError, "unknown parameter 'c3'"):
            beam.replace(c3=1)
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            beyond = beam.replace(u3=5.0)
        self.assertEqual((beyond.u3, beyond.corrected().u3), (5.0, 2.0))
        self.assertEqual([(str(w.message), w.filename) for w in caught], [("u3 5.0 corrected to 2.0", __file__)])


class ProcessLocale(unittest.TestCase):
    def test_a_german_locale_changes_nothing(self):
        script = ("import locale, kvir; locale.setlocale(locale.LC_ALL, 'de_DE.UTF-8'); "
                  "b = kvir.Beam(u1=0.25, bE=-1e-6); print(repr((b.u1, b.bE, b.solve(100).W[80])))")
        german = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True)
        self.assertEqual(german.returncode, 0, german.stderr)
        self.assertIn("bE -1e-06 corrected to 0.0", german.stderr)
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", kvir.CorrectionWarning)
            b = kvir.Beam(u1=0.25, bE=-1e-6)
        self.assertEqual(german.stdout, repr((b.u1, b.bE, b.solve(100).W[80])) + "\n")


class InterruptsAndMemory(unittest.TestCase):
    @staticmethod
    def seconds_after_ctrl_c(call, delay):
        """Runs call() with Ctrl+C pressed after `delay` seconds; the
        seconds from the key to the KeyboardInterrupt."""
        pressed = []
        timer = threading.Timer(delay, lambda: (pressed.append(time.monotonic()), os.kill(os.getpid(), signal.SIGINT)))
        timer.start()
        try:
            try:
                call()
            except KeyboardInterrupt:
                return time.monotonic() - pressed[0]
            raise AssertionError("no KeyboardInterrupt")
        finally:
            timer.cancel()

    def test_ctrl_c_stops_a_long_mode_search(self):
        # It ran for minutes before it looked for Ctrl+C; now it stops
        # within a march of a few thousand nodes.
        self.assertLess(self.seconds_after_ctrl_c(lambda: kvir.Beam(elements=160000).modes(2000), 1.0), 1.5)

    def test_ctrl_c_stops_a_long_single_solve(self):
        # Half-way through, a solve went on to its end before; now it stops
        # within a march of a few thousand nodes. (Its first third or so,
        # zeroing its memory, cannot be stopped.)
        beam = kvir.Beam(elements=1_000_000)
        start = time.monotonic()
        beam.solve(100)
        whole = time.monotonic() - start
        self.assertLess(self.seconds_after_ctrl_c(lambda: beam.solve(100), whole / 2), whole / 4)

    def run_limited(self, code, limit):
        """Runs code in an interpreter whose address space is limited to
        `limit` bytes; its standard output and error."""
        script = (f"import resource; resource.setrlimit(resource.RLIMIT_AS, ({limit}, {limit}))\n"
                  "import numpy as np, kvir\n" + code)
        run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=300)
        return run.stdout, run.stderr

    def test_a_solve_that_does_not_fit_is_refused_with_its_need_and_the_limit(self):
        _, err = self.run_limited("kvir.Beam(elements=10**7).solve(100, variant='B')", 2 * 1024**3)
        self.assertRegex(err, r"MemoryError: not enough memory: the solve needs 1[0-9.]+ GB of address space, "
                              r"the limit leaves [0-9.]+ GB\n$")

    def test_a_long_sweep_holds_little_more_than_its_result(self):
        # 8 million frequencies: 128 MB of result; the amplitudes of every
        # frequency at once would need 0.9 GB more than 1 GB leaves.
        out, err = self.run_limited("v = kvir.Beam(elements=1).sweep(np.linspace(0, 1e4, 8_000_000), node=0)\n"
                                    "print(v.shape, v.dtype)", 1024**3)
        self.assertEqual(out, "(8000000,) complex128\n", err)

    def test_every_allocation_is_planned_or_bounded(self):
        # Each ran out of memory in the middle (FFTW aborting the
        # interpreter, the kernel's OOM killer) or after half a minute of
        # work; now each is refused before it allocates.
        table = [
            ("t = np.arange(40_000_000) * (2 * np.pi / 40 / 40_000_000)\n"
             "kvir.Beam().periodic(40, signal=(t, np.cos(40 * t)))",
             "ValueError: signal: one period takes at most 4194304 samples, not 40000000"),
            ("kvir.frequency_grid(0, 1, 2**31 - 1)",
             "MemoryError: not enough memory: the frequency grid needs 34.4 GB"),
            ("kvir.Beam().periodic(40, harmonics=[(1, 999, 0)], times=10**6)",
             "MemoryError: not enough memory: the periodic response needs 5.16 GB"),
        ]
        for code, message in table:
            with self.subTest(code=code):
                _, err = self.run_limited(code, 2500 * 1024**2)
                self.assertIn(message, err)
                self.assertTrue(err.startswith("Traceback"), err)

    def test_floating_point_faults_raise_floating_point_error(self):
        # In English, as kvir-cli speaks; the windows keep the German texts.
        with self.assertRaisesRegex(FloatingPointError, "^floating-point overflow$"):
            kvir.Beam().solve(1e200)
        with self.assertRaisesRegex(FloatingPointError, r"^f = 1e\+200 rad/s: floating-point overflow$"):
            kvir.Beam().sweep([1.0, 1e200])


RESONANCE = 76.96303323921946  # first natural frequency of the undamped default beam [rad/s]
BUCKLING = -23316.75552401211  # its buckling load [N]


def cli_warning(command, *arguments):
    """kvir-cli's unbounded-response warning for a command, without its
    prefix; None when it writes nothing on standard error."""
    stderr = subprocess.run([CLI, command, *arguments], check=True, capture_output=True, text=True).stderr
    prefix = "kvir-cli: warning: "
    if not stderr:
        return None
    assert stderr.startswith(prefix) and stderr.count("\n") == 1, stderr
    return stderr[len(prefix):-1]


def unbounded_warnings(call):
    """The result of call() and the messages of the UnboundedResponseWarnings
    it issued, each checked to point at the caller's line."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        result = call()
    unbounded = [w for w in caught if issubclass(w.category, kvir.UnboundedResponseWarning)]
    for w in unbounded:
        assert w.filename == __file__, w.filename
    return result, [str(w.message) for w in unbounded]


class UnboundedResponses(unittest.TestCase):
    def test_a_solve_warns_exactly_where_the_command_line_does(self):
        table = [
            ({}, dict(f=0.0), False),
            ({}, dict(f=100.0), False),
            ({}, dict(f=2500.0), False),
            (dict(bE=0, bM=1e-6), dict(f=RESONANCE), False),
            (dict(bE=0, bM=0), dict(f=RESONANCE), True),
            (dict(bE=0, bM=0), dict(f=0.0, T=BUCKLING), True),
            (dict(c1=0, c2=0), dict(f=0.0), True),
        ]
        self.assertTrue(issubclass(kvir.UnboundedResponseWarning, RuntimeWarning))
        for parameters, run, warns in table:
            for variant in ("A", "B"):
                with self.subTest(parameters=parameters, run=run, variant=variant):
                    _, messages = unbounded_warnings(lambda: kvir.Beam(**parameters).solve(**run, variant=variant))
                    options = [f"--{k}={v}" for k, v in {**parameters, **run}.items()]
                    expected = cli_warning("solve", f"--variant={variant}", *options)
                    self.assertEqual(messages, [expected] if warns else [])
                    if warns:
                        f = repr(run["f"]).removesuffix(".0")
                        self.assertTrue(expected.startswith(f"the response is unbounded at f = {f} rad/s: undamped "
                                                            "resonance, buckling or rigid-body motion"))
                    else:
                        self.assertIsNone(expected)

    def test_a_sweep_warns_once_with_the_first_unbounded_frequency_and_their_number(self):
        undamped = kvir.Beam(bE=0, bM=0)
        _, messages = unbounded_warnings(lambda: kvir.Beam().sweep([0, 100, 2500]))
        self.assertEqual(messages, [])
        _, messages = unbounded_warnings(lambda: undamped.sweep([RESONANCE, 80]))
        self.assertEqual(messages, [cli_warning("sweep", f"--from={RESONANCE}", "--to=80", "--steps=2", "--bE=0",
                                                "--bM=0")])
        values, messages = unbounded_warnings(lambda: undamped.sweep([70, RESONANCE, 80, RESONANCE]))
        self.assertEqual(messages, [f"the response is unbounded at f = {RESONANCE!r} rad/s and at 1 more of the 4 "
                                    "frequencies: undamped resonance, buckling or rigid-body motion; the values "
                                    "shown are limited by rounding and the division floor"])
        self.assertTrue(np.isfinite(values).all())

    def test_resonances_carry_their_kind(self):
        table = [
            (dict(c1=0, c2=0), np.linspace(0, 0.001, 3), [(0.0, math.inf, "rigid-body")]),
            (dict(bE=0, bM=0), [70, RESONANCE], [(RESONANCE, math.inf, "unbounded")]),
        ]
        for parameters, f, expected in table:
            with self.subTest(parameters=parameters):
                peaks = kvir.Beam(**parameters).resonances(f)
                self.assertEqual([(p.f, p.magnitude, p.kind) for p in peaks], expected)
                options = [f"--{k}={v}" for k, v in parameters.items()]
                text = subprocess.run([CLI, "resonances", f"--from={f[0]}", f"--to={f[-1]}", f"--steps={len(f)}",
                                       *options], check=True, capture_output=True, text=True).stdout
                rows = list(csv.DictReader(io.StringIO(text)))
                self.assertEqual([(float(r["f"]), float(r["abs"]), r["kind"]) for r in rows], expected)
        (f1, peak), *_ = peaks = kvir.Beam().resonances(np.linspace(10, 200, 96))
        self.assertEqual(peaks[0].kind, "peak")
        self.assertEqual(peaks[0], (f1, peak))
        copy = pickle.loads(pickle.dumps(peaks[0]))
        self.assertEqual((copy, copy.kind), (peaks[0], "peak"))


class EdgesOfTheModel(unittest.TestCase):
    def caught(self, call):
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            result = call()
        for w in caught:
            self.assertEqual(w.filename, __file__)
        return result, [(w.category, str(w.message)) for w in caught]

    def test_beyond_the_buckling_load_every_response_warns_as_the_command_line(self):
        self.assertTrue(issubclass(kvir.UnstableBeamWarning, RuntimeWarning))
        beam = kvir.Beam()
        for variant in ("A", "B"):
            with self.subTest(variant=variant):
                expected = cli_warning("solve", f"--variant={variant}", "--T=-30000")
                self.assertTrue(expected.startswith("the beam has buckled: the axial force T = -30000 N is beyond "
                                                    "its buckling load T_cr = -23316.7"))
                for call in (lambda: beam.solve(0, T=-30000, variant=variant),
                             lambda: beam.sweep([0, 10], T=-30000, variant=variant),
                             lambda: beam.resonances([10, 20, 30], T=-30000, variant=variant)):
                    _, caught = self.caught(call)
                    self.assertEqual(caught, [(kvir.UnstableBeamWarning, expected)])
        # Short of buckling, nothing; at buckling the unbounded warning alone.
        _, caught = self.caught(lambda: beam.solve(0, T=-23000))
        self.assertEqual(caught, [])
        _, caught = self.caught(lambda: kvir.Beam(bE=0, bM=0).solve(0, T=BUCKLING))
        self.assertEqual([c for c, _ in caught], [kvir.UnboundedResponseWarning])

    def test_a_quantity_zero_by_symmetry_has_no_peaks(self):
        f = np.geomspace(10, 5000, 1500)
        peaks, caught = self.caught(lambda: kvir.Beam().resonances(f, quantity="V"))
        self.assertEqual(peaks, [])
        self.assertEqual(caught, [(kvir.ZeroAtNodeWarning, "V is zero at node 80 at every frequency (by symmetry "
                                                           "or a node of the response): it has no peaks")])
        # Away from the load the rotation is no zero.
        peaks, caught = self.caught(lambda: kvir.Beam().resonances(f, node=60, quantity="V"))
        self.assertEqual(caught, [])
        self.assertGreater(len(peaks), 0)

    def test_undamped_peaks_at_natural_frequencies_are_poles_on_any_grid(self):
        beam = kvir.Beam(bE=0, bM=0)
        f1 = beam.modes(1)[0]
        for steps in (1500, 20000):
            with self.subTest(steps=steps):
                peaks, _ = self.caught(lambda: beam.resonances(np.geomspace(10, 5000, steps), quantity="N"))
                self.assertEqual((peaks[0].magnitude, peaks[0].kind), (math.inf, "unbounded"))
                self.assertLess(abs(peaks[0].f / f1 - 1), 1e-12)


class Sweeps(unittest.TestCase):
    def test_sweep_and_resonances_agree_with_single_solves(self):
        beam = kvir.Beam(elements=60)
        # From 50 rad/s: at f = 0 the single solve gives its free ends the
        # compliance 1000, while a sweep gives the limit f -> 0.
        f = np.linspace(50, 600, 12)
        for variant in ("A", "B"):
            at_zero = beam.sweep(np.array([0.0, 1e-300]), node=20, quantity="M", T=500, variant=variant)
            self.assertEqual(at_zero[0].real, at_zero[1].real)
            swept = beam.sweep(f, node=20, quantity="M", T=500, variant=variant)
            single = np.array([beam.solve(x, T=500, variant=variant).M[20] for x in f])
            scale = np.abs(single).max()
            np.testing.assert_allclose(swept.real, single.real, rtol=0, atol=1e-9 * scale)
            np.testing.assert_allclose(swept.imag, single.imag, rtol=0, atol=1e-9 * scale)
        (f1, peak), *_ = beam.resonances(np.linspace(10, 200, 96))
        left, right = (abs(beam.solve(x).W[beam.load_node()]) for x in (f1 * (1 - 1e-4), f1 * (1 + 1e-4)))
        self.assertGreater(peak, max(left, right))

    def test_near_zero_the_engine_keeps_its_digits_and_the_single_solve_warns(self):
        beam = kvir.Beam()
        f = [0.0, 1e-300, 1e-100, 1e-20, 1e-12, 1e-8, 1e-5, 1e-3]

        def rounding_warnings(run):
            with warnings.catch_warnings(record=True) as caught:
                warnings.simplefilter("always")
                values = run()
            return values, [str(w.message) for w in caught if issubclass(w.category, kvir.RoundingLimitedWarning)]

        for variant in ("A", "B"):
            with self.subTest(variant=variant):
                swept, messages = rounding_warnings(lambda: beam.sweep(f, variant=variant))
                self.assertEqual(messages, [])
                static = swept[0].real
                self.assertAlmostEqual(static, 0.00220755, delta=1e-9)
                np.testing.assert_allclose(swept.real, static, rtol=1e-6)
                np.testing.assert_array_less(np.abs(swept.imag), 1e-6 * abs(static))
                _, messages = rounding_warnings(lambda: beam.sweep(f, variant=variant, extended=True))
                self.assertEqual(len(messages), 1)
                self.assertTrue(messages[0].startswith("the response at 6 of the 8 frequencies, up to f = 1e-05 "
                                                       "rad/s, is limited by rounding"), messages[0])
                _, messages = rounding_warnings(lambda: beam.solve(1e-20, variant=variant))
                self.assertEqual(len(messages), 1)

    def test_ctrl_c_stops_a_long_sweep(self):
        beam = kvir.Beam(elements=20000)
        timer = threading.Timer(0.5, os.kill, (os.getpid(), signal.SIGINT))
        timer.start()
        try:
            with self.assertRaises(KeyboardInterrupt):
                beam.sweep(np.linspace(0, 1000, 200000), node=0)
        finally:
            timer.cancel()


class PythonicResults(unittest.TestCase):
    def test_a_beam_pickles_copies_and_compares(self):
        import cloudpickle

        beam = kvir.Beam(c1=1e6, elements=40)
        for copy in (pickle.loads(pickle.dumps(beam)), copy_module.deepcopy(beam),
                     cloudpickle.loads(cloudpickle.dumps(beam))):
            self.assertEqual(copy, beam)
            self.assertEqual(hash(copy), hash(beam))
        solve = cloudpickle.loads(cloudpickle.dumps(beam.solve))
        np.testing.assert_array_equal(solve(100).W, beam.solve(100).W)
        self.assertNotEqual(beam, beam.replace(c2=1e6))
        self.assertEqual(repr(beam), "kvir.Beam(elements=40, c1=1000000.0)")
        self.assertEqual(eval(repr(beam), {"kvir": kvir}), beam)
        self.assertEqual(repr(kvir.Beam()), "kvir.Beam()")

    def test_the_signature_lists_every_parameter_with_its_default(self):
        parameters = inspect.signature(kvir.Beam).parameters
        self.assertEqual(list(parameters), ["u1", "u2", "u3", "bE", "bM", "elements", "length", "c1", "c2", "amp",
                                            "So", "Jo", "Eo", "Go", "Po", "end_masses", "rotary_inertia", "damping",
                                            "supports", "masses", "absorbers", "loads"])
        beam = kvir.Beam()
        for name, p in parameters.items():
            self.assertEqual(p.default, getattr(beam, name), name)
        # The defaults are the core's: kvir-cli's default beam is Python's.
        document = json.loads(subprocess.run([CLI, "beam"], check=True, capture_output=True, text=True).stdout)
        self.assertEqual(kvir.Beam.from_dict(document), beam)
        self.assertEqual(beam.to_dict(), document)

    def test_a_solution_as_a_table_and_resonances_as_records(self):
        table = kvir.Beam(elements=10).solve(100).to_dataframe()
        self.assertEqual((list(table.columns), table.index.name, len(table)), (["x", "W", "V", "N", "M"], "node", 11))
        self.assertEqual(table["W"].dtype, np.complex128)
        import pandas

        peaks = kvir.Beam(bE=0, bM=0).resonances([70, RESONANCE])
        self.assertEqual(peaks[0]._asdict(), {"f": RESONANCE, "magnitude": math.inf, "kind": "unbounded"})
        self.assertEqual(pandas.DataFrame(peaks).to_dict("records"), [peaks[0]._asdict()])

    def test_several_nodes_and_quantities_at_once_equal_single_sweeps(self):
        beam = kvir.Beam(elements=30)
        f = np.linspace(10, 900, 7)
        both = beam.sweep(f, node=[3, 15, 30], quantity=["W", "M"])
        self.assertEqual(both["W"].shape, (7, 3))
        for q in ("W", "M"):
            for j, node in enumerate((3, 15, 30)):
                np.testing.assert_array_equal(both[q][:, j], beam.sweep(f, node=node, quantity=q))

    def test_the_mask_marks_the_unbounded_frequencies(self):
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", kvir.UnboundedResponseWarning)
            _, mask = kvir.Beam(bE=0, bM=0).sweep([70, RESONANCE, 80, RESONANCE], mask=True)
        self.assertEqual(mask.tolist(), [False, True, False, True])

    def test_extended_sweeps_are_the_single_solve_bit_for_bit(self):
        beam = kvir.Beam(elements=50)
        f = [10, 100, 2500]
        for variant in ("A", "B"):
            swept = beam.sweep(f, node=[0, 25], quantity="V", variant=variant, extended=True)
            single = np.array([beam.solve(x, variant=variant).V[[0, 25]] for x in f])
            np.testing.assert_array_equal(swept, single)

    def test_mode_shapes(self):
        # On two stiff end supports the modes are sines along the beam; the
        # default beam's second mode has no deflection under the load, so
        # the moment load finds it; a free beam's rigid-body modes have none.
        f, W = kvir.Beam(u1=0, u2=2, c1=1e12, c2=1e12).modes(4, shapes=True)
        x = kvir.Beam().solve(0).x
        for k in range(4):
            sine = np.sin((k + 1) * np.pi * x / 2)
            self.assertGreater(abs(W[k] @ sine) / np.linalg.norm(W[k]) / np.linalg.norm(sine), 1 - 1e-9)
            self.assertEqual(W[k].max(), 1.0)
        f, W = kvir.Beam().modes(2, shapes=True)
        self.assertEqual(list(f), list(kvir.Beam().modes(2)))
        self.assertLess(abs(W[1, 80]), 1e-12)
        np.testing.assert_allclose(W[1, :80], -W[1, :80:-1], atol=1e-6)
        _, W = kvir.Beam(c1=0, c2=0).modes(3, shapes=True)
        self.assertEqual(np.isnan(W).all(axis=1).tolist(), [True, True, False])

    def test_the_frequency_grid_is_the_command_lines(self):
        for start, stop, count, log in [(0, 2000, 401, False), (1, 5000, 2000, True), (0.1, 0.3, 3, False)]:
            with self.subTest(start=start, stop=stop, count=count, log=log):
                options = ["--from", str(start), "--to", str(stop), "--steps", str(count)] + (["--log"] if log else [])
                text = subprocess.run([CLI, "sweep", "--elements", "1", *options], check=True, capture_output=True,
                                      text=True).stdout
                expected = [float(row[0]) for row in list(csv.reader(io.StringIO(text)))[1:]]
                self.assertEqual(kvir.frequency_grid(start, stop, count, log=log).tolist(), expected)
        with self.assertRaisesRegex(ValueError, "a sweep needs at least 2 frequencies"):
            kvir.frequency_grid(0, 1, 1)
        self.assertAlmostEqual(kvir.hz(2 * math.pi * 50), 50.0, delta=1e-12)
        np.testing.assert_allclose(kvir.rad_s(np.array([1.0, 2.0])), [2 * math.pi, 4 * math.pi])

    def test_the_version_is_the_command_lines(self):
        printed = subprocess.run([CLI, "--version"], check=True, capture_output=True, text=True).stdout
        self.assertEqual(printed, f"kvir-cli {kvir.__version__}\n")
        self.assertRegex(kvir.__version__, r"^[0-9]+(\.[0-9]+)+$")


if __name__ == "__main__":
    unittest.main()


class LoadsOfSeveralHarmonics(unittest.TestCase):
    def test_a_periodic_response_is_the_sum_of_single_solves(self):
        beam = kvir.Beam()
        omega, rows = 40.0, [(1, 999.0, 0.0), (2, 300.0, 30.0), (3, 100.0, -60.0)]
        p = beam.periodic(omega, harmonics=rows, times=48)
        expected = np.zeros_like(p.W)
        for k, amplitude, phase in rows:
            W = beam.replace(amp=amplitude).solve(k * omega).W
            expected += np.real(np.outer(np.exp(1j * (k * omega * p.t + np.radians(phase))), W))
        peak = np.abs(expected).max()
        self.assertLessEqual(np.abs(p.W - expected).max(), 1e-12 * peak)
        # The envelope is the largest value, which the largest of the 48
        # samples underestimates by at most the factor cos(3 pi / 48).
        sampled = np.abs(p.W).max(axis=0)
        self.assertTrue(np.all(p.envelope()["W"] >= sampled))
        self.assertTrue(np.all(p.envelope()["W"] * np.cos(3 * np.pi / 48) <= sampled))

    def test_a_square_wave_keeps_its_odd_harmonics_and_says_their_share(self):
        omega, n = 40.0, 16
        t = np.arange(n) * (2 * np.pi / omega / n)
        p = kvir.Beam().periodic(omega, signal=(t, np.where(np.arange(n) < n // 2, 200.0, -200.0)), harmonic_limit=3)
        self.assertEqual(list(p.harmonics[:, 0]), [1, 3])
        self.assertTrue(0.85 < p.power_share < 0.95, p.power_share)
        with self.assertRaisesRegex(ValueError, "do not span one period"):
            kvir.Beam().periodic(41.0, signal=(t, np.ones(n)))
        with self.assertRaisesRegex(ValueError, "either harmonics or signal"):
            kvir.Beam().periodic(40.0)

    def test_the_envelope_is_the_largest_value_not_the_largest_sample(self):
        # One harmonic: the modulus of the single solve at k omega.
        p = kvir.Beam().periodic(40.0, harmonics=[(20, 999, 188.43681)])
        s = kvir.Beam().solve(800.0)
        np.testing.assert_allclose(p.envelope()["W"], np.abs(s.W), rtol=1e-15)
        self.assertGreater(p.envelope()["W"][80], np.abs(p.W[:, 80]).max())

    def test_a_random_response_is_the_integral_of_the_sweeps_density(self):
        beam = kvir.Beam()
        f_psd, S_psd = np.array([20.0, 300.0]), np.array([1e4, 1e4])
        r = beam.random((f_psd, S_psd))
        self.assertLess(r.relative_error, 1e-3)
        f = np.linspace(20, 300, 100001)
        density = np.abs(beam.replace(amp=1.0).sweep(f, node=80, quantity="M")) ** 2 * 1e4
        m0 = np.sum((density[1:] + density[:-1]) / 2 * np.diff(f))
        self.assertAlmostEqual(r.M_rms[80] ** 2 / m0, 1.0, delta=1e-3)
        hz = beam.random((f_psd / (2 * np.pi), S_psd * 2 * np.pi), hz=True)
        np.testing.assert_allclose(hz.M_rms, r.M_rms, rtol=1e-12)


class OneBeamOneAnswer(unittest.TestCase):
    """One beam and one variant give the same bits in kvir-cli, in Python
    and in every beam file: the default positions lie half-way between
    nodes at these n, where the two variants' node windows differ."""

    def test_every_front_end_and_file_computes_the_same_beam(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        for n in (3, 6, 7, 10, 14, 15, 21, 160):
            for variant in ("A", "B"):
                with self.subTest(n=n, variant=variant):
                    options = [f"--elements={n}", f"--variant={variant}"]
                    expected = cli_solve("--f=100", *options)
                    with warnings.catch_warnings():
                        warnings.simplefilter("ignore", kvir.CorrectionWarning)
                        beam = kvir.Beam(elements=n)
                        got = beam.solve(100, variant=variant)
                        modes = beam.modes(3, variant=variant)
                    for q in ("W", "M"):
                        np.testing.assert_array_equal(getattr(got, q), expected[q], err_msg=q)
                    self.assertEqual(list(modes), cli_column("modes", "--count=3", *options))
                    # kvir-cli's file of the beam: Python reads it, solves
                    # it alike and writes it back unchanged.
                    text = subprocess.run([CLI, "beam", *options], check=True, capture_output=True,
                                          text=True).stdout
                    path = os.path.join(folder.name, f"{n}{variant}.kvir")
                    with open(path, "w") as file:
                        file.write(text)
                    read = kvir.Beam.load(path)
                    np.testing.assert_array_equal(read.solve(100, variant=read.run.variant).W, expected["W"])
                    read.save(path)
                    with open(path) as file:
                        self.assertEqual(file.read(), text)
                    self.assertEqual(beam.to_dict(kvir.Run(variant=variant)), json.loads(text))


class EqualBeams(unittest.TestCase):
    def test_a_beam_is_the_values_given_in_every_way_it_is_compared_or_kept(self):
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", kvir.CorrectionWarning)
            off_node, default = kvir.Beam(u3=1.005), kvir.Beam()
            # Variant A places 1.005 on node 80 at n = 160, as u3 = 1; at
            # n = 320 a node of its own carries it.
            self.assertTrue(np.array_equal(off_node.solve(100).W, default.solve(100).W))
            finer = off_node.replace(elements=320)
            self.assertFalse(np.array_equal(finer.solve(100).W, default.replace(elements=320).solve(100).W))
        self.assertNotEqual(off_node, default)
        self.assertNotEqual(hash(off_node), hash(default))
        self.assertEqual(repr(off_node), "kvir.Beam(u3=1.005)")
        self.assertEqual(off_node.u3, 1.005)
        self.assertEqual(pickle.loads(pickle.dumps(off_node)), off_node)
        self.assertEqual(kvir.Beam(c1=100000000), default)
        self.assertEqual(off_node.corrected("A"), default)
        self.assertEqual(off_node.corrected("B"), off_node)
        # A file of variant A holds what A computes with.
        self.assertEqual(kvir.Beam.from_dict(off_node.to_dict()), default)


class MasslessBeam(unittest.TestCase):
    def test_a_beam_without_density_buckles_as_any_other(self):
        massless = kvir.Beam(Po=0)
        for variant in ("A", "B"):
            with self.subTest(variant=variant):
                expected = kvir.Beam().buckling(variant=variant)
                self.assertEqual(massless.buckling(variant=variant), expected)
                self.assertEqual(cli_column("buckling", "--Po=0", f"--variant={variant}"), [expected])
                self.assertEqual(massless.buckling(variant=variant, estimate=True),
                                 kvir.Beam().buckling(variant=variant, estimate=True))
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            massless.solve(0, T=-30000)
        self.assertEqual([w.category for w in caught], [kvir.UnstableBeamWarning])
        with self.assertRaisesRegex(ValueError, "natural frequencies need a positive density Po"):
            massless.modes(1)


class ArgumentsThatNameThemselves(unittest.TestCase):
    def test_loads_psds_signals_and_quantities_name_themselves(self):
        import pandas

        beam = kvir.Beam(elements=20)
        t = np.linspace(0, 2 * np.pi / 40, 16, endpoint=False)
        pair = "a pair (f, S) of sequences of numbers or a table with the columns f and S"
        table = [
            (lambda: beam.periodic(40, harmonics=[(3e9, 1, 0)]), ValueError,
             "harmonics: k must be a whole number from 0 to 1000000, not 3000000000.0"),
            (lambda: beam.periodic(40, harmonics=[(-1, 1, 0)]), ValueError,
             "harmonics: k must be a whole number from 0 to 1000000, not -1.0"),
            (lambda: beam.periodic(40, harmonics=[(1.5, 1, 0)]), ValueError, "harmonics: k must be a whole number"),
            (lambda: beam.periodic(40, harmonics=[(1, 1)]), ValueError,
             "harmonics must be rows (k, amplitude, phase_deg) of numbers, of three each, not of shape (1, 2)"),
            (lambda: beam.periodic(40, harmonics=[(1, 1, 0), (2, 1)]), ValueError,
             "harmonics must be rows (k, amplitude, phase_deg) of numbers"),
            (lambda: beam.periodic(40, harmonics=[]), ValueError, "harmonics must be rows"),
            (lambda: beam.periodic(40, harmonics="1,1,0"), TypeError, "harmonics must be rows"),
            (lambda: beam.periodic(1e306, harmonics=[(1000, 1, 0)]), ValueError,
             "harmonics: k = 1000 times omega is beyond the largest number"),
            (lambda: beam.periodic(40, harmonics=pandas.DataFrame({"k": [1], "A": [1]})), ValueError,
             "harmonics: a table needs the columns k, amplitude and phase_deg, not ['k', 'A']"),
            (lambda: beam.random(None), TypeError, f"psd must be {pair}, not None"),
            (lambda: beam.random(5), TypeError, f"psd must be {pair}, not int"),
            (lambda: beam.random(([1, 2], [1, 2], [3, 4])), ValueError, f"psd must be {pair}, not 3 sequences"),
            (lambda: beam.random(pandas.DataFrame({"x": [1.0, 2.0], "y": [1.0, 1.0]})), ValueError,
             "psd: a table needs the columns f and S, not ['x', 'y']"),
            (lambda: beam.random(([1, 2, 3], [1, 1])), ValueError, "psd: f and S must be of one length, not 3 and 2"),
            (lambda: beam.random((["a", "b"], [1, 1])), ValueError, "psd: f must be a sequence of numbers"),
            (lambda: beam.periodic(40, signal=(t, np.ones(16), t)), ValueError,
             "signal must be a pair (t, Q) of sequences of numbers or a table with the columns t and Q, not 3 "
             "sequences"),
            (lambda: beam.periodic(40, signal=None, harmonics=None), ValueError, "either harmonics or signal"),
            (lambda: beam.periodic(40, signal=(t, ["a"] * 16)), ValueError, "signal: Q must be a sequence of numbers"),
            (lambda: beam.sweep([1, 2], quantity=None), ValueError,
             "quantity must be W, V, N or M, or a list of them, not None"),
            (lambda: beam.sweep([1, 2], quantity=[]), ValueError, "quantity: the list names no quantity"),
            (lambda: beam.sweep([1, 2], quantity=["W", "X"]), ValueError, "quantity must be W, V, N or M, not 'X'"),
            (lambda: beam.resonances([1, 2], quantity=None), ValueError, "quantity must be W, V, N or M, not None"),
        ]
        for call, kind, message in table:
            with self.subTest(message=message):
                with self.assertRaises(kind) as raised:
                    call()
                self.assertIn(message, str(raised.exception))

    def test_a_table_serves_as_psd_signal_and_harmonics(self):
        import pandas

        beam = kvir.Beam(elements=20)
        f, S = np.array([20.0, 300.0]), np.array([1e4, 1e4])
        self.assertEqual(beam.random(pandas.DataFrame({"f": f, "S": S})).M_rms.tolist(),
                         beam.random((f, S)).M_rms.tolist())
        rows = [(1, 999.0, 0.0), (3, 100.0, -60.0)]
        table = pandas.DataFrame(rows, columns=["k", "amplitude", "phase_deg"])
        np.testing.assert_array_equal(beam.periodic(40, harmonics=table).W, beam.periodic(40, harmonics=rows).W)
        t = np.linspace(0, 2 * np.pi / 40, 16, endpoint=False)
        q = 200 * np.cos(40 * t)
        np.testing.assert_array_equal(beam.periodic(40, signal={"t": t, "Q": q}).W, beam.periodic(40, signal=(t, q)).W)

    def test_a_random_response_at_the_ends_of_the_doubles_is_a_number(self):
        beam = kvir.Beam()
        white = beam.random(([10.0, 300.0], [1.0, 1.0]))
        for psd, scale in [(([10.0, 300.0], [1e308, 1e308]), 1e154), (([10.0, 300.0], [1e-300, 1e-300]), 1e-150)]:
            with self.subTest(S=psd[1][0]):
                r = beam.random(psd)
                np.testing.assert_allclose(r.N_rms, white.N_rms * scale, rtol=1e-12)
        for psd in [([10.0, 100.0, 1000.0], [100.0, 1e-307, 100.0]), ([0.0, 1e-310, 1000.0], [0.0, 1.0, 1.0]),
                    ([10.0, 1000.0], [1e-160, 1e160])]:
            with self.subTest(psd=psd):
                r = beam.random(psd)
                self.assertTrue(np.all(np.isfinite(r.N_rms)) and np.all(np.isfinite(r.N_nu0)))
                self.assertLess(r.relative_error, 1e-4)
