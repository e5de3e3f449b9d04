#!/usr/bin/env bash
# Checks the tree's form: every C++ file as .clang-format states it
# (clang-format-14), every Python file as .flake8 states it. Prints the
# files that differ and fails; tools/format.sh formats the C++ in place.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' '*.inc' | xargs -0 clang-format-14 --dry-run --Werror
/usr/bin/python3 -m flake8 $(git ls-files '*.py')
