# The two display fonts come from the npm registry (scripts/setup.sh runs npm ci) and are copied
# into the packaged assets under the names the game asks for. The resource reader tries .ttf,
# .otf, .woff2 and .woff in that order; Debian's FreeType reads woff2 (it links brotli).
set(PURRO_FONT_DIR ${PURRO_ASSETS_DIR}/Purro/Fonts)

set(purro_fonts
    "@fontsource/fredoka/files/fredoka-latin-700-normal.woff2=Fredoka-Bold.woff2"
    "@fontsource/baloo-2/files/baloo-2-latin-800-normal.woff2=Baloo2-ExtraBold.woff2")

set(purro_font_outputs "")
foreach(entry IN LISTS purro_fonts)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    set(from ${PROJECT_SOURCE_DIR}/node_modules/${from})
    if(NOT EXISTS ${from})
        message(WARNING "Font ${from} is missing: run `npm ci` in ${PROJECT_SOURCE_DIR} "
                        "(scripts/setup.sh does). The game falls back to its default font.")
        continue()
    endif()
    add_custom_command(
        OUTPUT ${PURRO_FONT_DIR}/${to}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PURRO_FONT_DIR}
        COMMAND ${CMAKE_COMMAND} -E copy ${from} ${PURRO_FONT_DIR}/${to}
        DEPENDS ${from}
        COMMENT "Packaging font ${to}"
        VERBATIM)
    list(APPEND purro_font_outputs ${PURRO_FONT_DIR}/${to})
endforeach()
add_custom_target(purro_fonts ALL DEPENDS ${purro_font_outputs})
