# How our libraries are declared. Every library names the folders it compiles; a folder without a
# source file is a mistake in the build (a moved or misspelt folder), never an optional part.
#
#   bw_library(NAME DIRS dir... [PUBLIC target...] [PRIVATE target...] [EXCLUDE file...])
#
# compiles every .cpp file directly in the named folders (relative to the calling folder), minus
# EXCLUDE, with our warnings; the project root is its include path, so includes name files from there.
function(bw_sources out)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "DIRS;EXCLUDE")
  set(all)
  foreach(dir IN LISTS ARG_DIRS)
    get_filename_component(folder ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB found CONFIGURE_DEPENDS ${folder}/*.cpp)
    foreach(skip IN LISTS ARG_EXCLUDE)
      get_filename_component(skip ${skip} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      list(REMOVE_ITEM found ${skip})
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "${folder}: no source files")
    endif()
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(bw_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "DIRS;EXCLUDE;PUBLIC;PRIVATE")
  bw_sources(sources DIRS ${ARG_DIRS} EXCLUDE ${ARG_EXCLUDE})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE} bw_warnings)
endfunction()
