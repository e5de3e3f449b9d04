"""kvir.Support, kvir.Mass and kvir.Absorber in kvir.Beam: values as
kvir-cli's --support, --mass and --tmd, bit for bit; the default beam's two supports as a list are the
default beam; the parts are values (immutable, hashable, picklable), in beam
files and studies; bad parts raise naming what is wrong."""

import csv
import io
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
inf = math.inf


def cli_columns(command, *arguments):
    """The CSV of a kvir-cli command as columns of floats by name."""
    text = subprocess.run([CLI, command, *arguments], check=True, capture_output=True, text=True).stdout
    rows = list(csv.DictReader(io.StringIO(text)))
    return {name: np.array([float(r[name]) for r in rows]) for name in rows[0]}


class PartsAsTheCommandLine(unittest.TestCase):
    SUPPORTS = [kvir.Support(0, inf, inf), kvir.Support(0.6, inf), kvir.Support(1.37, 2e7, 5e4, 300, 2)]
    MASSES = [kvir.Mass(2, 3.5, 0.02), kvir.Mass(0.9, 1)]
    ABSORBERS = [kvir.Absorber(1.8, 0.4, 2e5, 3), kvir.Absorber(2, 0.1, 5e5)]
    OPTIONS = ["--support=0:inf:inf", "--support=0.6:inf", "--support=1.37:2e7:5e4:300:2", "--mass=2:3.5:0.02",
               "--mass=0.9:1", "--tmd=1.8:0.4:2e5:3", "--tmd=2:0.1:5e5"]

    def test_solve_and_modes_equal_the_command_line_bit_for_bit(self):
        beam = kvir.Beam(supports=self.SUPPORTS, masses=self.MASSES, absorbers=self.ABSORBERS)
        for variant in ("A", "B"):
            with self.subTest(variant=variant):
                expected = cli_columns("solve", "--imag", "--f=120", f"--variant={variant}", *self.OPTIONS)
                got = beam.solve(120, variant=variant)
                for q in "WVNM":
                    np.testing.assert_array_equal(getattr(got, q), expected[q] + 1j * expected[q + "i"], err_msg=q)
        expected = cli_columns("modes", "--count=5", *self.OPTIONS)
        np.testing.assert_array_equal(beam.modes(5), expected["f"])

    def test_two_listed_supports_are_the_default_beam(self):
        listed = kvir.Beam(supports=[kvir.Support(1.5, 1e8), kvir.Support(0.5, 1e8)])
        for variant in ("A", "B"):
            a, b = kvir.Beam().solve(76.96, variant=variant), listed.solve(76.96, variant=variant)
            np.testing.assert_array_equal(a.W, b.W)
            np.testing.assert_array_equal(kvir.Beam().sweep([0, 1, 300], variant=variant),
                                          listed.sweep([0, 1, 300], variant=variant))


class PartsAreValues(unittest.TestCase):
    def test_immutable_hashable_picklable(self):
        s = kvir.Support(0.5, inf, kr=2e4)
        with self.assertRaises(AttributeError):
            s.k = 1
        beam = kvir.Beam(supports=[s], masses=(kvir.Mass(1, 2),))
        self.assertEqual(beam, kvir.Beam(supports=(kvir.Support(0.5, inf, 2e4),), masses=[kvir.Mass(1.0, 2.0)]))
        self.assertEqual(hash(beam), hash(pickle.loads(pickle.dumps(beam))))
        self.assertEqual(pickle.loads(pickle.dumps(beam)), beam)
        self.assertEqual(beam.supports, (s,))
        self.assertIn("Support(x=0.5, k=inf, kr=20000.0", repr(beam))
        self.assertEqual(beam.replace(masses=[]).masses, ())

    def test_bad_parts_name_what_is_wrong(self):
        for make, error, message in [
            (lambda: kvir.Support(0.5, -1), ValueError, "k must not be negative, not -1.0"),
            (lambda: kvir.Support(0.5, 1e8, c=inf), ValueError, "c must be a finite number"),
            (lambda: kvir.Support(inf, 1e8), ValueError, "x must be a finite number"),
            (lambda: kvir.Mass(1, "heavy"), ValueError, "m: 'heavy' is not a number"),
            (lambda: kvir.Absorber(1, 0, 3e3), ValueError, "m must be greater than 0, not 0.0"),
            (lambda: kvir.Absorber(1, 1, 3e3, -2), ValueError, "c must not be negative, not -2.0"),
            (lambda: kvir.Beam(supports=kvir.Support(0, 1)), TypeError, "supports must be a list of kvir.Support"),
            (lambda: kvir.Beam(masses=[kvir.Support(0, 1)]), TypeError, "masses must be a list of kvir.Mass"),
            (lambda: kvir.Beam(supports=[kvir.Support(0, 1)], u1=0.3), ValueError,
             "supports and u1 do not go together"),
            (lambda: kvir.Beam(c2=5e6).replace(supports=[kvir.Support(0, 1)]), ValueError,
             "supports and c2 do not go together"),
        ]:
            with self.subTest(message=message), self.assertRaises(error) as raised:
                make()
            self.assertIn(message, str(raised.exception))

    def test_positions_are_placed_on_nodes_with_a_warning(self):
        # Variant B+'s node windows carry 0.505 on node 40 as it is.
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            beam = kvir.Beam(supports=[kvir.Support(0.505, inf), kvir.Support(1.5, inf)])
            beam.solve(1.0, variant="A")
        self.assertEqual([str(w.message) for w in caught], ["support 1 position 0.505 corrected to 0.5 for variant A"])
        self.assertEqual(beam.corrected().supports[0].x, 0.5)
        self.assertEqual(beam.supports[0].x, 0.505)


class PartsInFilesAndStudies(unittest.TestCase):
    def test_a_saved_beam_loads_as_the_same_beam(self):
        beam = kvir.Beam(supports=[kvir.Support(0, inf, inf), kvir.Support(1.2, 3e6, 0, 40)],
                         masses=[kvir.Mass(2, 5, 0.1)], absorbers=[kvir.Absorber(2, 0.5, 4e4, 2)])
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "parts.kvir")
            beam.save(path)
            self.assertEqual(kvir.Beam.load(path), beam)
            with open(path) as f:
                self.assertIn('"version": 2', f.read())

    def test_a_study_over_the_mass(self):
        clamp = [kvir.Support(0, inf, inf)]
        table = kvir.study(kvir.grid(masses=[[], [kvir.Mass(2, 1)], [kvir.Mass(2, 10)]], supports=[clamp]),
                           kvir.NaturalFrequencies(1))
        f = table.iloc[:, -1].tolist()
        self.assertGreater(f[0], f[1])
        self.assertGreater(f[1], f[2])


if __name__ == "__main__":
    unittest.main()
