#!/usr/bin/env bash
# Formats every C++ file of the tree in place as .clang-format states it.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' '*.inc' | xargs -0 clang-format-14 -i
