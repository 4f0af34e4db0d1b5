# A line driver is a shared library that the program loads by the file name
# "port.dll" on every platform, so each one gets that name in a folder of its own.
function(add_line_driver target output_dir)
  add_library(${target} SHARED ${ARGN})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/include)
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME port SUFFIX ".dll"
    LIBRARY_OUTPUT_DIRECTORY ${output_dir} RUNTIME_OUTPUT_DIRECTORY ${output_dir}
    ARCHIVE_OUTPUT_DIRECTORY ${output_dir}
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden)
  if(WIN32)
    # 32-bit stdcall exports are decorated ("DTR@4"); the program looks them
    # up by their plain names.
    target_link_options(${target} PRIVATE LINKER:--kill-at)
  endif()
endfunction()
