# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
cmake_policy(VERSION 3.25)
# Puts the Windows program together with everything it loads and makes the portable zip and the
# installer of it (cmake -P, from the target windows_packages, which passes the -D values).

set(name padrune-${VERSION})
# The folder in the zip has no version in its name: a newer zip unpacked over an older one
# replaces the program and keeps the settings a portable Padrune keeps beside it.
set(stage ${OUT}/Padrune)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/platforms ${stage}/styles)

# The program, and the plugins Qt loads by name: the windows platform (without it no window
# opens) and the Windows styles.
file(COPY ${PROGRAM} DESTINATION ${stage})
file(COPY ${QT_PLUGINS}/platforms/qwindows.dll DESTINATION ${stage}/platforms)
file(COPY ${QT_PLUGINS}/styles/qwindowsvistastyle.dll DESTINATION ${stage}/styles)

# Every DLL they load that is not Windows' own: Qt's and the MinGW runtime's, found by the names
# the files import (Windows takes DLL names in any letter case), and what those load in turn.
string(REPLACE "|" ";" runtime_folders "${RUNTIME_FOLDERS}")
set(known)
foreach(folder ${QT_PREFIX}/bin ${runtime_folders})
    file(GLOB dlls ${folder}/*.dll)
    foreach(dll ${dlls})
        get_filename_component(dll_name ${dll} NAME)
        string(TOLOWER ${dll_name} key)
        if(NOT DEFINED where_${key})
            set(where_${key} ${dll})
        endif()
    endforeach()
endforeach()
file(GLOB_RECURSE queue ${stage}/*.exe ${stage}/*.dll)
set(shipped)
while(queue)
    list(POP_FRONT queue file)
    execute_process(COMMAND ${OBJDUMP} -p ${file} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${OBJDUMP} cannot read ${file}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
    foreach(import ${imports})
        string(REGEX REPLACE "^DLL Name: " "" dll_name "${import}")
        string(TOLOWER ${dll_name} key)
        if(DEFINED where_${key} AND NOT key IN_LIST shipped)
            list(APPEND shipped ${key})
            file(COPY ${where_${key}} DESTINATION ${stage})
            get_filename_component(copied_name ${where_${key}} NAME)
            list(APPEND queue ${stage}/${copied_name})
        endif()
    endforeach()
endwhile()

# Without the symbols the debugger would want: a third of the size.
file(GLOB_RECURSE binaries ${stage}/*.exe ${stage}/*.dll)
foreach(binary ${binaries})
    execute_process(COMMAND ${STRIP} --strip-unneeded ${binary} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${STRIP} failed on ${binary}")
    endif()
endforeach()

# The licence, with the line ends Windows' editors and the installer's licence page expect.
file(READ ${LICENSE} licence)
string(REPLACE "\n" "\r\n" licence "${licence}")
file(WRITE ${stage}/LICENSE.txt "${licence}")

# The portable zip: one folder, Padrune, that runs wherever it is unpacked, and keeps its
# settings in it (the file "portable" says so; the installer never installs it). The
# architecture in the names, which tools that read them would otherwise guess from NSIS's 32-bit
# stub.
set(zip ${OUT}/${name}-x64.zip)
file(REMOVE ${zip})
file(WRITE ${stage}/portable
    "This file makes Padrune portable: it keeps its settings in padrune.ini in this folder,\r\n"
    "not in the registry, so that the folder may be moved or live on a USB stick.\r\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip Padrune
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE failed)
file(REMOVE ${stage}/portable)
if(failed)
    message(FATAL_ERROR "the zip could not be made")
endif()

# The installer installs and its uninstaller removes exactly the staged files.
if(NOT MAKENSIS)
    message(FATAL_ERROR "makensis is missing (Debian: apt-get install nsis)")
endif()
file(GLOB_RECURSE files RELATIVE ${stage} ${stage}/*)
list(SORT files)
set(install_lines)
set(remove_lines)
set(folders)
set(size 0)
set(current_folder "-")
foreach(file ${files})
    get_filename_component(folder "${file}" DIRECTORY)
    if(NOT folder STREQUAL current_folder)
        set(current_folder "${folder}")
        if(folder STREQUAL "")
            string(APPEND install_lines "SetOutPath \"$INSTDIR\"\n")
        else()
            string(REPLACE "/" "\\" native_folder "${folder}")
            string(APPEND install_lines "SetOutPath \"$INSTDIR\\${native_folder}\"\n")
            list(APPEND folders "${native_folder}")
        endif()
    endif()
    string(REPLACE "/" "\\" native "${file}")
    string(APPEND install_lines "File \"${stage}/${file}\"\n")
    string(APPEND remove_lines "Delete \"$INSTDIR\\${native}\"\n")
    file(SIZE ${stage}/${file} bytes)
    math(EXPR size "${size} + ${bytes}")
endforeach()
string(APPEND install_lines "SetOutPath \"$INSTDIR\"\n")
list(REMOVE_DUPLICATES folders)
foreach(folder ${folders})
    string(APPEND remove_lines "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
file(WRITE ${OUT}/files.nsh "${install_lines}")
file(WRITE ${OUT}/unfiles.nsh "${remove_lines}")
math(EXPR size_kb "(${size} + 1023) / 1024")

set(setup ${OUT}/${name}-x64-setup.exe)
file(REMOVE ${setup})
string(REGEX MATCHALL "[0-9]+" numbers "${VERSION}.0.0.0")
list(SUBLIST numbers 0 4 numbers)
list(JOIN numbers "." file_version)
execute_process(
    COMMAND ${MAKENSIS} -V2 -NOCD
        -DVERSION=${VERSION} -DFILE_VERSION=${file_version} -DSTAGE=${stage}
        -DFILES=${OUT}/files.nsh -DUNFILES=${OUT}/unfiles.nsh -DICON=${ICON}
        -DLICENSE=${stage}/LICENSE.txt -DSIZE_KB=${size_kb} -DOUTFILE=${setup} ${NSI}
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "makensis failed")
endif()
# The manifests with which winget installs it, for the current user or for all users, made from
# the version and the installer just made.
file(SHA256 ${setup} setup_sha256)
string(TOUPPER ${setup_sha256} SETUP_SHA256)
get_filename_component(SETUP_NAME ${setup} NAME)
set(WINGET_VERSION ${VERSION})
string(REGEX REPLACE "/+$" "" DOWNLOAD_URL "${DOWNLOAD_URL}")
file(REMOVE_RECURSE ${OUT}/winget)
file(GLOB templates ${WINGET}/*.yaml.in)
foreach(template ${templates})
    get_filename_component(manifest ${template} NAME_WLE)
    configure_file(${template} ${OUT}/winget/${manifest} @ONLY)
endforeach()
message(STATUS "Made ${zip}, ${setup} and its winget manifests in ${OUT}/winget")
