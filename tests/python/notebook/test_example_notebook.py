"""The example notebook runs top to bottom in a fresh kernel, as a newcomer
runs it, and shows its results as tables and plots."""

import os
import unittest

import nbclient
import nbformat

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "examples")


class ExampleNotebook(unittest.TestCase):
    def test_the_first_hour_runs_and_shows_tables_and_plots(self):
        notebook = nbformat.read(os.path.join(EXAMPLES, "first_hour.ipynb"), as_version=4)
        nbclient.NotebookClient(notebook, timeout=300, kernel_name="python3",
                                resources={"metadata": {"path": EXAMPLES}}).execute()
        outputs = [(cell.source, output) for cell in notebook.cells if cell.cell_type == "code"
                   for output in cell.outputs]
        errors = [output for _, output in outputs if output.output_type == "error"]
        self.assertEqual(errors, [])
        html = {source: output.data["text/html"] for source, output in outputs if "text/html" in output.get("data", {})}
        pictures = [source for source, output in outputs if "image/png" in output.get("data", {})]
        shown = "\n".join(html.values())
        for caption in ("kvir.Beam()", "kvir.Solution", "kvir.Sweep", "kvir.ContinuumEstimate"):
            self.assertIn(caption, shown)
        self.assertIn("largest |W|", html["s = beam.solve(100)  # f = 100 rad/s, variant A, a force at u3\ns"])
        self.assertEqual(len(pictures), 5, pictures)
        table = next(text for source, text in html.items() if source.startswith("from distributed import Client"))
        self.assertIn("<th>f1</th>", table)
        self.assertIn("<th>T_cr</th>", table)


if __name__ == "__main__":
    unittest.main()
