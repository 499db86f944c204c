include(GoogleTest)

# Test code is built to compile quickly: light optimisation and line tables only, which still
# give a failure's backtrace its lines. The code under test keeps the build's own flags, and a
# Debug build keeps its own for the tests too.
set(SOLSTRA_TEST_COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O1;-g1>")

# solstra_add_test_program(<name> <source>...)
# A GoogleTest executable with the shared main and the test support library.
function(solstra_add_test_program name)
  add_executable(${name} ${ARGN})
  target_compile_options(${name} PRIVATE ${SOLSTRA_TEST_COMPILE_OPTIONS})
  target_link_libraries(${name} PRIVATE solstra_test_main solstra_test_support)
  target_precompile_headers(${name} REUSE_FROM solstra_test_main)
endfunction()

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
  solstra_add_test_program(${name} ${TEST_UNPARSED_ARGUMENTS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()

# solstra_add_sharded_test(<name> SHARDS <count> <source>...)
# A GoogleTest executable of thousands of tests that each build the same costly things first
# (the fonts, the first window): CTest runs it as <count> shards, each one process that runs
# every <count>-th test one after another, so the first build is paid once per shard. Each test
# still sets up and fails on its own; a shard's output names every test that failed, and the
# test it was running when it crashed or hung. The shards are the longest tests of the run:
# CTest starts them first.
function(solstra_add_sharded_test name)
  cmake_parse_arguments(PARSE_ARGV 1 TEST "" "SHARDS" "")
  solstra_add_test_program(${name} ${TEST_UNPARSED_ARGUMENTS})
  math(EXPR last "${TEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}/${shard} COMMAND ${name})
    set_tests_properties(${name}/${shard} PROPERTIES
      COST 1000
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
