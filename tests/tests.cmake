# The test suite, included by CMakeLists.txt when BUILD_TESTING is on. Without
# GoogleTest or libvterm the door and its tools still build; only the tests
# that need them are left out.

# Nothing unportable may creep into the door: every portable source must
# compile freestanding for 16-bit DOS, with the DOS build's own flags.
include(cmake/dos-flags.cmake)
add_test(NAME portable_sources_compile_for_dos
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-portable ${DOS_CXX_FLAGS}
    -I${CMAKE_SOURCE_DIR}/src/platform -I${CMAKE_SOURCE_DIR}/src/platform/console
    -I${CMAKE_SOURCE_DIR}/src/doorkit
    -I${CMAKE_SOURCE_DIR}/src/bbsfiles -I${CMAKE_SOURCE_DIR}/src/screen
    -I${CMAKE_SOURCE_DIR}/src/door
    -I${CMAKE_CURRENT_BINARY_DIR}/generated -- ${PORTABLE_SOURCES})

set_tests_properties(portable_sources_compile_for_dos PROPERTIES LABELS build)

# A wrong-way include fails to compile: each probe includes a header of the
# layer above its own with exactly the include folders its layer's sources see.
foreach(probe screen_includes_door bbsfiles_includes_screen doorkit_includes_bbsfiles
    platform_includes_doorkit)
  string(REGEX MATCH "^[a-z]+" layer ${probe})
  add_library(${probe} OBJECT EXCLUDE_FROM_ALL tests/layers/${probe}.cpp)
  target_include_directories(${probe} PRIVATE $<TARGET_PROPERTY:${layer},INCLUDE_DIRECTORIES>)
  target_link_libraries(${probe} PRIVATE ${layer})  # and those of the layers below it
  add_test(NAME layer_rule_${probe}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${probe})
  set_tests_properties(layer_rule_${probe} PROPERTIES
    PASS_REGULAR_EXPRESSION "(door|screen|bbsfiles|doorkit)\\.h: No such file"
    RESOURCE_LOCK build_tree  # one build at a time in the tree
    LABELS build)
endforeach()

include(tests/fuzz/fuzz.cmake)  # every fuzz target's seeds, replayed

# A source with a warning the build asks for does not build: no warning of
# the project's own code goes by unseen.
add_library(warning_probe OBJECT EXCLUDE_FROM_ALL tests/warnings/unused_variable.cpp)
add_test(NAME a_warning_fails_the_build
  COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target warning_probe)
set_tests_properties(a_warning_fails_the_build PROPERTIES
  PASS_REGULAR_EXPRESSION "\\[-Werror=unused-variable\\]"
  RESOURCE_LOCK build_tree
  LABELS build)

