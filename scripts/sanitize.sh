#!/usr/bin/env bash
# Builds the engine, the model, the terminal program and the unit tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (GCC, in build/sanitize) and runs every test there. Any report from a
# sanitizer ends its test with a failure, so this exits non-zero on a finding.
set -euo pipefail
cd "$(dirname "$0")/.."

dir="${TARVELO_SANITIZE_DIR:-build/sanitize}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  # GCC leaves float-to-integer overflow out of "undefined"; a conversion out of range is a bug here.
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=float-cast-overflow" \
    -DTARVELO_SANITIZE=ON -DTARVELO_BUILD_GUI=OFF -DTARVELO_BUILD_BENCHMARKS=OFF
fi
cmake --build "$dir"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
