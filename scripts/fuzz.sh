#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build/fuzz) and runs each one for a fixed time over a
# copy of its seed corpus, so the repository is never written. Exits non-zero when any target finds
# a crash, a broken invariant, a sanitizer report, a leak or a hang; the input that did it is kept
# in build/fuzz/findings/.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET]     (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
targets=(request_fuzzer model_fuzzer evaluate_fuzzer number_text_fuzzer)

dir="${TARVELO_FUZZ_DIR:-build/fuzz}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DTARVELO_BUILD_FUZZERS=ON \
    -DTARVELO_BUILD_TESTS=OFF -DTARVELO_BUILD_BENCHMARKS=OFF -DTARVELO_BUILD_GUI=OFF
fi
cmake --build "$dir" --target "${targets[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$dir/findings"
failed=()
for target in "${targets[@]}"; do
  mkdir -p "$work/$target"
  cp fuzz/corpus/"$target"/* "$work/$target/"
  echo "== $target: ${seconds}s"
  if ! "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$dir/findings/$target-" \
      "$work/$target" >"$work/$target.log" 2>&1; then
    tail -n 60 "$work/$target.log"
    failed+=("$target")
  fi
  grep -E '^stat::number_of_executed_units' "$work/$target.log" | sed "s/^/   /" || true
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]} (inputs in $dir/findings/)" >&2
  exit 1
fi
echo "Fuzzing: no findings."
