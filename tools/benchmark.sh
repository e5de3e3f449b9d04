#!/usr/bin/env bash
# Times kvir's frequency engine side by side with the reference a user
# would reach for instead: a general finite-element assembly of the same
# beam with a banded LAPACK solve (../shared/anchors/fe_banded, or the
# folder in KVIR_ANCHOR_DIR). Both are built here, the reference in
# build-bench/ (ignored by git), and run in turns within one go, so that
# both see the same load on a shared machine. Prints the medians.
#
#   bash tools/benchmark.sh [rounds]     (default 3 rounds of the sweeps)
#
# The reference sweeps 1000 frequencies on one thread; two copies run at
# once stand for its two threads, and 10^4 frequencies take five times
# their time.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
anchor_src=${KVIR_ANCHOR_DIR:-../shared/anchors/fe_banded}
if [ ! -f "$anchor_src/build.sh" ]; then
  echo "benchmark.sh: no reference solver in $anchor_src (set KVIR_ANCHOR_DIR)" >&2
  exit 2
fi

tools/deps.sh
# The reference links LAPACK and OpenBLAS.
missing=()
for p in liblapacke-dev libopenblas-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
tools/build.sh
out=build-bench
mkdir -p "$out/anchor"
sh "$anchor_src/build.sh" "$out/anchor" > /dev/null
anchor="$out/anchor/fe_banded_refblas"
bench=build/bench/kvir_bench
export OPENBLAS_NUM_THREADS=1

# Median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
rm -f "$out"/kvir_sweeps.csv "$out"/anchor_sweeps.txt
for round in $(seq "$rounds"); do
  echo "round $round of $rounds: sweeps" >&2
  "$bench" --benchmark_filter='^(sweep/.*threads:2/.*extended:0|engineSweep/.*threads:2/)' \
           --benchmark_format=csv 2> /dev/null | grep -E '^"(sweep|engineSweep).*_median"' >> "$out/kvir_sweeps.csv"
  "$anchor" --sweep-only > "$out/anchor_a.txt" &
  "$anchor" --sweep-only > "$out/anchor_b.txt"
  wait
  cat "$out/anchor_a.txt" "$out/anchor_b.txt" >> "$out/anchor_sweeps.txt"
done
echo "per node: kvir" >&2
# One family per run: the CSV output wants the same counters in every row.
"$bench" --benchmark_filter='^BM_FrequencyEngine' --benchmark_format=csv 2> /dev/null | grep -E '^"BM_' \
  > "$out/kvir_nodes.csv"
"$bench" --benchmark_filter='^BM_SolveVariantA/160$' --benchmark_repetitions=5 --benchmark_format=csv 2> /dev/null \
  | grep -E '^"BM_SolveVariantA/160_median"' > "$out/kvir_single.csv"
echo "per node: reference" >&2
"$anchor" > "$out/anchor_full.txt"
echo "whole processes" >&2
cli=build/src/cli/kvir-cli
# Median wall time [ms] of 21 runs of a command, its output discarded.
# Bash's own clock (EPOCHREALTIME, in microseconds): no process of its own
# is started between the two readings.
process_ms() {
  for i in $(seq 21); do
    start=$EPOCHREALTIME; "$@" > /dev/null; stop=$EPOCHREALTIME
    echo "$start $stop"
  done | awk '{ print ($2 - $1) * 1000 }' | median | awk '{ printf "%.1f", $1 }'
}
true_ms=$(process_ms /bin/true)
start_ms=$(process_ms "$cli" sweep --from 0 --to 1 --steps 2)
sweep_ms=$(process_ms "$cli" sweep --from 0 --to 5000 --steps 10000 --node 80)
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

# Field key=value of RESULT lines that match a pattern.
anchor_field() { grep -E "$1" "$2" | tr ' ' '\n' | sed -n "s/^$3=//p"; }
# real_time [ms] of CSV rows whose name matches a pattern.
kvir_ms() { grep -E "$1" "$out/kvir_sweeps.csv" | cut -d, -f3 | median; }
# One line of the closing summary: what, now, goal.
goal_row() { printf '%-58s %12s %12s\n' "$1" "$2" "$3"; }

