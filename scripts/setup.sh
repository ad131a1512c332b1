# Sourced by run.sh and test.sh: installs the Debian packages the build needs, where missing.
# Uses apt-get, with sudo when not root. Safe to run again and again.

tarvelo_packages=(
  g++ cmake ninja-build pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  libmpfr-dev libgmp-dev
  qt6-base-dev libgl-dev libedit-dev
  fonts-wqy-microhei qt6-translations-l10n desktop-file-utils appstream
  clang libclang-rt-14-dev
  libgmp-dev libmpfr-dev
)

# What scripts/cross.sh needs besides the above: the cross compiler, qemu-user, and the target's
# libraries through Debian multiarch (@arch@ stands for the Debian architecture, such as arm64).
tarvelo_cross_packages=(
  g++-aarch64-linux-gnu qemu-user-static
  libmpfr-dev:@arch@ libgmp-dev:@arch@ libgtest-dev:@arch@
)

tarvelo_install_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures (once) and builds the Release tree in build/release: the given targets, or everything.
tarvelo_build_release() {
  if [ ! -f build/release/CMakeCache.txt ]; then
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
  fi
  if [ $# -gt 0 ]; then
    cmake --build build/release --target "$@"
  else
    cmake --build build/release
  fi
}

# Configures (once) and builds the portable tree in build/portable (the extended format without the
# x87, no window, no benchmarks): the given targets, or everything.
tarvelo_build_portable() {
  if [ ! -f build/portable/CMakeCache.txt ]; then
    cmake -S . -B build/portable -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVELO_EXTENDED=portable \
      -DTARVELO_BUILD_GUI=OFF -DTARVELO_BUILD_BENCHMARKS=OFF
  fi
  if [ $# -gt 0 ]; then
    cmake --build build/portable --target "$@"
  else
    cmake --build build/portable
  fi
}
