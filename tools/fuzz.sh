#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs each for the given
# number of seconds (default 45), starting from the seeds in fuzz/corpus/.
# What a run finds is kept in build-fuzz/corpus/; a crashing input is
# written to build-fuzz/ and ends the script with an error.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-45}"
tools/deps.sh
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKVIR_SANITIZE=ON -DKVIR_BUILD_FUZZ=ON -DKVIR_BUILD_GUI=OFF -DKVIR_BUILD_TESTS=OFF -DKVIR_BUILD_PYTHON=OFF \
      -DKVIR_BUILD_BENCH=OFF > /dev/null
cmake --build build-fuzz -j "$(nproc)" --target number_text_fuzz command_line_fuzz load_table_fuzz beam_file_fuzz \
      input_file_fuzz
for target in number_text command_line load_table beam_file input_file; do
  mkdir -p "build-fuzz/corpus/$target"
  log="build-fuzz/$target.log"
  status=0
  "build-fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix=build-fuzz/ "build-fuzz/corpus/$target" "fuzz/corpus/$target" > "$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz target $target failed; the input is in build-fuzz/" >&2
    exit "$status"
  fi
  echo "$target: $(grep -E '^Done' "$log")"
done
