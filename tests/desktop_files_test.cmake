# Installs the build into a scratch prefix, as `cmake --install` does for a user, and checks what
# the desktop sees there: the desktop entry and the AppStream metainfo pass their validators, and
# the icons and man pages are in place. Run by ctest: cmake -DBUILD=… -DPREFIX=… -P this file.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" OUTPUT_QUIET
                COMMAND_ERROR_IS_FATAL ANY)

set(id io.github.tarvelo.Tarvelo)
execute_process(COMMAND desktop-file-validate "${PREFIX}/share/applications/${id}.desktop"
                RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
# desktop-file-validate exits 0 on hints too: any line it prints is a finding.
if(failed OR NOT said STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${said}")
endif()
execute_process(COMMAND appstreamcli validate --no-net --pedantic "${PREFIX}/share/metainfo/${id}.metainfo.xml"
                RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
message(STATUS "appstreamcli: ${said}")
if(failed OR said MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "appstreamcli validate found errors or warnings")
endif()

foreach(path
    bin/tarvelo bin/tarvelo-cli share/man/man1/tarvelo.1
    share/icons/hicolor/scalable/apps/tarvelo.svg share/icons/hicolor/16x16/apps/tarvelo.svg
    share/icons/hicolor/24x24/apps/tarvelo.svg)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "cmake --install put no ${path} in place")
  endif()
endforeach()
