# Writes the installer's file lists from the folder that the install rules
# laid out: what the installer puts into each folder, and what the
# uninstaller deletes, deepest first, so that it leaves nothing and takes
# nothing that it did not bring.
# Usage: cmake -D stage_dir=DIR -D output=FILE.nsh -P nsis_file_lists.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${stage_dir} ${stage_dir}/*)
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE ${stage_dir} ${stage_dir}/*)
list(REMOVE_ITEM folders ${files})
list(SORT files)
list(SORT folders ORDER DESCENDING)

set(install "!macro INSTALL_FILES\n")
set(uninstall "!macro UNINSTALL_FILES\n")
foreach(file IN LISTS files)
  cmake_path(GET file PARENT_PATH folder)
  string(REPLACE "/" "\\" folder "${folder}")
  string(REPLACE "/" "\\" installed "${file}")
  string(APPEND install "  SetOutPath \"$INSTDIR\\${folder}\"\n  File \"${stage_dir}/${file}\"\n")
  string(APPEND uninstall "  Delete \"$INSTDIR\\${installed}\"\n")
endforeach()
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" folder "${folder}")
  string(APPEND uninstall "  RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
file(WRITE ${output} "${install}!macroend\n${uninstall}!macroend\n")
