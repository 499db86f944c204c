include(GoogleTest)

# solstra_add_test(<name> <source>...)
# A GoogleTest executable with the shared main and the test support library, whose tests
# CTest finds by listing them when it runs (so a test binary that cannot start fails the
# test run, not the build).
function(solstra_add_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE solstra_test_main solstra_test_support)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()
