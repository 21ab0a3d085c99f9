# Cross-building the Windows executables with Debian's MinGW-w64 compilers,
# the posix thread model (std::thread on winpthread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVEX_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVEX_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVEX_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVEX_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TARVEX_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
