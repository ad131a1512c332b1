# Each target may include only what it links. Headers are written "engine/x.h", "app/x.h", "ui/x.h",
# "cli/x.h", but the project's root is on no include path: a target gets a root of its own in the
# build tree, include/<target>/, that holds one symbolic link per source folder it names. A library
# names its own folder PUBLIC, so what links tarvelo_model sees "app/" and "engine/" and the engine
# sees only "engine/"; a test or benchmark names its helper folders PRIVATE.
#
#   tarvelo_include_folders(<target> <PUBLIC|PRIVATE|INTERFACE> <folder>...)
function(tarvelo_include_folders target scope)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  # Made afresh at each configure, so a folder taken off the list is gone from the root too (the
  # links are removed, never followed).
  file(REMOVE_RECURSE "${root}")
  foreach(folder IN LISTS ARGN)
    set(link "${root}/${folder}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} "${root}")
endfunction()
