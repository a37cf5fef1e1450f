# Project helpers.

# Adds every subfolder of DIR that has a CMakeLists.txt, in name order; a
# folder without one (engine/platform) is searched one level further down.
function(ld_add_subsystems dir)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    set(path ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child})
    if(NOT IS_DIRECTORY ${path} OR child STREQUAL "fixtures" OR child STREQUAL "java")
      continue()
    endif()
    if(EXISTS ${path}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    else()
      ld_add_subsystems(${dir}/${child})
    endif()
  endforeach()
endfunction()

# ld_add_library(NAME SOURCES ... [LIBS ...]) — a subsystem library.
# Records itself in LD_ALL_LIBRARIES so the benchmark binary can link everything.
function(ld_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${LD_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  set_property(GLOBAL APPEND PROPERTY LD_ALL_LIBRARIES ${name})
endfunction()

# ld_add_test(NAME SOURCES ... [LIBS ...]) — one GoogleTest binary for a folder.
function(ld_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${LD_SOURCE_ROOT})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${LD_SOURCE_ROOT}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "LD_ASSETS=${LD_SOURCE_ROOT}/assets")
endfunction()

# Links every library recorded so far (called deferred, once all folders are read).
function(ld_link_all_libraries target)
  get_property(libs GLOBAL PROPERTY LD_ALL_LIBRARIES)
  target_link_libraries(${target} PRIVATE ${libs})
endfunction()
