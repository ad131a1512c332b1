#!/usr/bin/env bash
# Builds the Debian package build/package/tarvelo_<version>_<arch>.deb with CPack, from a Release
# build with Debian's hardening flags, and checks it with lintian (errors fail the script).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
tarvelo_install_packages "${tarvelo_packages[@]}" dpkg-dev lintian

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B build/deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DTARVELO_BUILD_TESTS=OFF -DTARVELO_BUILD_BENCHMARKS=OFF -DTARVELO_BUILD_FUZZERS=OFF -DTARVELO_SANITIZE=OFF
cmake --build build/deb --target tarvelo tarvelo-cli

rm -rf build/deb/cpack
(cd build/deb && cpack -G DEB -B "$PWD/cpack")
mkdir -p build/package
deb=$(find build/deb/cpack -maxdepth 1 -name 'tarvelo_*.deb')
mv -f "$deb" build/package/
deb="build/package/$(basename "$deb")"
echo "Package: $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
# lintian exits non-zero on errors only (warnings are shown).
lintian --fail-on error --info "$deb"
