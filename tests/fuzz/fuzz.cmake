# libFuzzer targets (clang), included by CMakeLists.txt when VOSKLAR_FUZZ is
# on; scripts/fuzz configures such a build and runs them. Each target links
# the door's own layers on the fake platform with the real file services.
add_library(fuzz_common OBJECT tests/fuzz/fuzz_files.cpp tests/fake/fake_platform.cpp
  src/platform/posix/files.cpp)
target_include_directories(fuzz_common PUBLIC tests/fake tests/fuzz)
target_link_libraries(fuzz_common PUBLIC logon platform_term)

file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS tests/fuzz/*_fuzz.cpp)
foreach(src ${FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" name ${name})
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE fuzz_common)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endforeach()
