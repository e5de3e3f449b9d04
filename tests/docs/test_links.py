"""Every relative link and picture of README.md and docs/*.md names a file
that exists, and every #anchor a heading of the page it points into."""

import glob
import os
import re
import unittest

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")


def anchors(path):
    """GitHub's anchors of a Markdown page: each heading in lower case,
    punctuation dropped, spaces as hyphens."""
    with open(path, encoding="utf-8") as page:
        headings = [line.lstrip("#").strip() for line in page if line.startswith("#")]
    return {re.sub(r"[^\w\- ]", "", h.lower()).replace(" ", "-") for h in headings}


class Links(unittest.TestCase):
    def test_every_link_resolves(self):
        pages = [os.path.join(SOURCE, "README.md")] + glob.glob(os.path.join(SOURCE, "docs", "*.md"))
        for page in pages:
            with open(page, encoding="utf-8") as text:
                targets = LINK.findall(text.read())
            for target in targets:
                if re.match(r"[a-z]+:", target):
                    continue
                with self.subTest(page=os.path.relpath(page, SOURCE), link=target):
                    name, _, anchor = target.partition("#")
                    path = os.path.normpath(os.path.join(os.path.dirname(page), name)) if name else page
                    self.assertTrue(os.path.exists(path), "no such file")
                    if anchor:
                        self.assertIn(anchor, anchors(path))


if __name__ == "__main__":
    unittest.main()
