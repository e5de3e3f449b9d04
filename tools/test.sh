#!/usr/bin/env bash
# Installs the dependencies, builds, and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
tools/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
