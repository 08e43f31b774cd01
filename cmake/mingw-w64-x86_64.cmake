# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Windows x86_64 with Debian's MinGW-w64 (package mingw-w64). The posix thread model: Qt 6 and
# the program use std::mutex and std::thread, which the win32 model lacks in GCC 12.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PADRUNE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER /usr/bin/${PADRUNE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${PADRUNE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/${PADRUNE_MINGW_TRIPLE}-windres)
set(CMAKE_AR /usr/bin/${PADRUNE_MINGW_TRIPLE}-gcc-ar-posix)
set(CMAKE_RANLIB /usr/bin/${PADRUNE_MINGW_TRIPLE}-gcc-ranlib-posix)
set(CMAKE_FIND_ROOT_PATH /usr/${PADRUNE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_STRIP /usr/bin/${PADRUNE_MINGW_TRIPLE}-strip)
set(CMAKE_OBJDUMP /usr/bin/${PADRUNE_MINGW_TRIPLE}-objdump)
