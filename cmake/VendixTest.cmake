# vendix_add_test(<name> SOURCES ... LIBS ... [PROPERTIES ...]): one test executable per layer, run
# by CTest; PROPERTIES (e.g. LABELS, TIMEOUT) go to every test it holds.
function(vendix_add_test name)
  if(NOT VENDIX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VENDIX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  # The prefix lets `ctest -R <layer>` pick one layer's tests.
  if(ARG_PROPERTIES)
    gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
  else()
    gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# vendix_add_gui_test(<name> SOURCES ... LIBS ...): a window test; its main draws offscreen.
function(vendix_add_gui_test name)
  if(NOT VENDIX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/wizard/testing/gui_test_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
  target_compile_definitions(${name} PRIVATE VENDIX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
