"""A beam with parts and a load set from Python: kvir-cli's bits for the same
--support, --mass, --tmd, --force, --moment and --distributed, and one
beam file with both, the text kvir-cli writes, that loads as the same beam
(its positions on nodes)."""

import math
import os
import pickle
import subprocess
import tempfile
import unittest
import warnings

import numpy as np

import kvir

CLI = os.environ["KVIR_CLI"]
BEAM = dict(supports=[kvir.Support(0, math.inf, math.inf), kvir.Support(0.6, math.inf),
                      kvir.Support(1.375, 2e7, 5e4, 300, 2)],
            masses=[kvir.Mass(2, 3.5, 0.02)], absorbers=[kvir.Absorber(1.8, 0.4, 2e5, 3)],
            loads=[kvir.PointLoad(0.5, 100, phase_deg=30), kvir.PointLoad(1.2, -20, kind="moment"),
                   kvir.DistributedLoad(0.2, 1.9, 50, -10, phase_deg=45)])
OPTIONS = ["--support=0:inf:inf", "--support=0.6:inf", "--support=1.375:2e7:5e4:300:2", "--mass=2:3.5:0.02",
           "--tmd=1.8:0.4:2e5:3", "--force=0.5:100:30", "--moment=1.2:-20", "--distributed=0.2:1.9:50:-10:45"]


def cli(*arguments):
    return subprocess.run([CLI, *arguments], check=True, capture_output=True, text=True).stdout


class PartsWithLoads(unittest.TestCase):
    def test_the_same_bits_as_kvir_cli(self):
        beam = kvir.Beam(**BEAM)
        for variant in ("A", "B"):
            with self.subTest(variant=variant):
                rows = np.array([[float(x) for x in line.split(",")]
                                 for line in cli("solve", "--imag", "--f=120", f"--variant={variant}",
                                                 *OPTIONS).strip().split("\n")[1:]])
                s = beam.solve(120, variant=variant)
                np.testing.assert_array_equal(s.W, rows[:, 2] + 1j * rows[:, 6])
                np.testing.assert_array_equal(s.M, rows[:, 5] + 1j * rows[:, 9])

    def test_one_beam_file_holds_both(self):
        beam = kvir.Beam(**BEAM)
        self.assertEqual(pickle.loads(pickle.dumps(beam)), beam)
        self.assertEqual(eval(repr(beam), {"kvir": kvir, "inf": math.inf}), beam)
        with tempfile.TemporaryDirectory() as folder, warnings.catch_warnings():
            warnings.simplefilter("ignore", kvir.CorrectionWarning)
            path = os.path.join(folder, "b.kvir")
            beam.save(path)
            with open(path) as file:
                self.assertEqual(file.read(), cli("beam", *OPTIONS))
            again = kvir.Beam.load(path)
        self.assertEqual(again, beam)
        np.testing.assert_array_equal(again.solve(120).W, beam.solve(120).W)


if __name__ == "__main__":
    unittest.main()
