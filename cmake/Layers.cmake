# A layer is one static library built from every .cpp below its folder, so adding a file
# edits no list. Headers are included from src/ as "engine/...", "framework/...".
function(brindle_layer name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  # A layer with no sources yet still links: it gets one generated translation unit.
  set(anchor ${CMAKE_CURRENT_BINARY_DIR}/${name}_layer.cpp)
  if(NOT EXISTS ${anchor})
    file(WRITE ${anchor} "// Generated: keeps the ${name} library non-empty.\nnamespace brindle { int ${name}_layer = 0; }\n")
  endif()
  add_library(${name} STATIC ${sources} ${anchor})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${name} PUBLIC BRINDLE_BUILD_NUMBER=${BRINDLE_BUILD_NUMBER})
  target_precompile_headers(${name} PRIVATE
    <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <utility> <variant> <vector>)
endfunction()

# Tests of one layer: every .cpp below tests/<folder> in one GoogleTest program.
function(brindle_tests name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;BRINDLE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
