# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# libcsv, which parses and quotes the game's spreadsheet file: Debian's libcsv-dev on Linux (it
# has no pkg-config file); for Windows the static library that
# packaging/windows/build-libcsv-mingw.sh makes once from Debian's source package, in the cache
# beside the cross Qt (PADRUNE_LIBCSV_MINGW, or ~/.cache/padrune/libcsv-mingw). The target
# libcsv::libcsv.
if(WIN32 AND CMAKE_CROSSCOMPILING)
    if(DEFINED ENV{PADRUNE_LIBCSV_MINGW})
        set(libcsv_default "$ENV{PADRUNE_LIBCSV_MINGW}")
    elseif(DEFINED ENV{XDG_CACHE_HOME})
        set(libcsv_default "$ENV{XDG_CACHE_HOME}/padrune/libcsv-mingw")
    else()
        set(libcsv_default "$ENV{HOME}/.cache/padrune/libcsv-mingw")
    endif()
    set(PADRUNE_LIBCSV_MINGW "${libcsv_default}" CACHE PATH "libcsv built for Windows (include/csv.h, lib/libcsv.a)")
    # Outside the cross compiler's root, which the toolchain confines every search to.
    find_path(LIBCSV_INCLUDE_DIR csv.h PATHS ${PADRUNE_LIBCSV_MINGW}/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    find_library(LIBCSV_LIBRARY NAMES libcsv.a PATHS ${PADRUNE_LIBCSV_MINGW}/lib NO_DEFAULT_PATH
                 NO_CMAKE_FIND_ROOT_PATH)
    set(libcsv_help "./build.sh windows builds it there (packaging/windows/build-libcsv-mingw.sh)")
else()
    find_path(LIBCSV_INCLUDE_DIR csv.h)
    find_library(LIBCSV_LIBRARY csv)
    set(libcsv_help "install Debian's libcsv-dev")
endif()
if(NOT LIBCSV_INCLUDE_DIR OR NOT LIBCSV_LIBRARY)
    message(FATAL_ERROR "libcsv was not found: ${libcsv_help}")
endif()
add_library(libcsv::libcsv UNKNOWN IMPORTED)
set_target_properties(libcsv::libcsv PROPERTIES
    IMPORTED_LOCATION ${LIBCSV_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${LIBCSV_INCLUDE_DIR})
