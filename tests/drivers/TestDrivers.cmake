# Line drivers that exist only for tests. Each test program that loads one gets
# it beside itself, as port.dll, in a folder of its own.
set(RECORDER_DIR ${CMAKE_CURRENT_LIST_DIR})

# The recording driver; with PARTIAL it exports only the two output lines,
# with LOG_FILE it also writes its calls to the file its variable names.
function(add_recorder target output_dir)
  cmake_parse_arguments(ARG "PARTIAL;LOG_FILE" "" "" ${ARGN})
  set(sources ${RECORDER_DIR}/recorder_lines.cpp)
  if(NOT ARG_PARTIAL)
    list(APPEND sources ${RECORDER_DIR}/recorder_open_and_input.cpp)
  endif()
  if(ARG_LOG_FILE)
    list(APPEND sources ${RECORDER_DIR}/recorder_log_file.cpp)
  endif()
  add_line_driver(${target} ${output_dir} ${sources})
  target_include_directories(${target} PRIVATE ${RECORDER_DIR})
endfunction()

# A driver with an unresolved symbol, linked to ask for lazy binding, so that
# only the loader's own choice of immediate binding refuses it.
function(add_unresolved_driver target output_dir)
  add_line_driver(${target} ${output_dir} ${RECORDER_DIR}/unresolved_symbol.c)
  target_link_options(${target} PRIVATE LINKER:-z,lazy LINKER:--allow-shlib-undefined LINKER:-z,undefs)
endfunction()

# Preloaded into a program under test (LD_PRELOAD): each pause of 1 ms it
# sleeps goes into the recording driver's log file as "pause".
function(add_pause_log target)
  add_library(${target} SHARED ${RECORDER_DIR}/pause_log.c)
  target_include_directories(${target} PRIVATE ${RECORDER_DIR})
  target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
endfunction()
