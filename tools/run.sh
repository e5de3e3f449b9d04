#!/usr/bin/env bash
# Installs the dependencies, builds, and starts the calculator. Without a
# display the calculator says so and points to the command-line tool.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
tools/build.sh
exec build/src/ui/calculator/kvir "$@"
