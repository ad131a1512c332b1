# The Debian package, made by scripts/package.sh: `cpack -G DEB` in a build configured with
# CMAKE_INSTALL_PREFIX=/usr. Runtime dependencies come from dpkg-shlibdeps; the font and Qt's
# translations are only recommended, since the window works without them (with another font and
# Qt's English button texts).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvelo)
set(CPACK_PACKAGE_VENDOR "Tarvelo team")
set(CPACK_PACKAGE_CONTACT "Tarvelo team <tarvelo-team@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "expression calculator with exact 15-digit arithmetic")
# The summary above is the synopsis; this is the extended description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tarvelo evaluates whole arithmetic expressions such as sin(1)+(-2+(3-4))*20%,
with functions, percentages, factorials and symbols defined after @@
(a+b @@ a=1, b=2). Every intermediate value is carried as a number of 15
significant digits, so results follow exact, predictable rules.
.
The package holds the Qt window (tarvelo), whose texts are in Chinese, with a
history of every calculation, and the same calculator for the terminal
(tarvelo-cli).")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/tarvelo/tarvelo")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tarvelo_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's platform plugins are only recommended by Qt's libraries, yet the window cannot open without them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian's documentation files (copyright, the compressed changelog) and compressed man pages.
set(CPACK_TARVELO_PACKAGING_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/deb_files.cmake")
include(CPack)
