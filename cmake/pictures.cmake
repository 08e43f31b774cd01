# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's pictures are drawn as SVG (assets/) and rendered to PNG at build time with
# Debian's rsvg-convert: the Windows build has no Qt Svg (Debian serves no source of it to
# cross-build), and one way of showing pictures on both systems is one less to go wrong.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# padrune_render_picture(<list> <svg> <png> <width> <height>): renders the SVG stretched to
# width x height pixels as the PNG, and appends the PNG to the list.
function(padrune_render_picture list svg png width height)
    get_filename_component(folder ${png} DIRECTORY)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${RSVG_CONVERT} --width=${width} --height=${height} --output=${png} ${svg}
        DEPENDS ${svg}
        VERBATIM)
    list(APPEND ${list} ${png})
    set(${list} ${${list}} PARENT_SCOPE)
endfunction()

# padrune_render_renditions(<list> <svg> <folder> <name> <width> <height>): name.png at width x
# height (the size of its area on a 96 DPI screen), name@2x.png and name@3x.png at twice and
# three times that, as ui::Picture picks them.
function(padrune_render_renditions list svg folder name width height)
    padrune_render_picture(${list} ${svg} ${folder}/${name}.png ${width} ${height})
    foreach(scale 2 3)
        math(EXPR w "${width} * ${scale}")
        math(EXPR h "${height} * ${scale}")
        padrune_render_picture(${list} ${svg} ${folder}/${name}@${scale}x.png ${w} ${h})
    endforeach()
    set(${list} ${${list}} PARENT_SCOPE)
endfunction()

# The sizes of icon Windows and the desktops ask for: menus and title bars (16, 24), the task
# bar and Alt+Tab (32, 48), Explorer's views (64, 128, 256).
set(PADRUNE_ICON_SIZES 16 24 32 48 64 128 256)
