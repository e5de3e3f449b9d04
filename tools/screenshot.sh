#!/usr/bin/env bash
# Saves pictures of the main window, the vibration shape window and the
# axial-force window after a default run (force load, f = 100), the shape
# window under a periodic load and the response window under a random load to
# docs/main-window.png, docs/shape-window.png, docs/axial-force-window.png,
# docs/periodic-shape-window.png and docs/random-response-window.png,
# on a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
tools/build.sh
xvfb-run -a -s "-screen 0 1280x800x24" build/src/ui/calculator/kvir --screenshot docs/main-window.png
xvfb-run -a -s "-screen 0 1280x800x24" build/src/ui/calculator/kvir --shape-screenshot docs/shape-window.png
xvfb-run -a -s "-screen 0 1280x800x24" build/src/ui/calculator/kvir --axial-force-screenshot docs/axial-force-window.png
xvfb-run -a -s "-screen 0 1280x800x24" build/src/ui/calculator/kvir --periodic-screenshot docs/periodic-shape-window.png
xvfb-run -a -s "-screen 0 1280x800x24" build/src/ui/calculator/kvir --random-screenshot docs/random-response-window.png
echo "saved docs/main-window.png, docs/shape-window.png, docs/axial-force-window.png, docs/periodic-shape-window.png and docs/random-response-window.png"
