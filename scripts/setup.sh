# Sourced by run.sh and test.sh: installs the Debian packages the build needs, where missing.
# Uses apt-get, with sudo when not root. Safe to run again and again.

# What building and running the calculator needs (run.sh).
tarvelo_packages=(
  g++ cmake ninja-build pkg-config make
  libmpfr-dev libgmp-dev
  qt6-base-dev libgl-dev libedit-dev
  fonts-wqy-microhei qt6-translations-l10n
)
# What the tests, the benchmarks and the fuzz targets need besides (test.sh).
tarvelo_test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream
  clang libclang-rt-14-dev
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

# Configures a preset of CMakePresets.json, with any extra -D options. Run every time: it is quick when
# nothing changed, and a changed preset or option applies to the existing tree.
tarvelo_configure() {
  cmake --preset "$@"
}

# Configures (as tarvelo_configure) and builds the Release tree in build/release: the given targets,
# or everything (the window, tarvelo-cli, the tests and the benchmarks).
tarvelo_build_release() {
  tarvelo_configure release
  cmake --build --preset release ${1:+--target "$@"}
}

# The same for the portable tree in build/portable (the extended format without the x87, no window,
# no benchmarks).
tarvelo_build_portable() {
  tarvelo_configure portable
  cmake --build --preset portable ${1:+--target "$@"}
}
