# Line drivers that exist only for tests. Each test program that loads one gets
# it beside itself, as port.dll, in a folder of its own.
set(RECORDER_DIR ${CMAKE_CURRENT_LIST_DIR})

# The recording driver; with PARTIAL it exports only the two output lines.
function(add_recorder target output_dir)
  cmake_parse_arguments(ARG "PARTIAL" "" "" ${ARGN})
  set(sources ${RECORDER_DIR}/recorder_lines.cpp)
  if(NOT ARG_PARTIAL)
    list(APPEND sources ${RECORDER_DIR}/recorder_open_and_input.cpp)
  endif()
  add_line_driver(${target} ${output_dir} ${sources})
  target_include_directories(${target} PRIVATE ${RECORDER_DIR})
endfunction()
