#!/usr/bin/env bash
# Installs the dependencies, builds, and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
tools/build.sh
exec build/src/cli/kvir-cli solve --format table "$@"
