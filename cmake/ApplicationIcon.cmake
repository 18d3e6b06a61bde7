# The application icon compiled into a program.
#
#   add_application_icon(TARGET)
#       MAINICON-16, -32 and -48: the renditions task bars and window switchers read from the
#       window, as raw 8-bit RGBA pixels made from the pictures when building, so that the
#       program uses them without decoding anything. Launchers and docks take the large pictures
#       from the icon theme (resources/), so the window does not carry them: every rendition it
#       holds is sent to the display before the window maps.
#   add_application_icon(TARGET IMAGE_FILES)
#       The pictures themselves, for Qt's image readers: MAINICON (the 16 px XPM) and
#       MAINICON-32, -48 and -256 (PNG).
function(add_application_icon target)
    cmake_parse_arguments(ARG "IMAGE_FILES" "" "" ${ARGN})
    set(icon_dir ${PROJECT_SOURCE_DIR}/resources)
    if(ARG_IMAGE_FILES)
        set_source_files_properties(${icon_dir}/MAINICON.xpm PROPERTIES QT_RESOURCE_ALIAS MAINICON)
        foreach(size 32 48 256)
            set_source_files_properties(${icon_dir}/icons/gruebelcheck-${size}.png
                PROPERTIES QT_RESOURCE_ALIAS MAINICON-${size})
            list(APPEND renditions ${icon_dir}/icons/gruebelcheck-${size}.png)
        endforeach()
        qt_add_resources(${target} icon PREFIX / FILES ${icon_dir}/MAINICON.xpm ${renditions})
        return()
    endif()
    if(NOT TARGET icon_pixels)
        qt_add_executable(icon_pixels ${icon_dir}/icons/pixels.cpp)
        target_link_libraries(icon_pixels PRIVATE Qt6::Gui)
    endif()
    foreach(size 16 32 48)
        if(size EQUAL 16)
            set(picture ${icon_dir}/MAINICON.xpm)
        else()
            set(picture ${icon_dir}/icons/gruebelcheck-${size}.png)
        endif()
        set(out ${CMAKE_CURRENT_BINARY_DIR}/MAINICON-${size}.rgba)
        add_custom_command(OUTPUT ${out} COMMAND icon_pixels ${picture} ${out} ${size}
            DEPENDS icon_pixels ${picture} VERBATIM)
        set_source_files_properties(${out} PROPERTIES QT_RESOURCE_ALIAS MAINICON-${size})
        list(APPEND renditions ${out})
    endforeach()
    # Stored as they are, for the program to use in place.
    qt_add_resources(${target} icon PREFIX / OPTIONS --no-compress FILES ${renditions})
endfunction()
