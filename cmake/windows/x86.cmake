# 32-bit Windows programs and libraries: the port.dll a user already owns is
# most likely 32-bit, and only a 32-bit program can load it.
set(MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
