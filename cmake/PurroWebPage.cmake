# The browser build's page: the program's link options, the page and its loader, and the asset
# packages, all in site/ (cmake/PurroWebLibraries.cmake explains the build).

# emcc adds its own SDL 1 headers to every compile; SDL2's must come first.
target_include_directories(purro_host BEFORE PUBLIC ${PURRO_WEB_LIBS}/include/SDL2)
# FreeType reads the WOFF2 fonts through Brotli.
target_link_libraries(purro_host PUBLIC ${PURRO_WEB_LIBS}/lib/libbrotlidec.a)

# The file packages, the save store and the page's scripts call these.
set(purro_web_runtime FS addRunDependency removeRunDependency FS_createPath FS_createDataFile
    ccall)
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

# The page, its loader and the app's manifest, copied as they are; the icons the desktop build's
# texture generator drew (PURRO_WEB_ICONS).
if(NOT PURRO_WEB_ICONS OR NOT EXISTS ${PURRO_WEB_ICONS}/icon-512.png)
    message(FATAL_ERROR "PURRO_WEB_ICONS must name the icons drawn by the purro_web_icons target")
endif()
set(purro_web_page_outputs "")
foreach(file index.html loader.js manifest.webmanifest)
    add_custom_command(OUTPUT ${PURRO_WEB_SITE}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file} ${PURRO_WEB_SITE}/${file}
        DEPENDS ${PROJECT_SOURCE_DIR}/web/${file}
        VERBATIM)
    list(APPEND purro_web_page_outputs ${PURRO_WEB_SITE}/${file})
endforeach()
foreach(file icon-192.png icon-512.png icon-maskable-512.png favicon.ico)
    set(target ${PURRO_WEB_SITE}/icons/${file})
    if(file STREQUAL "favicon.ico")
        set(target ${PURRO_WEB_SITE}/${file})
    endif()
    add_custom_command(OUTPUT ${target}
        COMMAND ${CMAKE_COMMAND} -E copy ${PURRO_WEB_ICONS}/${file} ${target}
        DEPENDS ${PURRO_WEB_ICONS}/${file}
        VERBATIM)
    list(APPEND purro_web_page_outputs ${target})
endforeach()
add_custom_target(purro_web_page ALL DEPENDS ${purro_web_page_outputs})

# The browser's copy of the assets (palette PNG, ADPCM sound; web/compress_assets.py says why),
# converted files kept in the machine's web cache, then split into packages. Both compare what
# they find with their last run, so they can run on every build.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
if(NOT PURRO_WEB_CACHE)
    set(PURRO_WEB_CACHE ${CMAKE_BINARY_DIR}/cache)
endif()
set(PURRO_WEB_COMPRESSED ${CMAKE_BINARY_DIR}/web-assets)
add_custom_target(purro_web_compressed ALL
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/web/compress_assets.py
            --assets ${PURRO_WEB_ASSETS} --out ${PURRO_WEB_COMPRESSED}
            --cache ${PURRO_WEB_CACHE}/assets
    COMMENT "Converting the assets for the browser"
    VERBATIM)
add_custom_target(purro_web_assets ALL
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/web/pack_assets.py
            --assets ${PURRO_WEB_COMPRESSED} --site ${PURRO_WEB_SITE}
            --work ${CMAKE_BINARY_DIR}/packages
            --packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py
    COMMENT "Packing the assets for the browser"
    VERBATIM)
add_dependencies(purro_web_assets purro_web_compressed)

# The service worker, last: it lists every file of the site with its digest, and its build
# version is their digest, so any change makes browsers fetch the new build.
add_custom_target(purro_web_worker ALL
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/web/write_worker.py
            --site ${PURRO_WEB_SITE} --template ${PROJECT_SOURCE_DIR}/web/service_worker.js
    COMMENT "Writing the service worker"
    VERBATIM)
add_dependencies(purro_web_worker purro purro_web_page purro_web_assets)

# The floating-point conversions' test (src/host/web_charconv.h), run under node by
# scripts/web.sh; one file, so node needs no fetch of the module.
add_executable(purro_web_charconv_test ${PROJECT_SOURCE_DIR}/tests/web/charconv_test.cpp)
target_link_options(purro_web_charconv_test PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1)
