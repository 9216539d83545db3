# Sanitizer and fuzzing builds. Included from the top level before any of our targets exists, so the
# flags below reach every library, tool, test and benchmark of the project (the prebuilt system
# libraries stay as they are).
#
#   -DBRAMBLEWICK_SANITIZE=address,undefined   AddressSanitizer and UndefinedBehaviorSanitizer
#   -DBRAMBLEWICK_SANITIZE=thread              ThreadSanitizer
#   -DBRAMBLEWICK_FUZZ=ON                      libFuzzer targets in fuzz/ (clang only); sanitizes
#                                              with address,undefined unless told otherwise
#
# Every report stops the program (-fno-sanitize-recover=all), so undefined behaviour fails the test
# that ran into it instead of scrolling past in its output.

set(BRAMBLEWICK_SANITIZE "" CACHE STRING "Sanitizers for all targets: empty, address,undefined or thread")
set_property(CACHE BRAMBLEWICK_SANITIZE PROPERTY STRINGS "" "address,undefined" "thread")
option(BRAMBLEWICK_FUZZ "Build the libFuzzer targets (clang only)" OFF)

set(_bw_sanitizers "${BRAMBLEWICK_SANITIZE}")
if(BRAMBLEWICK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BRAMBLEWICK_FUZZ needs clang (libFuzzer); configure with -DCMAKE_CXX_COMPILER=clang++-14 "
                        "-DCMAKE_C_COMPILER=clang-14")
  endif()
  if(_bw_sanitizers STREQUAL "")
    set(_bw_sanitizers "address,undefined")
  endif()
endif()

if(NOT _bw_sanitizers STREQUAL "")
  string(REPLACE "," ";" _bw_sanitizer_list "${_bw_sanitizers}")
  foreach(_bw_sanitizer IN LISTS _bw_sanitizer_list)
    if(NOT _bw_sanitizer MATCHES "^(address|undefined|thread)$")
      message(FATAL_ERROR "BRAMBLEWICK_SANITIZE: unknown sanitizer \"${_bw_sanitizer}\" "
                          "(use address,undefined or thread)")
    endif()
  endforeach()
  if("thread" IN_LIST _bw_sanitizer_list AND "address" IN_LIST _bw_sanitizer_list)
    message(FATAL_ERROR "BRAMBLEWICK_SANITIZE: thread and address cannot be combined")
  endif()
  # gcc leaves float-to-integer overflow out of "undefined"; saves and data files carry floats that
  # end up as integers, so it is checked too.
  if("undefined" IN_LIST _bw_sanitizer_list)
    string(APPEND _bw_sanitizers ",float-cast-overflow")
  endif()
  set(_bw_sanitize_flags -fsanitize=${_bw_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_bw_sanitize_flags})
  add_link_options(${_bw_sanitize_flags})
  # gcc's instrumentation hides the sizes of objects from its buffer-size warnings, which then report
  # overflows that cannot happen; the plain build keeps these warnings as errors.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(bw_warnings INTERFACE -Wno-format-truncation -Wno-format-overflow -Wno-stringop-overflow
                        -Wno-maybe-uninitialized)
  endif()
  # clang warns when a class is declared as a struct elsewhere, which matters to the Microsoft ABI
  # only; gcc, the compiler of the plain build, has no such warning.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(bw_warnings INTERFACE -Wno-mismatched-tags)
  endif()
  message(STATUS "Bramblewick: sanitizing with ${_bw_sanitizers}")
endif()

if(BRAMBLEWICK_FUZZ)
  # Coverage feedback everywhere; only the fuzz executables link libFuzzer's main (fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link)
  # The fuzz smoke tests are ctest entries even when the other tests are not built.
  enable_testing()
  message(STATUS "Bramblewick: building the libFuzzer targets")
endif()

# fuzz/ needs the libraries it fuzzes and GoogleTest, so its targets are defined once the top-level
# file has defined every other part (its corpus replay tests are built in every configuration).
# A deferred call may not add a subdirectory, so the file is included into the top-level scope; it
# names its own files by absolute path.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL include ${PROJECT_SOURCE_DIR}/fuzz/CMakeLists.txt)

# bw_test_programs builds every test program and only what they need (the game program, which the
# signal tests start, but no tools or benchmarks): what the sanitizer passes of scripts/test run. In
# the sanitizer builds the test programs themselves compile without optimisation: they hold little
# but the checks, which run once, and their GoogleTest macros make them the slowest files to
# compile; the code under test keeps the optimisation of the build type.
function(_bw_test_programs)
  add_custom_target(bw_test_programs)
  get_property(_bw_targets DIRECTORY ${PROJECT_SOURCE_DIR}/tests PROPERTY BUILDSYSTEM_TARGETS)
  if(TARGET bw_tests_fuzz_corpus)
    list(APPEND _bw_targets bw_tests_fuzz_corpus)
  endif()
  foreach(_bw_target IN LISTS _bw_targets)
    get_target_property(_bw_type ${_bw_target} TYPE)
    if(_bw_type STREQUAL "EXECUTABLE")
      add_dependencies(bw_test_programs ${_bw_target})
      if(NOT _bw_sanitizers STREQUAL "")
        target_compile_options(${_bw_target} PRIVATE -O0)
      endif()
    endif()
  endforeach()
endfunction()
if(BRAMBLEWICK_TESTS AND EXISTS ${PROJECT_SOURCE_DIR}/tests/CMakeLists.txt)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _bw_test_programs)
endif()
