"""docs/accuracy.md's validation table is what tools/validation_table.py prints."""

import os
import subprocess
import sys
import unittest

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class ValidationTable(unittest.TestCase):
    def test_the_accuracy_page_holds_the_generated_table(self):
        table = subprocess.run([sys.executable, "-W", "error", os.path.join(SOURCE, "tools", "validation_table.py")],
                               check=True, capture_output=True, text=True).stdout
        self.assertEqual(len(table.splitlines()), 34)
        with open(os.path.join(SOURCE, "docs", "accuracy.md"), encoding="utf-8") as page:
            self.assertIn(table, page.read())


if __name__ == "__main__":
    unittest.main()
