# Included by ctest (tests/CMakeLists.txt): one test a GoogleTest suite of `program`, which runs the suite's
# tests in one process. Under the sanitizers a process takes about 0.2 s to start, which one process a test
# paid several hundred times. The label `game` is what the test preset `fast` runs.
if(NOT EXISTS "${program}")
  add_test(mochuan_tests_NOT_BUILT "${program}")
  return()
endif()
execute_process(COMMAND "${program}" --gtest_list_tests OUTPUT_VARIABLE listing ERROR_VARIABLE errors
                RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${program} --gtest_list_tests failed (${status}):\n${listing}${errors}")
endif()
# A suite's line starts at the margin and ends its name with a dot; its tests follow, indented.
string(REGEX MATCHALL "(^|\n)[A-Za-z0-9_/]+\\." suites "${listing}")
foreach(suite ${suites})
  string(STRIP "${suite}" suite)
  string(REGEX REPLACE "\\.$" "" suite "${suite}")
  add_test("${suite}" "${program}" "--gtest_filter=${suite}.*")
  set_tests_properties("${suite}" PROPERTIES TIMEOUT 600 LABELS game)
endforeach()
