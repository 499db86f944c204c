include(GoogleTest)

# solstra_add_test(<name> [RESOURCE_LOCK <resource>] <source>...)
# A GoogleTest executable with the shared main and the test support library, whose tests
# CTest finds by listing them when it runs (so a test binary that cannot start fails the
# test run, not the build). Tests that share a file outside their own folders name it as a
# RESOURCE_LOCK, so that CTest never runs two of them at once.
function(solstra_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 TEST "" "RESOURCE_LOCK" "")
  set(properties ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  if(TEST_RESOURCE_LOCK)
    list(APPEND properties RESOURCE_LOCK ${TEST_RESOURCE_LOCK})
  endif()
  add_executable(${name} ${TEST_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE solstra_test_main solstra_test_support)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()
