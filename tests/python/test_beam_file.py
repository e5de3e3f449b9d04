"""Beam files from Python: the same files as kvir-cli, exact numbers, strict
reading, and a save that fails leaves the old file."""

import json
import os
import pickle
import resource
import signal
import stat
import subprocess
import tempfile
import unittest
import warnings

import numpy as np

import kvir

CLI = os.environ["KVIR_CLI"]
OPTIONS = ["--length", "3.2", "--elements", "320", "--c1", "5e6", "--c2", "5e6", "--So", "7.037e-4",
           "--load", "M", "--T", "-300", "--variant", "B", "--f", "700"]
BEAM = dict(length=3.2, elements=320, c1=5e6, c2=5e6, So=7.037e-4)
RUN = kvir.Run(f=700.0, T=-300.0, variant="B", load="M")


class BeamFiles(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def test_a_file_of_kvir_cli_and_one_of_python_are_the_same_beam(self):
        from_cli = subprocess.run([CLI, "beam", *OPTIONS], check=True, capture_output=True, text=True).stdout
        with open(self.path("cli.kvir"), "w") as file:
            file.write(from_cli)
        kvir.Beam(**BEAM).save(self.path("py.kvir"), RUN)
        with open(self.path("py.kvir")) as file:
            self.assertEqual(file.read(), from_cli)

        beam = kvir.Beam.load(self.path("cli.kvir"))
        self.assertEqual(beam, kvir.Beam(**BEAM))
        self.assertEqual(beam.run, RUN)
        self.assertEqual(beam.to_dict(), json.loads(from_cli))
        self.assertEqual(kvir.Beam.from_dict(json.loads(from_cli)), beam)

        # kvir-cli computes from Python's file what Python computes.
        csv = subprocess.run([CLI, "solve", "--beam", self.path("py.kvir"), "--imag"], check=True,
                             capture_output=True, text=True).stdout
        table = np.array([[float(x) for x in line.split(",")] for line in csv.splitlines()[1:]])
        s = beam.solve(RUN.f, T=RUN.T, variant=RUN.variant, load=RUN.load)
        np.testing.assert_array_equal(table[:, 2] + 1j * table[:, 6], s.W)
        np.testing.assert_array_equal(table[:, 5] + 1j * table[:, 9], s.M)

    def test_numbers_run_and_pickles_keep_their_bits(self):
        beam = kvir.Beam(length=0.1 + 0.2, u1=0.0, u2=0.1 + 0.2, u3=0.0, Jo=1 / 3 * 1e-7, bM=1e-300, c1=0.0)
        beam.save(self.path("b.kvir"), kvir.Run(f=1 / 7, T=-0.0))
        read = kvir.Beam.load(self.path("b.kvir"))
        self.assertEqual((read.length, read.Jo, read.bM, read.c1), (0.1 + 0.2, 1 / 3 * 1e-7, 1e-300, 0.0))
        self.assertEqual(read.run.f, 1 / 7)
        self.assertEqual(pickle.loads(pickle.dumps(read)).run, read.run)
        self.assertEqual(read.replace(c2=1e7).run, read.run)

    def test_a_corrected_position_warns_as_a_typed_one(self):
        document = kvir.Beam().to_dict()
        document["load"]["position_m"] = 1.006
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            beam = kvir.Beam.from_dict(document)
            self.assertEqual(beam.u3, 1.006)
            beam.solve(100, variant=beam.run.variant)
        self.assertEqual([str(w.message) for w in caught], ["u3 1.006 corrected to 1.0 for variant A"])
        # The file of a run of variant A holds what A computes with.
        self.assertEqual(beam.to_dict()["load"]["position_m"], 1.0)

    def test_a_bad_file_names_the_file_and_the_key(self):
        good = kvir.Beam().to_dict()
        unknown = json.loads(json.dumps(good))
        unknown["beam"]["colour"] = "red"
        negative = json.loads(json.dumps(good))
        negative["beam"]["material"]["density_kg_per_m3"] = -1
        for document, message in [
            (unknown, "<dict>: unknown key beam.colour"),
            (negative, "<dict>: beam.material.density_kg_per_m3 must not be negative, not -1"),
            ({**good, "version": 3}, "<dict>: version 3 was written by a newer kvir; this one reads versions 1 to 2"),
            ({**good, "axial_force_N": float("nan")}, "<dict>: not a beam file: Out of range float values"),
        ]:
            with self.subTest(message=message), self.assertRaises(kvir.BeamFileError) as raised:
                kvir.Beam.from_dict(document)
            self.assertTrue(str(raised.exception).startswith(message), str(raised.exception))
            self.assertIsInstance(raised.exception, ValueError)

        with open(self.path("cut.kvir"), "w") as file:
            file.write(json.dumps(good)[:100])
        with open(self.path("latin1.kvir"), "wb") as file:
            file.write(b'{"format": "kvir-be\xe4m"}')
        for name, message in [("cut.kvir", "cut.kvir: not a beam file: the text ends at line 1, column 101 before"),
                              ("latin1.kvir", "latin1.kvir: not a beam file: not UTF-8 text at byte 19")]:
            with self.subTest(name=name), self.assertRaisesRegex(kvir.BeamFileError, message):
                kvir.Beam.load(self.path(name))
        with self.assertRaises(FileNotFoundError):
            kvir.Beam.load(self.path("none.kvir"))
        with self.assertRaisesRegex(TypeError, "run must be a kvir.Run"):
            kvir.Beam().save(self.path("b.kvir"), run=(1, 2))
        with self.assertRaisesRegex(ValueError, "f must not be negative"):
            kvir.Run(f=-1)

    def test_a_failed_save_keeps_the_old_file(self):
        kvir.Beam().save(self.path("b.kvir"))
        # A disk that is full after 100 bytes, even for root.
        old_signal = signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        old_limit = resource.getrlimit(resource.RLIMIT_FSIZE)
        resource.setrlimit(resource.RLIMIT_FSIZE, (100, old_limit[1]))
        try:
            with self.assertRaisesRegex(OSError, "b.kvir: cannot save: cannot write: File too large"):
                kvir.Beam(length=3.2).save(self.path("b.kvir"))
        finally:
            resource.setrlimit(resource.RLIMIT_FSIZE, old_limit)
            signal.signal(signal.SIGXFSZ, old_signal)
        self.assertEqual(kvir.Beam.load(self.path("b.kvir")).length, 2.0)
        self.assertEqual(os.listdir(self.folder.name), ["b.kvir"])

    def test_a_beam_saved_and_loaded_is_itself(self):
        # Supports beyond the end, on one another, off the nodes: the beam
        # of the file is the beam computed (the values variant A corrects
        # them to), with no correction on loading and none on a second
        # intake.
        for given in [dict(u1=2.003, u2=2), dict(u1=3, u2=3), dict(u1=0, u2=0), dict(u1=1.9999, u2=2.0031),
                      dict(length=1.0 / 3, elements=7, u1=0.5, u2=0.4, u3=0.35)]:
            with self.subTest(**given), warnings.catch_warnings(record=True) as caught:
                warnings.simplefilter("always")
                beam = kvir.Beam(**given)
                beam.save(self.path("b.kvir"))
                caught.clear()
                loaded = kvir.Beam.load(self.path("b.kvir"))
                self.assertEqual(loaded, beam.corrected("A"))
                self.assertEqual(loaded.corrected("A"), loaded)
                np.testing.assert_array_equal(loaded.solve(100).W, beam.solve(100).W)
                self.assertEqual([str(w.message) for w in caught], [])

    def test_a_file_that_is_no_regular_file_is_refused_at_once(self):
        os.mkfifo(self.path("fifo.kvir"))
        os.symlink("/dev/zero", self.path("zero.kvir"))
        for name, words in [("fifo.kvir", "a FIFO"), ("zero.kvir", "a character device"), ("", "a folder")]:
            with self.subTest(name=name), self.assertRaises(OSError) as raised:
                kvir.Beam.load(self.path(name))
            self.assertEqual(str(raised.exception), f"{self.path(name)}: not a regular file but {words}")
        # Saving never replaces one: the FIFO stays a FIFO.
        with self.assertRaisesRegex(OSError, "fifo.kvir: cannot save: cannot replace it: it is a FIFO"):
            kvir.Beam().save(self.path("fifo.kvir"))
        self.assertTrue(stat.S_ISFIFO(os.stat(self.path("fifo.kvir")).st_mode))

    def test_a_save_follows_a_link_and_keeps_the_permissions(self):
        kvir.Beam().save(self.path("b.kvir"))
        os.chmod(self.path("b.kvir"), 0o600)
        os.symlink("b.kvir", self.path("link.kvir"))
        kvir.Beam(length=3.2).save(self.path("link.kvir"))
        self.assertTrue(os.path.islink(self.path("link.kvir")))
        self.assertEqual(kvir.Beam.load(self.path("b.kvir")).length, 3.2)
        self.assertEqual(stat.S_IMODE(os.stat(self.path("b.kvir")).st_mode), 0o600)


if __name__ == "__main__":
    unittest.main()
