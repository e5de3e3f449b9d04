"""The load set from Python: the same bits as kvir-cli's --force, --moment
and --distributed, a force of 999 N at u3 the default beam's numbers, a
value like the beam's other values (immutable, hashable, picklable, in
beam files and studies), and bad loads named."""

import os
import pickle
import subprocess
import tempfile
import unittest
import warnings

import numpy as np

import kvir

CLI = os.environ["KVIR_CLI"]
LOADS = (kvir.PointLoad(0.506, 100, phase_deg=30), kvir.PointLoad(2, -5, kind="moment", phase_deg=-90),
         kvir.DistributedLoad(-0.5, 1.2, 50, 10, phase_deg=45))
OPTIONS = ["--force", "0.506:100:30", "--moment", "2:-5:-90", "--distributed", "-0.5:1.2:50:10:45"]


def cli_solution(*arguments):
    """W and M of kvir-cli solve --imag, complex, node by node."""
    out = subprocess.run([CLI, "solve", "--imag", *arguments], check=True, capture_output=True, text=True).stdout
    rows = np.array([[float(x) for x in line.split(",")] for line in out.strip().split("\n")[1:]])
    return rows[:, 2] + 1j * rows[:, 6], rows[:, 5] + 1j * rows[:, 9]


class LoadSet(unittest.TestCase):
    def test_a_force_of_999_N_at_u3_is_the_default_beam(self):
        single, load_set = kvir.Beam(), kvir.Beam(loads=[kvir.PointLoad(1.0, 999)])
        f = np.linspace(0, 3000, 61)
        for variant in ("A", "B"):
            with self.subTest(variant=variant):
                a, b = single.solve(100, variant=variant), load_set.solve(100, variant=variant)
                np.testing.assert_array_equal(a.W, b.W)
                np.testing.assert_array_equal(a.M, b.M)
                np.testing.assert_array_equal(np.asarray(single.sweep(f, variant=variant)),
                                              np.asarray(load_set.sweep(f, variant=variant)))

    def test_the_same_bits_as_kvir_cli(self):
        for variant in ("A", "B"):
            with self.subTest(variant=variant), warnings.catch_warnings():
                warnings.simplefilter("ignore", kvir.CorrectionWarning)
                beam = kvir.Beam(loads=LOADS)
                s = beam.solve(300, variant=variant)
                W, M = cli_solution("--f", "300", "--variant", variant, *OPTIONS)
                np.testing.assert_array_equal(s.W, W)
                np.testing.assert_array_equal(s.M, M)

    def test_a_load_set_is_a_value_kept_in_files_and_studies(self):
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", kvir.CorrectionWarning)
            beam = kvir.Beam(loads=list(LOADS))
            self.assertEqual(beam.loads, LOADS)
            self.assertEqual(beam, kvir.Beam(loads=LOADS))
            self.assertEqual(hash(beam), hash(kvir.Beam(loads=LOADS)))
            self.assertNotEqual(beam, kvir.Beam(loads=LOADS[:2]))
            self.assertEqual(pickle.loads(pickle.dumps(beam)), beam)
            self.assertEqual(eval(repr(beam), {"kvir": kvir}), beam)
            self.assertEqual(beam.replace(c1=1e6).loads, LOADS)
            self.assertEqual(kvir.Beam(loads=LOADS).replace(loads=()), kvir.Beam())
            with tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "b.kvir")
                beam.save(path)
                again = kvir.Beam.load(path)
                from_cli = subprocess.run([CLI, "beam", *OPTIONS], check=True, capture_output=True, text=True).stdout
                with open(path) as file:
                    self.assertEqual(file.read(), from_cli)
            # the file holds the positions on Variant A's nodes
            self.assertEqual(again.loads[0].x, 0.5)
            self.assertEqual(again.loads[1:], LOADS[1:])
            np.testing.assert_array_equal(again.solve(300).W, beam.solve(300).W)
            table = kvir.study([dict(loads=LOADS), dict(loads=LOADS[2:])], quantity=lambda b, **run: {
                "W": abs(b.solve(300, **run).W[80])})
            self.assertEqual(table["W"].tolist(), [abs(beam.solve(300).W[80]),
                                                   abs(kvir.Beam(loads=LOADS[2:]).solve(300).W[80])])

    def test_a_distributed_load_without_q1_is_uniform(self):
        self.assertEqual(kvir.DistributedLoad(0, 2, 1000), kvir.DistributedLoad(0, 2, 1000, 1000))
        beam = kvir.Beam(loads=[kvir.DistributedLoad(0, 2, 1000)], u1=0, u2=2, c1=1e12, c2=1e12)
        w = np.asarray(beam.sweep([0.0], node=80))[0]
        # the static deflection 5qL^4/(384 EI) + qL^2/(8 G So) to the discretisation's -3.9e-5
        self.assertAlmostEqual(abs(w) / 0.0220463772125 - 1, -3.9e-5, delta=1e-6)

    def test_bad_loads_name_what_is_wrong(self):
        cases = [
            (dict(loads=5), TypeError, "loads must be a sequence of kvir.PointLoad and kvir.DistributedLoad"),
            (dict(loads=[kvir.PointLoad(1, 1), "force"]), TypeError, "loads[1] must be a kvir.PointLoad"),
            (dict(loads=[kvir.PointLoad(1, 1)], u3=0.5), ValueError, "loads and u3 do not go together"),
            (dict(loads=[kvir.PointLoad(1, 1)], amp=1), ValueError, "loads and amp do not go together"),
        ]
        for parameters, error, message in cases:
            with self.subTest(message=message), self.assertRaises(error) as raised:
                kvir.Beam(**parameters)
            self.assertTrue(str(raised.exception).startswith(message), str(raised.exception))
        for make, error, message in [
            (lambda: kvir.PointLoad(1, float("inf")), ValueError, "amp must be a finite number"),
            (lambda: kvir.PointLoad(1, 1, kind="torque"), ValueError, "kind must be force or moment, not 'torque'"),
            (lambda: kvir.DistributedLoad(0, None, 5), TypeError, "x1: None is not a number"),
            (lambda: kvir.Beam(loads=[kvir.PointLoad(1, 1)]).solve(10, load="M"), ValueError,
             "loads and load do not go together"),
        ]:
            with self.subTest(message=message), self.assertRaises(error) as raised:
                make()
            self.assertEqual(str(raised.exception).split(":")[0], message.split(":")[0])

    def test_a_load_off_the_beam_is_named(self):
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            kvir.Beam(loads=[kvir.DistributedLoad(2.5, 3, 1), kvir.PointLoad(7, 1)])
        self.assertEqual(sorted(str(w.message) for w in caught),
                         ["load 1 lies beyond the beam (0 to 2 m): it carries nothing",
                          "load 2 position 7.0 corrected to 2.0"])


if __name__ == "__main__":
    unittest.main()
