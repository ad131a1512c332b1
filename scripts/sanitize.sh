#!/usr/bin/env bash
# Builds the engine, the model, the terminal program, the window and the tests with AddressSanitizer
# and UndefinedBehaviorSanitizer (GCC, in build/sanitize) and runs every test there, the window's Qt
# tests on the offscreen platform. Any report from a sanitizer ends its test with a failure, so this
# exits non-zero on a finding. Qt and the system libraries are not instrumented; the few reports
# that come from inside them are suppressed in scripts/sanitize/, each entry with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."

dir="${TARVELO_SANITIZE_DIR:-build/sanitize}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  # GCC leaves float-to-integer overflow out of "undefined"; a conversion out of range is a bug here.
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=float-cast-overflow" \
    -DTARVELO_SANITIZE=ON -DTARVELO_BUILD_BENCHMARKS=OFF
fi
# A directory configured before the window was checked here gets it too.
cmake -S . -B "$dir" -DTARVELO_BUILD_GUI=ON >/dev/null
cmake --build "$dir" -j2

supp="$PWD/scripts/sanitize"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
