#!/usr/bin/env bash
# Builds the engine, tarvelo-cli and the tests that need no window for another machine, runs those
# tests under qemu-user, and compares the cross-built tarvelo-cli with this machine's on generated
# requests. Installs what it needs from Debian (apt-get, with sudo when not root).
#
#   scripts/cross.sh aarch64 [--count N]     (N requests for the comparison, 5000 by default)
#
# Output in build/cross-aarch64/; the program is build/cross-aarch64/cli/tarvelo-cli:
#   qemu-aarch64-static -L /usr/aarch64-linux-gnu build/cross-aarch64/cli/tarvelo-cli 1+1
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh

usage() {
  sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}
[ $# -ge 1 ] || usage
target=$1
shift
count=5000
while [ $# -gt 0 ]; do
  case "$1" in
    --count) count=${2:?}; shift 2 ;;
    *) usage ;;
  esac
done
case "$target" in
  aarch64) debian_arch=arm64 triple=aarch64-linux-gnu qemu=qemu-aarch64-static ;;
  *) echo "cross.sh: unknown target '$target' (known: aarch64)" >&2; exit 2 ;;
esac

# The cross compiler and qemu for this machine; the target's libraries through Debian multiarch.
if ! dpkg --print-foreign-architectures | grep -qx "$debian_arch"; then
  echo "Adding the Debian architecture $debian_arch"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" dpkg --add-architecture "$debian_arch"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi
tarvelo_install_packages "${tarvelo_cross_packages[@]/@arch@/$debian_arch}"

build=build/cross-$target
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Configured every time (quick when nothing changed), so a changed option applies to the tree.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$triple.cmake" "${launcher[@]}" \
  -DTARVELO_EXTENDED=portable -DTARVELO_LINE_EDITING=OFF -DBUILD_TESTING=ON \
  -DTARVELO_BUILD_GUI=OFF -DTARVELO_BUILD_BENCHMARKS=OFF -DTARVELO_BUILD_FUZZERS=OFF
cmake --build "$build"
"$qemu" -L "/usr/$triple" "$build/cli/tarvelo-cli" 1+1 | grep -qx '1+1 = 2' ||
  { echo "cross.sh: the $target tarvelo-cli does not print 1+1 = 2" >&2; exit 1; }
# Left out under qemu-user: a test that forks (qemu hangs in a forked child), and the memory tests,
# which take minutes emulated and measure nothing that depends on the machine.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 \
  -E '^(RequestMemory\.|HistoryFileTest\.TwoSessionsAtOnce)'

# The same answers as this machine's build (default path) on generated requests.
tarvelo_build_release tarvelo-cli tarvelo-requests
scripts/compare.sh --count "$count" build/release/cli/tarvelo-cli "$qemu -L /usr/$triple $build/cli/tarvelo-cli"
