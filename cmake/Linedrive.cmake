# Project helpers.

# ld_add_library(NAME SOURCES ... [LIBS ...]) — a subsystem library. Libraries
# are static: component types register through each library's register
# function, called by the app and the test fixtures, so nothing depends on a
# library being loaded for its side effects.
function(ld_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${LD_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# ld_add_test(NAME [REGISTERS] SOURCES ... [LIBS ...]) — one GoogleTest binary
# for a folder. REGISTERS: the folder defines RegisterTestTypes (see
# tests/support/TestTypes.h), which runs before the first test.
function(ld_add_test name)
  cmake_parse_arguments(A "REGISTERS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${LD_SOURCE_ROOT})
  if(A_REGISTERS)
    set(main ld_test_main)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS} ${main} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${LD_SOURCE_ROOT}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "LD_ASSETS=${LD_SOURCE_ROOT}/assets")
endfunction()
