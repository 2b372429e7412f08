# The game for the browser: the desktop's sources compiled by emscripten against the libraries
# scripts/web-libs.sh builds from Debian's source packages (PURRO_WEB_LIBS). The textures, sounds
# and clips come from the desktop build's generators (PURRO_WEB_ASSETS, its assets folder), split
# into packages by when the game first needs them. Everything the page serves ends up in site/.
if(NOT PURRO_WEB_LIBS OR NOT EXISTS ${PURRO_WEB_LIBS}/lib/libSDL2.a)
    message(FATAL_ERROR "PURRO_WEB_LIBS must name the libraries built by scripts/web-libs.sh")
endif()
if(NOT PURRO_WEB_ASSETS OR NOT IS_DIRECTORY ${PURRO_WEB_ASSETS}/Purro/Textures)
    message(FATAL_ERROR "PURRO_WEB_ASSETS must name the desktop build's assets folder")
endif()

set(PURRO_WEB_SITE ${CMAKE_BINARY_DIR}/site)
# emcc's JavaScript optimizer loads acorn, which Debian keeps outside node's default path; set
# here so that a plain `cmake --build build-web` links too.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
# The packaging rules the desktop shares copy into here; the page's packages are made from the
# desktop build's complete folder instead.
set(PURRO_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
list(APPEND CMAKE_FIND_ROOT_PATH ${PURRO_WEB_LIBS})
list(APPEND CMAKE_PREFIX_PATH ${PURRO_WEB_LIBS})
set(ENV{PKG_CONFIG_LIBDIR} ${PURRO_WEB_LIBS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# SDL_image decodes PNG through its bundled stb_image, yet its package file still asks for libpng.
add_library(PNG::PNG INTERFACE IMPORTED)
# Named outright: emscripten's sysroot has package files of its own that point at its ports.
foreach(lib SDL2 SDL2_image SDL2_ttf)
    set(${lib}_DIR ${PURRO_WEB_LIBS}/lib/cmake/${lib} CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
# The static builds name their targets -static; the sources link the plain names.
foreach(lib SDL2_image SDL2_ttf)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${PURRO_WEB_LIBS}/include)

# The floating-point std::to_chars and std::from_chars this toolchain's library lacks.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/src/host/web_charconv.h")
# The save and catalog readers catch the JSON parser's exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_subdirectory(src/model)
add_subdirectory(src/storage)
add_subdirectory(src/host)
add_subdirectory(src/media)
add_subdirectory(src/game)
add_subdirectory(src/app)

# emcc adds its own SDL 1 headers to every compile; SDL2's must come first.
target_include_directories(purro_host BEFORE PUBLIC ${PURRO_WEB_LIBS}/include/SDL2)
# FreeType reads the WOFF2 fonts through Brotli.
target_link_libraries(purro_host PUBLIC ${PURRO_WEB_LIBS}/lib/libbrotlidec.a)

# The file packages and the save store call these.
set(purro_web_runtime FS addRunDependency removeRunDependency FS_createPath FS_createDataFile)
list(JOIN purro_web_runtime "," purro_web_runtime)
set_target_properties(purro PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PURRO_WEB_SITE})
target_link_options(purro PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=${purro_web_runtime}
    --js-library ${PROJECT_SOURCE_DIR}/web/library_purro.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=purro_web_helpers
    --pre-js ${PROJECT_SOURCE_DIR}/web/save_store.js)
set_property(TARGET purro APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/save_store.js
    ${PROJECT_SOURCE_DIR}/web/library_purro.js)

# The page and its loader, copied as they are.
set(purro_web_page_outputs "")
foreach(file index.html loader.js)
    add_custom_command(OUTPUT ${PURRO_WEB_SITE}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file} ${PURRO_WEB_SITE}/${file}
        DEPENDS ${PROJECT_SOURCE_DIR}/web/${file}
        VERBATIM)
    list(APPEND purro_web_page_outputs ${PURRO_WEB_SITE}/${file})
endforeach()
add_custom_target(purro_web_page ALL DEPENDS ${purro_web_page_outputs})

# The asset packages. The packer compares what it finds with its last run and repacks only on a
# change, so it can run on every build.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(purro_web_assets ALL
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/web/pack_assets.py
            --assets ${PURRO_WEB_ASSETS} --site ${PURRO_WEB_SITE}
            --work ${CMAKE_BINARY_DIR}/packages
            --packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py
    COMMENT "Packing the assets for the browser"
    VERBATIM)