# The POSIX layer and the terminal code beneath it compile as POSIX.1-2008
# with every extension off, whatever flags the build itself gives them: what
# they call is in the standard, for any POSIX system.
if(VOSKLAR_PLATFORM STREQUAL posix)
  file(GLOB STRICT_POSIX_SOURCES CONFIGURE_DEPENDS
    src/platform/posix/*.cpp src/platform/shared/*.cpp src/platform/console/*.cpp)
  add_test(NAME posix_layer_compiles_as_posix_2008
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++17 -U_GNU_SOURCE -D_POSIX_C_SOURCE=200809L
      -Wall -Werror -fsyntax-only -I${CMAKE_SOURCE_DIR}/src/platform
      -I${CMAKE_SOURCE_DIR}/src/platform/shared -I${CMAKE_SOURCE_DIR}/src/platform/console
      ${STRICT_POSIX_SOURCES})
  set_tests_properties(posix_layer_compiles_as_posix_2008 PROPERTIES LABELS build)
endif()

# The door never draws on the local console, so neither the console nor the
# colour tracker it keeps beside standard output is linked into it: the door's
# writes go straight to the caller's line.
find_program(NM_PROGRAM NAMES ${CMAKE_NM} nm)
add_test(NAME door_links_no_local_console COMMAND ${NM_PROGRAM} $<TARGET_FILE:vosklar>)
set_tests_properties(door_links_no_local_console PROPERTIES
  FAIL_REGULAR_EXPRESSION "pl_con_|sgr_feed|sgr_replay"
  LABELS build)

option(VOSKLAR_HOST_TESTS "The DOSBox, Wine and package checks as tests too" OFF)
if(VOSKLAR_HOST_TESTS)
  include(tests/hosts.cmake)
endif()

find_package(GTest)
if(NOT GTest_FOUND)
  message(STATUS "GoogleTest not found: unit and end-to-end tests left out")
  return()
endif()
include(GoogleTest)

# Unit tests: the door and toolkit on the fake platform (real file services).
file(GLOB UNIT_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp tests/fake/*.cpp)
add_executable(unit_tests ${UNIT_SOURCES} tests/cases/casefile.cpp src/platform/posix/files.cpp)
target_include_directories(unit_tests PRIVATE tests/fake tests/cases tools)  # tools/cp437.h
target_link_libraries(unit_tests PRIVATE door platform_shared platform_console_api GTest::gtest_main)
target_compile_definitions(unit_tests PRIVATE SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# The case files name tests too: a change to one rebuilds and so lists them again.
file(GLOB CASE_FILES CONFIGURE_DEPENDS tests/cases/*.cases)
set_property(SOURCE tests/cases/casefile.cpp APPEND PROPERTY OBJECT_DEPENDS ${CASE_FILES})
if(TARGET guides)  # the guides' tests read them as assembled
  add_dependencies(unit_tests guides)
  target_compile_definitions(unit_tests PRIVATE GUIDES_DIR="${CMAKE_BINARY_DIR}/guides")
endif()
# Each case is named by its table's name field alone (NO_PRETTY_VALUES: no
# dump of the parameter, which holds pointers), so a name can be typed.
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES PROPERTIES LABELS unit)

# The terminal code that POSIX and Windows share, on a scripted system.
file(GLOB TERM_TEST_SOURCES CONFIGURE_DEPENDS tests/term/*.cpp)
add_executable(term_tests ${TERM_TEST_SOURCES})
target_include_directories(term_tests PRIVATE tests/unit)
target_link_libraries(term_tests PRIVATE platform_shared GTest::gtest_main)
gtest_discover_tests(term_tests DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES PROPERTIES LABELS unit)

# End-to-end tests: the built programs in pseudo-terminals, read back
# through libvterm.
find_package(PkgConfig)
if(PkgConfig_FOUND)
  pkg_check_modules(VTERM IMPORTED_TARGET vterm)
endif()
if(NOT VTERM_FOUND)
  message(STATUS "libvterm not found: end-to-end tests left out")
  return()
endif()
file(GLOB E2E_SOURCES CONFIGURE_DEPENDS tests/e2e/*.cpp)
add_executable(e2e_tests ${E2E_SOURCES})
target_include_directories(e2e_tests PRIVATE tests/e2e tools src/screen)  # tools/cp437.h reads codepage.h
target_link_libraries(e2e_tests PRIVATE platform_api PkgConfig::VTERM util GTest::gtest_main)
# A library preloaded into the door to hang up as it changes the modes.
add_library(hangup_at_modes MODULE tests/e2e/preload/hangup_at_modes.cpp)
target_link_libraries(hangup_at_modes PRIVATE dl)
target_compile_definitions(e2e_tests PRIVATE
  BIN_DIR="$<TARGET_FILE_DIR:vosklar>" SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  HANGUP_AT_MODES="$<TARGET_FILE:hangup_at_modes>")
add_dependencies(e2e_tests vosklar ${TOOL_NAMES} hangup_at_modes)
gtest_discover_tests(e2e_tests DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES PROPERTIES LABELS e2e)

# The template preview's tests: its picture decoded, and the checker.
if(TARGET preview)
  add_executable(preview_tests tests/preview/preview_test.cpp tests/preview/font_test.cpp
    tests/e2e/harness.cpp)
  target_include_directories(preview_tests PRIVATE tests/e2e tests/fake tests/unit)
  target_link_libraries(preview_tests PRIVATE preview_parts platform util GTest::gtest_main)
  target_compile_definitions(preview_tests PRIVATE
    BIN_DIR="$<TARGET_FILE_DIR:preview>" SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(preview_tests preview mkbbs)
  gtest_discover_tests(preview_tests DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES PROPERTIES LABELS e2e)
endif()
