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

set(OPENSSL_USE_STATIC_LIBS TRUE)
set(OPENSSL_INCLUDE_DIR ${PURRO_WEB_LIBS}/include)
set(OPENSSL_CRYPTO_LIBRARY ${PURRO_WEB_LIBS}/lib/libcrypto.a)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${PURRO_WEB_LIBS}/include)

# The floating-point std::to_chars and std::from_chars this toolchain's library lacks.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/src/host/web_charconv.h")
# The save and catalog readers catch the JSON parser's exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
