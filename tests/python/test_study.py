"""Parameter studies: serial, on the local cores and on a two-worker cluster."""

import unittest

import numpy as np
import pandas

import kvir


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

    def test_a_local_cluster_gives_the_serial_table(self):
        from distributed import Client, LocalCluster

        sets = kvir.grid(c1=[1e5, 1e6, 1e7], bE=[0.0, 1e-5])
        serial = kvir.study(sets, quantity=deflection_at_100)
        with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                          dashboard_address=None) as cluster, Client(cluster) as client:
            remote = kvir.study(sets, quantity=deflection_at_100, client=client, batch_size=2)
        pandas.testing.assert_frame_equal(remote, serial, check_exact=True)


if __name__ == "__main__":
    unittest.main()
