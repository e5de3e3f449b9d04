"""Results in a notebook: each shows itself (repr, an HTML table), gives a
pandas table and plots itself; a beam offers its parameters to completion."""

import inspect
import pickle
import unittest
import warnings

import matplotlib
import numpy as np

import kvir

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def results():
    """(name, result, repr's start, a headline the repr names, the table's
    index name, its number of rows) of every kind of result."""
    beam = kvir.Beam(elements=20, c1=1e7)
    f = np.linspace(10, 2000, 200)
    t = np.linspace(0, 2 * np.pi / 40, 32, endpoint=False)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        return [
            ("beam", beam, "kvir.Beam(elements=20, c1=10000000.0)", "", None, None),
            ("solution", beam.solve(100), "<kvir.Solution f=100.0", "largest |W|", "node", 21),
            ("sweep", beam.sweep(f), "<kvir.Sweep: W at node 10, 200 frequencies 10 to 2000 rad/s",
             "largest |W|", "f", 200),
            ("sweep of nodes", beam.sweep(f, node=[0, 10], quantity="M"), "<kvir.Sweep: M at nodes [0, 10]",
             "largest |M|", "f", 200),
            ("mode shapes", beam.modes(3, shapes=True), "<kvir.ModeShapes: 3 modes, f = ", "rad/s", "node", 21),
            ("estimate of modes", beam.modes(3, estimate=True), "ContinuumEstimate(value=array(", "", "mode", 3),
            ("estimate of buckling", beam.buckling(estimate=True), "ContinuumEstimate(value=-", "", None, 1),
            ("periodic", beam.periodic(40, signal=(t, 300 * np.sign(np.sin(40 * t)))),
             "<kvir.PeriodicSolution omega=40.0 rad/s", "largest |W|", "t", 360),
            ("random", beam.random(([20.0, 300.0], [1e4, 1e4])), "<kvir.RandomSolution 21 nodes",
             "largest W_rms", "node", 21),
        ]


class ResultsShowThemselves(unittest.TestCase):
    def test_every_result_has_a_repr_a_table_a_dataframe_and_a_plot(self):
        for name, result, start, headline, index, rows in results():
            with self.subTest(result=name):
                self.assertTrue(repr(result).startswith(start), repr(result))
                self.assertIn(headline, repr(result))
                self.assertIn("<table>", result._repr_html_())
                if rows is None:
                    continue
                table = result.to_dataframe()
                self.assertEqual((table.index.name, len(table)), (index, rows))
                self.assertFalse(table.isna().all().any(), table)
                ax = result.plot()
                self.assertIsInstance(ax, matplotlib.axes.Axes)
                self.assertTrue(ax.lines, "the plot draws nothing")
                figure, own = plt.subplots()
                self.assertIs(result.plot(ax=own), own)
                plt.close("all")

    def test_a_sweep_table_and_plot_hold_its_numbers_and_peaks(self):
        beam = kvir.Beam()
        f = np.linspace(10, 200, 96)
        swept = beam.sweep(f)
        table = swept.to_dataframe()
        self.assertEqual(list(table.columns), ["re", "im", "abs", "phase_deg", "unbounded"])
        np.testing.assert_array_equal(table.index, f)
        np.testing.assert_array_equal(table["abs"], np.abs(swept))
        ax = swept.plot()
        peaks = beam.resonances(f)
        marked = [line for line in ax.lines if line.get_label() == "peaks"][0]
        self.assertEqual(list(marked.get_xdata()), [p.f for p in peaks])
        plt.close("all")
        several = beam.sweep(f, node=[0, 80]).to_dataframe()
        self.assertEqual(list(several.columns[:4]), [(0, "re"), (0, "im"), (0, "abs"), (0, "phase_deg")])

    def test_a_sweep_is_an_array_and_what_is_computed_of_it_a_plain_one(self):
        swept = kvir.Beam().sweep([10.0, 100.0, 1000.0])
        self.assertIsInstance(swept, np.ndarray)
        self.assertEqual((swept.shape, swept.dtype), ((3,), np.complex128))
        for derived in (abs(swept), swept * 2, swept[:2], np.abs(swept), swept.conj()):
            self.assertIs(type(derived), np.ndarray)
        self.assertEqual((swept.quantity, swept.node, list(swept.f)), ("W", 80, [10.0, 100.0, 1000.0]))
        copy = pickle.loads(pickle.dumps(swept))
        np.testing.assert_array_equal(copy, swept)
        self.assertEqual((copy.quantity, repr(copy)), (swept.quantity, repr(swept)))
        with self.assertRaisesRegex(ValueError, "no longer a whole sweep"):
            swept.reshape(3, 1).to_dataframe()
        empty = kvir.Beam().sweep([], node=[0, 80])
        self.assertTrue(repr(empty).startswith("<kvir.Sweep: W at nodes [0, 80], 0 frequencies>"), repr(empty))
        self.assertEqual(empty.to_dataframe().shape, (0, 9))


class Completion(unittest.TestCase):
    def test_a_beam_offers_its_parameters_and_every_method_says_what_it_returns(self):
        names = list(inspect.signature(kvir.Beam).parameters)
        self.assertLessEqual(set(names), set(dir(kvir.Beam())))
        replace = inspect.signature(kvir.Beam.replace)
        self.assertEqual(list(replace.parameters)[1:], names)
        self.assertEqual(repr(replace.parameters["c1"].default), "unchanged")
        self.assertEqual(kvir.Beam(c1=3.0).replace(c2=5.0), kvir.Beam(c1=3.0, c2=5.0))
        for owner in (kvir.Beam, kvir.Solution, kvir.Sweep, kvir.ModeShapes, kvir.PeriodicSolution,
                      kvir.RandomSolution, kvir.ContinuumEstimate):
            for name, method in inspect.getmembers(owner, inspect.isfunction):
                if name.startswith("_") and name != "__init__":
                    continue
                with self.subTest(method=f"{owner.__name__}.{name}"):
                    signature = inspect.signature(method)
                    if name != "__init__":
                        self.assertIsNot(signature.return_annotation, inspect.Signature.empty)


if __name__ == "__main__":
    unittest.main()
