# SPDX-License-Identifier: MIT
# Cross-building for 64-bit Windows with Debian's mingw-w64, in its POSIX
# threads variant (std::thread and friends need it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PRIEM_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PRIEM_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PRIEM_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${PRIEM_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${PRIEM_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
