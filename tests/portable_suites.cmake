# The GoogleTest suites that need neither Qt nor an operating system: the
# page's build runs them under Node, the Windows build under wine.

# GoogleTest built from Debian's sources, for a compiler that cannot link the
# installed library.
function(add_googletest_from_sources target)
  set(googletest /usr/src/googletest/googletest)
  add_library(${target} STATIC ${googletest}/src/gtest-all.cc ${googletest}/src/gtest_main.cc)
  target_include_directories(${target} SYSTEM PUBLIC ${googletest}/include PRIVATE ${googletest})
  target_compile_options(${target} PRIVATE -w)
endfunction()

# Each build passes the function that makes one of its suites,
# ADD_SUITE(name sources…).
function(add_portable_suites add_suite)
  set(tests ${PROJECT_SOURCE_DIR}/tests)

  cmake_language(CALL ${add_suite} engine_suite ${tests}/engine/engine_test.cpp)
  target_link_libraries(engine_suite PRIVATE i2c_core)

  cmake_language(CALL ${add_suite} sim_core_suite ${tests}/sim/bus_test.cpp ${tests}/sim/bus_event_test.cpp
    ${tests}/sim/i2c_framer_test.cpp ${tests}/sim/sim_config_test.cpp ${tests}/sim/raw_master.cpp)
  target_include_directories(sim_core_suite PRIVATE ${tests}/sim)
  target_link_libraries(sim_core_suite PRIVATE i2csim i2c_core)

  cmake_language(CALL ${add_suite} addresses_suite ${tests}/addresses/expander_addresses_test.cpp)
  target_link_libraries(addresses_suite PRIVATE i2c_core)
endfunction()
