# The fuzz targets: each target's entry point (LLVMFuzzerTestOneInput) on the
# door's own layers, linked on the fake platform with the real file services.
# In a fuzz build (VOSKLAR_FUZZ, clang; scripts/fuzz) each is a libFuzzer
# program named after its target. In the test suite each is built with a
# main() that replays the target's committed seeds (tests/fuzz/seeds/TARGET),
# a ctest of label unit that fails when the target has none.
add_library(fuzz_common OBJECT tests/fuzz/fuzz_files.cpp tests/fake/fake_platform.cpp
  src/platform/posix/files.cpp)
target_include_directories(fuzz_common PUBLIC tests/fake tests/fuzz)
target_link_libraries(fuzz_common PUBLIC door platform_shared)

file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS tests/fuzz/*_fuzz.cpp)
foreach(src ${FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" name ${name})
  if(VOSKLAR_FUZZ)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE fuzz_common)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name}_seeds ${src} tests/fuzz/replay.cpp)
    target_link_libraries(${name}_seeds PRIVATE fuzz_common)
    add_test(NAME fuzz_seeds_${name}
      COMMAND ${name}_seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/${name})
    set_tests_properties(fuzz_seeds_${name} PROPERTIES LABELS unit)
  endif()
endforeach()
