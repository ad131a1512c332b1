#!/usr/bin/env bash
# Builds the engine, the model, the terminal program, the window and the tests with AddressSanitizer
# and UndefinedBehaviorSanitizer (GCC, in build/sanitize) and runs every test there, the window's Qt
# tests on the offscreen platform. Any report from a sanitizer ends its test with a failure, so this
# exits non-zero on a finding. Qt and the system libraries are not instrumented; the few reports
# that come from inside them are suppressed in scripts/sanitize/, each entry with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."

# The sanitize preset: GCC, Debug at -O1, ASan + UBSan, and float-to-integer overflow, which GCC
# leaves out of "undefined" but which is a bug here. TARVELO_SANITIZE_DIR names another tree.
dir="${TARVELO_SANITIZE_DIR:-build/sanitize}"
cmake --preset sanitize -B "$dir"
cmake --build "$dir" -j2

# The sanitizers' options and suppressions are the test preset's environment.
ctest --preset sanitize --test-dir "$dir" -j "$(nproc)"
