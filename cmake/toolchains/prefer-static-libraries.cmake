# Included after project() by a cross toolchain file: find_library takes a static library wherever
# there is one (MPFR, GMP, GoogleTest), so that the programs need only the C and C++ runtimes. It
# must come after project(), since the platform settings that project() loads set the suffixes.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