echo
echo "10^4 frequencies, n = 160, two threads: median wall time [ms] of $rounds rounds"
printf '%-10s %-10s %14s %14s %14s %8s\n' variant kept sweep engine reference ratio
for v in 0 1; do
  m=$([ "$v" = 0 ] && echo 2 || echo 6)
  ref=$(anchor_field "kind=sweep .*m=$m " "$out/anchor_sweeps.txt" band_us | median | awk '{ printf "%.1f", 5 * $1 / 1000 }')
  for kept in 1 0; do
    name=$([ "$v" = 0 ] && echo A || echo B+)
    what=$([ "$kept" = 1 ] && echo "load node" || echo "every node")
    s=$(kvir_ms "^\"sweep/variant:$v/threads:2/loadNodeOnly:$kept/")
    e=$(kvir_ms "^\"engineSweep/variant:$v/threads:2/loadNodeOnly:$kept/")
    eval "sweep_${v}_${kept}=$s engine_${v}_${kept}=$e reference_${v}=$ref"
    printf '%-10s %-10s %14.1f %14.1f %14s %7.1fx\n' "$name" "$what" "$s" "$e" "$ref" "$(echo "$ref $e" | awk '{ print $1 / $2 }')"
  done
done
echo "(sweep: sweepFrequencies with its result allocated; engine: the engine's share into kept storage;"
echo " reference: five times the median 1000-frequency sweep of two reference copies run at once)"

echo
echo "ns per node and frequency, one thread"
printf '%-8s %-8s %10s %10s %10s %10s\n' variant target 160 1000 10000 100000
for v in 0 1; do
  for t in 0 1 2; do
    row=$(grep -E "^\"BM_FrequencyEngine/variant:$v/target:$t/" "$out/kvir_nodes.csv" || true)
    [ -n "$row" ] || continue
    label=$(echo "$row" | head -1 | awk -F, '{ gsub(/"/, "", $8); print $8 }')
    values=$(echo "$row" | awk -F, '{ printf " %10.1f", $NF * 1e9 }')
    [ "$label" = "AVX-512" ] && eval "avx512_$v=$(echo "$values" | awk '{ print $1 }')"
    printf '%-8s %-8s%s\n' "$([ "$v" = 0 ] && echo A || echo B+)" "$label" "$values"
  done
  m=$([ "$v" = 0 ] && echo 2 || echo 6)
  printf '%-8s %-8s' "$([ "$v" = 0 ] && echo A || echo B+)" reference
  for n in 160 1000 10000 100000; do
    printf ' %10s' "$(anchor_field "kind=band .*m=$m n=$n " "$out/anchor_full.txt" ns_per_node | head -1)"
  done
  echo
done

echo
single=$(cut -d, -f4 "$out/kvir_single.csv")
ref160=$(anchor_field "kind=band .*m=2 n=160 " "$out/anchor_full.txt" tot_us | head -1)
echo "single extended Variant A solve, n = 160: $single us (CPU time, median of 5; reference planar solve: $ref160 us)"

echo
echo "where the user feels it: now and goal (wall times; the reference as above)"
# The whole-process goals were set where /bin/true took 2 ms; the rows
# "beyond /bin/true" hold kvir's own share against the same goals.
goal_row "" now goal
goal_row "engine, 10^4 frequencies, load node, 2 threads, A [ms]" "$engine_0_1" "<= 10"
goal_row "engine, 10^4 frequencies, load node, 2 threads, B+ [ms]" "$engine_1_1" "<= 8"
goal_row "AVX-512 kernel, n = 160, one thread, A [ns per node, f]" "${avx512_0:-n/a}" "<= 18"
goal_row "AVX-512 kernel, n = 160, one thread, B+ [ns per node, f]" "${avx512_1:-n/a}" "<= 14"
goal_row "kvir-cli sweep 10^4 f, --node 80, whole process, A [ms]" "$sweep_ms" "<= 20"
goal_row "  the same beyond /bin/true [ms]" "$(echo "$sweep_ms $true_ms" | awk '{ printf "%.1f", $1 - $2 }')" "<= 18"
goal_row "  the reference's sweep against it [x]" "$(echo "$reference_0 $sweep_ms" | awk '{ printf "%.1f", $1 / $2 }')" ">= 6"
goal_row "kvir-cli start, sweep --steps 2 [ms] (/bin/true: $true_ms)" "$start_ms" "<= 3.5"
goal_row "  the same beyond /bin/true [ms]" "$(echo "$start_ms $true_ms" | awk '{ printf "%.1f", $1 - $2 }')" "<= 1.5"
goal_row "sweep keeping every node, A: whole / engine's share" "$(echo "$sweep_0_0 $engine_0_0" | awk '{ printf "%.2f", $1 / $2 }')" "<= 1.5"
goal_row "single extended Variant A solve, n = 160 [us CPU]" "$single" "<= 110"
