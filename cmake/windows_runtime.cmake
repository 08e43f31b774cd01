# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# The MinGW runtime DLLs that the program and Qt's DLLs load, as the cross compiler finds them
# (Debian: gcc-mingw-w64-x86-64-posix-runtime and mingw-w64-x86-64-dev). They ship beside the
# program, and the tests under Wine find them in their folders.
set(PADRUNE_MINGW_RUNTIME_DLLS)
set(PADRUNE_MINGW_RUNTIME_FOLDERS)
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
        message(FATAL_ERROR "The MinGW runtime DLL ${dll} was not found by ${CMAKE_CXX_COMPILER}")
    endif()
    file(REAL_PATH ${found} found)
    list(APPEND PADRUNE_MINGW_RUNTIME_DLLS ${found})
    get_filename_component(folder ${found} DIRECTORY)
    list(APPEND PADRUNE_MINGW_RUNTIME_FOLDERS ${folder})
endforeach()
list(REMOVE_DUPLICATES PADRUNE_MINGW_RUNTIME_FOLDERS)
