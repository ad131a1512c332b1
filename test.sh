#!/usr/bin/env bash
# Installs what the build needs, builds, and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

tarvelo_install_packages "${tarvelo_packages[@]}" "${tarvelo_test_packages[@]}"
tarvelo_build_release
ctest --preset release -j "$(nproc)"
# The portable extended format: the same tests, which must give the same answers.
tarvelo_build_portable
ctest --preset portable -j "$(nproc)"
# Both paths give the same answers: 20,000 generated requests at every decimals choice.
scripts/compare.sh --count 20000 build/release/cli/tarvelo-cli build/portable/cli/tarvelo-cli
# aarch64, cross-built: its tests and the same comparison against this machine's build, under qemu.
scripts/cross.sh aarch64
# Hostile input: the unit tests again under ASan + UBSan, then a short run of every fuzz target.
scripts/sanitize.sh
scripts/fuzz.sh 60
