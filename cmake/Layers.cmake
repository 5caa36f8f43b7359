# A layer is one static library (NAME_lib) built from every .cpp below its folder, so adding a
# file edits no list. Headers are included from src/ as "engine/...", "framework/...".
# Programs link the layer through NAME, which takes the whole archive: a file that only
# registers a component type with the type registry would otherwise be dropped by the linker.
# Folders named after EXCLUDE belong to a library of their own that the layer links instead, so
# every object is in one library only.
function(brindle_layer name folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  foreach(excluded ${layer_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
  endforeach()
  # A layer with no sources yet still links: it gets one generated translation unit.
  set(anchor ${CMAKE_CURRENT_BINARY_DIR}/${name}_layer.cpp)
  if(NOT EXISTS ${anchor})
    file(WRITE ${anchor} "// Generated: keeps the ${name} library non-empty.\nnamespace brindle { int ${name}_layer = 0; }\n")
  endif()
  add_library(${name}_lib STATIC ${sources} ${anchor})
  target_include_directories(${name}_lib PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${name}_lib PUBLIC BRINDLE_BUILD_NUMBER=${BRINDLE_BUILD_NUMBER})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_lib>")
  target_precompile_headers(${name}_lib PRIVATE
    <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <utility> <variant> <vector>)
endfunction()

# Tests of one layer: every .cpp below tests/<folder> in one GoogleTest program.
function(brindle_tests name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/NoUnexpectedErrors.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "BRINDLE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
