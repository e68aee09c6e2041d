# The game's icon, drawn once as packaging/nook-icon.svg and rasterised at build time.
find_program(NOOK_RSVG_CONVERT rsvg-convert REQUIRED)
set(NOOK_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/../packaging/nook-icon.svg)

# nook_icons(DIR SIZES...): DIR/icon-N.png for each size, and DIR/icon-maskable-512.png, the
# same drawing with square corners (the launcher cuts its own shape); sets NOOK_ICON_FILES.
function(nook_icons dir)
  file(READ ${NOOK_ICON_SVG} svg)
  string(REGEX REPLACE " rx=\"[0-9]+\"" "" svg "${svg}")
  file(WRITE ${dir}/nook-icon-maskable.svg "${svg}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NOOK_ICON_SVG})
  set(outputs)
  foreach(size ${ARGN})
    add_custom_command(OUTPUT ${dir}/icon-${size}.png
      COMMAND ${NOOK_RSVG_CONVERT} -w ${size} -h ${size} ${NOOK_ICON_SVG} -o ${dir}/icon-${size}.png
      DEPENDS ${NOOK_ICON_SVG} COMMENT "Drawing the ${size} px icon")
    list(APPEND outputs ${dir}/icon-${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${dir}/icon-maskable-512.png
    COMMAND ${NOOK_RSVG_CONVERT} -w 512 -h 512 ${dir}/nook-icon-maskable.svg
            -o ${dir}/icon-maskable-512.png
    DEPENDS ${dir}/nook-icon-maskable.svg COMMENT "Drawing the maskable icon")
  list(APPEND outputs ${dir}/icon-maskable-512.png)
  set(NOOK_ICON_FILES ${outputs} PARENT_SCOPE)
endfunction()
