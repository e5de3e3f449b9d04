#!/usr/bin/env bash
# Runs the example notebook (examples/first_hour.ipynb) in a Jupyter kernel,
# renders it to HTML and takes a picture of it with headless Chromium
# (Debian's chromium), as a notebook user sees it: the default beam's and
# its solution's tables, and the plot of its deflection. The picture goes
# to the path given (default notebook.png).
set -euo pipefail
cd "$(dirname "$0")/.."
picture=$(realpath -m "${1:-notebook.png}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
PYTHONPATH="$PWD/build/python" PYDEVD_DISABLE_FILE_VALIDATION=1 \
  /usr/bin/python3 -m nbconvert --to html --execute --ExecutePreprocessor.timeout=300 \
  --output-dir "$work" examples/first_hour.ipynb
chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --hide-scrollbars --window-size=1100,2300 \
  --screenshot="$picture" "file://$work/first_hour.html"
echo "saved $picture"
