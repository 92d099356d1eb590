# Helpers shared by every layer's CMakeLists.

# Warnings for the project's own targets; third-party headers come in as
# SYSTEM includes so their warnings stay theirs.
function(planwright_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
endfunction()

# One GoogleTest executable registered with CTest, test by test.
#   planwright_test(NAME model_tests SOURCES a_test.cpp ... LIBS planwright_model)
function(planwright_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  planwright_warnings(${ARG_NAME})
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "PLANWRIGHT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
