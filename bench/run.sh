#!/usr/bin/env bash
# Every benchmark beside its peer, in one go: builds a Release tree, runs each pair side by side
# (interleaved repetitions, so that the load of a shared machine falls on both alike), and prints the
# table of figures that bench/README.md shows. A peer that is not installed (muparser, qalc, Xvfb)
# is skipped, and the table says what was not measured.
#
#   bench/run.sh [--quick]
#
# --quick: fewer repetitions and runs, for a first look. TARVELO_BENCH_BUILD names the build tree
# (default build/bench); the raw results and the table go to its results/ folder. The request and
# number-text benchmarks also run on the portable extended format, built beside it in the tree
# TARVELO_BENCH_PORTABLE_BUILD (default build/bench-portable), so the table shows both paths.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${TARVELO_BENCH_BUILD:-$root/build/bench}
portable=${TARVELO_BENCH_PORTABLE_BUILD:-$root/build/bench-portable}
out=$build/results
reps=9
window_runs=31
cli_repeat=10000
if [ "${1:-}" = "--quick" ]; then
  reps=3
  window_runs=9
  cli_repeat=2000
fi

echo "== building $build (Release)"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVELO_BUILD_TESTS=OFF >/dev/null
fi
# Only the programs measured here, and of those only the ones this machine can build.
known=$(cmake --build "$build" --target help)
targets=()
for target in peer_bench number_text_bench request_bench huge_input_bench tarvelo-cli tarvelo bare_window \
  window_start_bench; do
  grep -q "^$target:" <<<"$known" && targets+=("$target")
done
cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null
echo "== building $portable (Release, portable extended format)"
if [ ! -f "$portable/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$portable" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVELO_BUILD_TESTS=OFF \
    -DTARVELO_BUILD_GUI=OFF -DTARVELO_EXTENDED=portable >/dev/null
fi
cmake --build "$portable" -j2 --target peer_bench number_text_bench >/dev/null
mkdir -p "$out"
rm -f "$out"/*.json "$out"/*.txt

# Google Benchmark programs: medians of interleaved repetitions, in JSON for the table.
run_bench() {  # name program [arguments...]
  local name=$1 program=$2
  shift 2
  if [ ! -x "$program" ]; then
    echo "   $(basename "$program") was not built: skipped"
    return
  fi
  "$program" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_out="$out/$name.json" --benchmark_out_format=json \
    "$@" >"$out/$name.log" 2>&1 || echo "   $(basename "$program") failed: see $out/$name.log"
  grep -i 'skipped\|not found' "$out/$name.log" || true
}

echo "== 1. a request beside muparser"
run_bench peer "$build/bench/peer_bench" --benchmark_min_time=0.1
echo "== 2. number text beside snprintf and strtold"
run_bench number_text "$build/bench/number_text_bench" --benchmark_min_time=0.1
echo "== 1p, 2p. the same on the portable extended format"
run_bench peer_portable "$portable/bench/peer_bench" --benchmark_min_time=0.1
run_bench number_text_portable "$portable/bench/number_text_bench" --benchmark_min_time=0.1
echo "== 5. a request through the window with a long history"
run_bench request "$build/bench/request_bench" --benchmark_min_time=0.3
echo "== 6. hostile input from 1 KB to 1 MB"
if [ -x "$build/bench/huge_input_bench" ]; then
  "$build/bench/huge_input_bench" --benchmark_out="$out/huge.json" --benchmark_out_format=json \
    >"$out/huge.log" 2>&1 || echo "   huge_input_bench failed: see $out/huge.log"
else
  echo "   huge_input_bench was not built: skipped"
fi

# 3. Lines of standard input per second. qalc takes tens of milliseconds a line, so it reads the
# lines once while tarvelo-cli reads them many times over; three rounds, alternating, medians.
echo "== 3. tarvelo-cli beside qalc -t"
lines=$out/lines.txt
terms() {  # n single-digit terms: 1+2+...+9+1+...
  local n=$1 k text=""
  for ((k = 0; k < n; k++)); do text+="${text:++}$((k % 9 + 1))"; done
  echo "$text"
}
{
  echo "sin(1)+(-2+(3-4))*20/100"
  echo "1+2*3-4/2"
  echo "max(1,2,3,4,5)"
  echo "sqrt(2)*sqrt(2)"
  echo "((1+2)*(3+4))/5"
  terms 10
  terms 100
} >"$lines"
many=$out/lines_many.txt
for ((k = 0; k < cli_repeat; k++)); do cat "$lines"; done >"$many"
now() { date +%s.%N; }
rate() { awk -v n="$1" -v a="$2" -v b="$3" 'BEGIN { printf "%.6f\n", n / (b - a) }'; }
median3() { printf '%s\n' "$@" | sort -g | sed -n 2p; }
cli_rates=() qalc_rates=()
for round in 1 2 3; do
  start=$(now)
  "$build/cli/tarvelo-cli" <"$many" >/dev/null
  cli_rates+=("$(rate "$(wc -l <"$many")" "$start" "$(now)")")
  if command -v qalc >/dev/null; then
    start=$(now)
    qalc -t <"$lines" >/dev/null
    qalc_rates+=("$(rate "$(wc -l <"$lines")" "$start" "$(now)")")
  fi
done
echo "cli_lines_per_s $(median3 "${cli_rates[@]}")" >"$out/cli.txt"
if [ ${#qalc_rates[@]} -gt 0 ]; then
  echo "qalc_lines_per_s $(median3 "${qalc_rates[@]}")" >>"$out/cli.txt"
else
  echo "   qalc is not installed: tarvelo-cli measured alone"
fi
cat "$out/cli.txt"

# 4. The window's start, under an Xvfb of its own with no window manager.
echo "== 4. the window's start beside a bare Qt window"
if command -v Xvfb >/dev/null && [ -x "$build/bench/window_start_bench" ] && [ -x "$build/ui/tarvelo" ]; then
  display=90
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  DISPLAY=":$display" "$build/bench/window_start_bench" --runs "$window_runs" \
    "$build/bench/bare_window" "$build/ui/tarvelo" >"$out/window.txt"
  grep -E '^(median|ratio)' "$out/window.txt"
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  trap - EXIT
else
  echo "   Xvfb, window_start_bench or the window is missing: skipped"
fi

echo "== figures"
if command -v python3 >/dev/null; then
  python3 "$here/summarize.py" "$out" | tee "$out/summary.md"
else
  echo "python3 is missing: the raw results are in $out"
fi
