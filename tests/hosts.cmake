# The DOS and Windows builds run under DOSBox and Wine against the native
# door, and the release archives checked: one ctest test per case (label dos,
# win or package), named after it as its runner's --list gives it. Each label
# first builds what its cases need (a fixture), so that one case runs alone:
#   ctest --test-dir build -L dos -R caller_answers_N
set(DOS_BUILD ${CMAKE_SOURCE_DIR}/build-dos)
set(WINDOWS_BUILD ${CMAKE_SOURCE_DIR}/build-windows)
set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)

# host_cases(VAR RUNNER): the test names RUNNER --list prints; a change to a
# runner or the case table configures again.
function(host_cases var runner)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${runner} ${CMAKE_SOURCE_DIR}/tests/doorcases.py)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/${runner} --list
    OUTPUT_VARIABLE names RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${runner} --list failed")
  endif()
  string(REGEX REPLACE "\n$" "" names "${names}")
  string(REPLACE "\n" ";" names "${names}")
  set(${var} ${names} PARENT_SCOPE)
endfunction()

# host_test(LABEL NAME FIXTURES COMMAND...): one case of LABEL.
function(host_test label name fixtures)
  add_test(NAME ${label}/${name} COMMAND ${ARGN})
  set_tests_properties(${label}/${name} PROPERTIES LABELS ${label}
    FIXTURES_REQUIRED "${fixtures}")
endfunction()

# host_setup(LABEL NAME FIXTURE COMMAND...): what LABEL's cases need first.
function(host_setup label name fixture)
  add_test(NAME ${label}/${name} COMMAND ${ARGN})
  set_tests_properties(${label}/${name} PROPERTIES LABELS ${label} FIXTURES_SETUP ${fixture})
endfunction()

host_setup(dos build dos_build ${CMAKE_SOURCE_DIR}/scripts/build-dos ${DOS_BUILD})
host_cases(dos_cases tests/dos/run)
foreach(name ${dos_cases})
  host_test(dos ${name} dos_build
    ${CMAKE_SOURCE_DIR}/tests/dos/run ${CMAKE_BINARY_DIR} ${DOS_BUILD} --case ${name})
endforeach()

host_setup(win build windows_build ${CMAKE_SOURCE_DIR}/scripts/build-windows ${WINDOWS_BUILD})
host_setup(win boot wine ${CMAKE_SOURCE_DIR}/tests/win/run --boot ${WINE_PREFIX})
add_test(NAME win/stop COMMAND ${CMAKE_SOURCE_DIR}/tests/win/run --stop ${WINE_PREFIX})
set_tests_properties(win/stop PROPERTIES LABELS win FIXTURES_CLEANUP wine)
host_cases(win_cases tests/win/run)
foreach(name ${win_cases})
  host_test(win ${name} "windows_build;wine" ${CMAKE_SOURCE_DIR}/tests/win/run
    ${CMAKE_BINARY_DIR} ${WINDOWS_BUILD} --prefix ${WINE_PREFIX} --case ${name})
endforeach()

set(ARCHIVES ${CMAKE_BINARY_DIR}/archives)
host_setup(package build archives
  ${CMAKE_SOURCE_DIR}/tests/package/run ${CMAKE_BINARY_DIR} --archives ${ARCHIVES})
host_cases(package_checks tests/package/run)
foreach(name ${package_checks})
  host_test(package ${name} archives ${CMAKE_SOURCE_DIR}/tests/package/run
    ${CMAKE_BINARY_DIR} --archives ${ARCHIVES} --check ${name})
endforeach()
# It runs the end-to-end suite in shards of its own, as many as the CPUs
# take: alone.
set_tests_properties(package/the_tarballs_door_passes_the_end_to_end_suite
  PROPERTIES RUN_SERIAL TRUE)
