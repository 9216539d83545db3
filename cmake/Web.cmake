# The browser build: what differs when the project is configured with emscripten (emcmake, or
# scripts/build-web). Included from the top level before any of our targets exists.
#
# The libraries come from the WebAssembly prefix made by scripts/web/build-libs, named as
# CMAKE_PREFIX_PATH and CMAKE_FIND_ROOT_PATH (pkg-config looks in its lib/pkgconfig). Test programs
# run under Node with the host's files (NODERAWFS), the game runs as a page.
set(BRAMBLEWICK_WEB ON)
list(GET CMAKE_PREFIX_PATH 0 BW_WEB_PREFIX)
if(NOT BW_WEB_PREFIX OR NOT EXISTS "${BW_WEB_PREFIX}/include/nlohmann/json.hpp")
  message(FATAL_ERROR "The browser build needs the WebAssembly library prefix of scripts/web/build-libs as "
                      "CMAKE_PREFIX_PATH (scripts/build-web sets it up)")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${BW_WEB_PREFIX}/lib/pkgconfig")
set(OPENSSL_ROOT_DIR "${BW_WEB_PREFIX}")

# The game reports errors with exceptions: emscripten only catches them when told so, at compile
# and at link time. What libc++ 14 lacks of C++20 comes from one header of ours, given to every C++
# file of the build (and to none of the native build).
add_compile_options(-fexceptions "SHELL:$<$<COMPILE_LANGUAGE:CXX>:-include ${PROJECT_SOURCE_DIR}/platform/web/LibcxxCompat.h>")
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# nlohmann-json is headers only; the prefix holds a copy of the nlohmann/ folder alone (the host's
# /usr/include would shadow the WebAssembly C library).
add_library(nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json SYSTEM INTERFACE "${BW_WEB_PREFIX}/include")
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
set(nlohmann_json_FOUND TRUE)

# Test programs are Node programs: the host's files for their test data, the exit status for ctest.
function(bw_web_node_program target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
find_program(BW_NODE node REQUIRED)
# Node 20's own fetch breaks this emscripten's loading of the .wasm file.
set(CMAKE_CROSSCOMPILING_EMULATOR "${BW_NODE};--no-experimental-fetch" CACHE STRING "" FORCE)
