# Benchmarks side by side with peers. Each peer is optional: where it is missing the benchmark is
# still built, runs without it and says what it skipped.
find_package(PkgConfig)
if(PkgConfig_FOUND)
  pkg_check_modules(MUPARSER IMPORTED_TARGET muparser)
  pkg_check_modules(XCB IMPORTED_TARGET xcb)
endif()

# A request from text beside muparser's parse and evaluation.
add_executable(peer_bench peer_bench.cpp)
target_link_libraries(peer_bench PRIVATE tarvelo_model benchmark::benchmark)
if(MUPARSER_FOUND)
  target_link_libraries(peer_bench PRIVATE PkgConfig::MUPARSER)
  target_compile_definitions(peer_bench PRIVATE TARVELO_HAVE_MUPARSER)
else()
  message(STATUS "muparser not found (libmuparser-dev): peer_bench measures the request alone")
endif()

# The window's start beside a bare Qt window with the same controls, timed from outside by an X
# client that watches the screen.
if(TARGET tarvelo_window)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_executable(bare_window bare_window.cpp)
  target_link_libraries(bare_window PRIVATE tarvelo_model tarvelo_version Qt6::Widgets)
  if(XCB_FOUND)
    add_executable(window_start_bench window_start_bench.cpp)
    target_link_libraries(window_start_bench PRIVATE PkgConfig::XCB)
  else()
    message(STATUS "xcb not found (libxcb1-dev): window_start_bench is not built")
  endif()
endif()
