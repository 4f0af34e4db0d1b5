# I2CBUS_SANITIZE=ON builds every target, the test line drivers included, with
# AddressSanitizer and UndefinedBehaviorSanitizer. Any report ends the process
# with an error, so a test that provokes one fails instead of printing it.
option(I2CBUS_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(I2CBUS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
  # Instrumented code keeps inline variables such as std::ranges::find as
  # GNU unique symbols, and a library holding one can never be unloaded;
  # the tests check that releasing a line driver unloads it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fno-gnu-unique)
  endif()
endif()
