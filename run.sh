#!/usr/bin/env bash
# Installs what the build needs, builds a Release build and starts the calculator: the window where
# there is a display, else the terminal calculator.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

tarvelo_install_packages "${tarvelo_packages[@]}"
# The release tree without its tests and benchmarks, which need packages the calculator does not
# (./test.sh turns them back on in the same tree).
tarvelo_configure release -DBUILD_TESTING=OFF -DTARVELO_BUILD_BENCHMARKS=OFF >&2
cmake --build --preset release --target tarvelo tarvelo-cli >&2
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty): starting tarvelo-cli instead." >&2
  exec build/release/cli/tarvelo-cli "$@"
fi
exec build/release/ui/tarvelo "$@"
