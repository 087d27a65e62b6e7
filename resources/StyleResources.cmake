# The theme bundle (":/Styles/", ":/OldStyle/", ":/cursors/", ":/appicon/",
# ":/png/"): palettes and SVG artwork go in as written; PNG skins, cursors and
# application icons are rendered from their sources by lumidor_skin_render,
# and a skin drawn at the interface scale keeps its source beside it (same
# name, ".svg"), which the loaders render above scale 1.
# Sets styles_rcc_source, the compiled bundle.
set(styles_src ${CMAKE_CURRENT_SOURCE_DIR}/styles)
set(styles_out ${CMAKE_CURRENT_BINARY_DIR}/styles-rendered)
set(styles_qrc_entries "")
set(styles_depends "")
set(skin_render $<TARGET_FILE:lumidor_skin_render>)
# Sanitizer builds render with the tool built under them; its exit must not
# depend on leak reports.
set(render_env ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen)

# style_entry(<alias> <file>): <file> appears in the bundle as ":/<alias>".
macro(style_entry alias file)
  string(APPEND styles_qrc_entries "    <file alias=\"${alias}\">${file}</file>\n")
  list(APPEND styles_depends ${file})
endmacro()

# style_render(<output> <mode> <source> [width height]): a rendered file below styles_out.
macro(style_render output mode source)
  set(_out ${styles_out}/${output})
  get_filename_component(_dir ${_out} DIRECTORY)
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
    COMMAND ${render_env} ${skin_render} ${mode} ${source} ${_out} ${ARGN}
    DEPENDS lumidor_skin_render ${source}
    COMMENT "Rendering ${output}" VERBATIM)
endmacro()

set(light_themes VeltrinStyle ModernStyle ModernLightShadow)
set(dark_themes DarkStyle MidStyle ModernGray ModernDarkShadow ModernMidShadow)

