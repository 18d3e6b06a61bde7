# The web edition (preset "web", Emscripten's toolchain), in place of the Qt build: the program
# over the page's realisation of the layer (platform/web) as one script with its WebAssembly
# inside, and the page that holds it with its style and fonts, build-web/gruebelcheck.html.
# The neutral suites run under node.

# Exceptions cross the program's nested loops as on the desktop (RunProgram catches them).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page's icon; the program is a script (app/ calls this as every build's does).
function(add_application_icon target)
    set_target_properties(${target} PROPERTIES SUFFIX ".js")
    # The WebAssembly beside the script (not inside it): the page carries it compressed, in a
    # script of its own that compiles it while the page is still read (resources/web).
    target_link_options(${target} PRIVATE
        -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -sENVIRONMENT=web)

    # The classic faces from Wine's fonts, compressed for the page.
    find_path(GRUEBELCHECK_WINE_FONTS tahoma.ttf PATHS /usr/share/wine/fonts NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
        DOC "Wine's fonts (fonts-wine): Tahoma and MS Sans Serif for the page")
    find_program(WOFF2_COMPRESS woff2_compress REQUIRED)
    find_program(GZIP gzip REQUIRED)
    if(NOT GRUEBELCHECK_WINE_FONTS)
        message(FATAL_ERROR "Wine's fonts (fonts-wine) not found: the page embeds Tahoma and MS Sans Serif")
    endif()
    set(fonts "")
    foreach(face tahoma ms_sans_serif)
        set(woff2 ${PROJECT_BINARY_DIR}/fonts/${face}.woff2)
        add_custom_command(OUTPUT ${woff2}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/fonts
            COMMAND ${CMAKE_COMMAND} -E copy ${GRUEBELCHECK_WINE_FONTS}/${face}.ttf ${PROJECT_BINARY_DIR}/fonts/${face}.ttf
            COMMAND ${WOFF2_COMPRESS} ${PROJECT_BINARY_DIR}/fonts/${face}.ttf
            DEPENDS ${GRUEBELCHECK_WINE_FONTS}/${face}.ttf
            VERBATIM)
        list(APPEND fonts ${woff2})
    endforeach()

    set(page ${PROJECT_BINARY_DIR}/gruebelcheck.html)
    set(template ${PROJECT_SOURCE_DIR}/resources/web/gruebelcheck.html.in)
    set(style ${PROJECT_SOURCE_DIR}/resources/web/gruebelcheck.css)
    set(loader ${PROJECT_SOURCE_DIR}/resources/web/gruebelcheck-loader.js)
    set(wasm $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>.wasm)
    set(icon ${PROJECT_SOURCE_DIR}/resources/icons/gruebelcheck-32.png)
    string(REPLACE ";" "|" font_list "${fonts}")
    add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -D TEMPLATE=${template} -D STYLE=${style} -D SCRIPT=$<TARGET_FILE:${target}>
                -D LOADER=${loader} -D WASM=${wasm} -D GZIP=${GZIP}
                "-DFONTS=${font_list}" -D ICON=${icon} -D OUT=${page} -D LIMIT=1048576
                -P ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
        DEPENDS ${target} ${template} ${style} ${loader} ${icon} ${fonts} ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
        VERBATIM)
    add_custom_target(${target}_page ALL DEPENDS ${page})
endfunction()

add_subdirectory(platform)
add_subdirectory(windows)
add_subdirectory(app)

include(CTest)
if(BUILD_TESTING)
    # The layer's rules over the fake realisation, as scripts that node runs (the toolchain's
    # emulator), each with its WebAssembly inside.
    add_link_options(-sSINGLE_FILE=1)
    add_subdirectory(tests/neutral)
    # The page in real browsers: the journeys (tests/web).
    if(EXISTS ${PROJECT_SOURCE_DIR}/tests/web/CMakeLists.txt)
        add_subdirectory(tests/web)
    endif()
endif()
