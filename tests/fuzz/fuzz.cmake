# The fuzz targets: each target's entry point (LLVMFuzzerTestOneInput) on the
# door's own layers, linked on the fake platform with the real file services.
# In a fuzz build (VOSKLAR_FUZZ, clang; scripts/fuzz) each is a libFuzzer
# program named after its target. In the test suite each is built with a
# main() that replays the target's committed seeds (tests/fuzz/seeds/TARGET),
# a ctest of label unit that fails when the target has none. The targets
# whose input the unit tests' case files hold (tests/cases) also start from
# one seed a case, written into case-seeds/TARGET of the build by caseseeds.
add_library(fuzz_common OBJECT tests/fuzz/fuzz_files.cpp tests/fake/fake_platform.cpp
  src/platform/posix/files.cpp)
target_include_directories(fuzz_common PUBLIC tests/fake tests/fuzz)
target_link_libraries(fuzz_common PUBLIC door platform_shared platform_console_api)

add_executable(caseseeds tests/fuzz/caseseeds.cpp tests/cases/casefile.cpp)
target_include_directories(caseseeds PRIVATE tests/cases src/bbsfiles)
set(keydecode_CASES tests/cases/keys.cases)
set(telnet_CASES tests/cases/telnet.cases)
set(pipecode_CASES tests/cases/pipecodes.cases tests/cases/pipedetect.cases)

file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS tests/fuzz/*_fuzz.cpp)
foreach(src ${FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" name ${name})
  if(VOSKLAR_FUZZ)
    set(program ${name})
    add_executable(${program} ${src})
    target_link_options(${program} PRIVATE -fsanitize=fuzzer)
  else()
    set(program ${name}_seeds)
    add_executable(${program} ${src} tests/fuzz/replay.cpp)
  endif()
  target_link_libraries(${program} PRIVATE fuzz_common)
  set(seed_folders ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/${name})
  if(DEFINED ${name}_CASES)
    set(case_seeds ${CMAKE_BINARY_DIR}/case-seeds/${name})
    add_custom_command(OUTPUT ${case_seeds}.stamp
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${case_seeds}
      COMMAND caseseeds ${name} ${case_seeds} ${${name}_CASES}
      COMMAND ${CMAKE_COMMAND} -E touch ${case_seeds}.stamp
      DEPENDS caseseeds ${${name}_CASES}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    add_custom_target(${name}_case_seeds DEPENDS ${case_seeds}.stamp)
    add_dependencies(${program} ${name}_case_seeds)
    list(APPEND seed_folders ${case_seeds})
  endif()
  if(NOT VOSKLAR_FUZZ)
    add_test(NAME fuzz_seeds_${name} COMMAND ${program} ${seed_folders})
    set_tests_properties(fuzz_seeds_${name} PROPERTIES LABELS unit)
  endif()
endforeach()