# Palettes and SVG artwork of every theme folder; sources of rendered PNGs stay out.
file(GLOB_RECURSE theme_files CONFIGURE_DEPENDS RELATIVE ${styles_src} ${styles_src}/*.palette ${styles_src}/*.svg)
foreach(rel ${theme_files})
  if(rel MATCHES "^OldStyle/" OR rel MATCHES "skin/(statusbar-resizeico|progress_bar_)")
    continue()
  endif()
  style_entry(Styles/${rel} ${styles_src}/${rel})
endforeach()

# Size grips of the classic light and dark folders (the other folders fall back to them).
foreach(theme VeltrinStyle DarkStyle)
  foreach(state "" -hover -clicked -disabled)
    style_render(${theme}/statusbar-resizeico${state}.png svg ${styles_src}/${theme}/skin/statusbar-resizeico${state}.svg)
    style_entry(Styles/${theme}/skin/statusbar-resizeico${state}.png ${styles_out}/${theme}/statusbar-resizeico${state}.png)
    style_entry(Styles/${theme}/skin/statusbar-resizeico${state}.svg ${styles_src}/${theme}/skin/statusbar-resizeico${state}.svg)
  endforeach()
endforeach()

# Indexed tool-bar grips.
foreach(grip toolbar-handle toolbar-handle-simple)
  style_render(${grip}.png pixels ${styles_src}/VeltrinStyle/skin/${grip}.txt)
  style_entry(Styles/VeltrinStyle/skin/${grip}.png ${styles_out}/${grip}.png)
endforeach()

# Progress-window pieces: every folder holds them (the progress window reads
# its theme folder directly), light and dark artwork shared.
foreach(piece left right no_bar bar)
  foreach(source VeltrinStyle DarkStyle)
    style_render(${source}/progress_bar_${piece}.png svg ${styles_src}/${source}/skin/progress_bar_${piece}.svg)
  endforeach()
  foreach(theme ${light_themes})
    style_entry(Styles/${theme}/skin/progress_bar_${piece}.png ${styles_out}/VeltrinStyle/progress_bar_${piece}.png)
    style_entry(Styles/${theme}/skin/progress_bar_${piece}.svg ${styles_src}/VeltrinStyle/skin/progress_bar_${piece}.svg)
  endforeach()
  foreach(theme ${dark_themes})
    style_entry(Styles/${theme}/skin/progress_bar_${piece}.png ${styles_out}/DarkStyle/progress_bar_${piece}.png)
    style_entry(Styles/${theme}/skin/progress_bar_${piece}.svg ${styles_src}/DarkStyle/skin/progress_bar_${piece}.svg)
  endforeach()
  style_render(OldStyle/progress_bar_${piece}.png svg ${styles_src}/OldStyle/skin/progress_bar_${piece}.svg)
  style_entry(OldStyle/skin/progress_bar_${piece}.png ${styles_out}/OldStyle/progress_bar_${piece}.png)
  style_entry(OldStyle/skin/progress_bar_${piece}.svg ${styles_src}/OldStyle/skin/progress_bar_${piece}.svg)
endforeach()

# The legacy style's slider, drawn again from its drawings above scale 1.
foreach(piece slider_brush slider_blue_brush slider_grey_brush slider_left_brush slider_right_brush)
  style_render(OldStyle/${piece}.png svg ${styles_src}/OldStyle/skin/${piece}.svg)
  style_entry(OldStyle/skin/${piece}.png ${styles_out}/OldStyle/${piece}.png)
  style_entry(OldStyle/skin/${piece}.svg ${styles_src}/OldStyle/skin/${piece}.svg)
endforeach()

# Cursors: SVGs as they are; the eyedropper and the view tools' cursors also
# as the PNGs their users load.
file(GLOB cursor_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/cursors ${CMAKE_CURRENT_SOURCE_DIR}/cursors/*.svg)
foreach(rel ${cursor_files})
  style_entry(cursors/${rel} ${CMAKE_CURRENT_SOURCE_DIR}/cursors/${rel})
endforeach()
foreach(cursor EyeDrop_32x32 HandOpen HandClose ZoomIn ZoomOut ZoomNone move_select_16x16)
  style_render(cursors/${cursor}.png svg ${CMAKE_CURRENT_SOURCE_DIR}/cursors/${cursor}.svg)
  style_entry(cursors/${cursor}.png ${styles_out}/cursors/${cursor}.png)
endforeach()

# Application icons, 16 to 512 pixels.
foreach(size 16 24 32 48 64 96 128 256 512)
  style_render(appicon/Lumidor_${size}x${size}.png svg ${CMAKE_CURRENT_SOURCE_DIR}/appicon/lumidor.svg ${size} ${size})
  style_entry(appicon/Resources/Lumidor_${size}x${size}.png ${styles_out}/appicon/Lumidor_${size}x${size}.png)
endforeach()

# The busy block of the progress window.
style_render(png/workbar.png svg ${CMAKE_CURRENT_SOURCE_DIR}/png/workbar.svg)
style_entry(png/Resources/workbar.png ${styles_out}/png/workbar.png)
style_entry(png/Resources/workbar.svg ${CMAKE_CURRENT_SOURCE_DIR}/png/workbar.svg)

set(styles_qrc ${CMAKE_CURRENT_BINARY_DIR}/veltrin_styles.qrc)
file(CONFIGURE OUTPUT ${styles_qrc}
  CONTENT "<RCC>\n  <qresource prefix=\"/\">\n${styles_qrc_entries}  </qresource>\n</RCC>\n")
set(styles_rcc_source ${CMAKE_CURRENT_BINARY_DIR}/qrc_veltrin_styles.cpp)
add_custom_command(OUTPUT ${styles_rcc_source}
  COMMAND Qt5::rcc --name veltrin_styles --output ${styles_rcc_source} ${styles_qrc}
  DEPENDS ${styles_qrc} ${styles_depends}
  COMMENT "Compiling the theme bundle" VERBATIM)
