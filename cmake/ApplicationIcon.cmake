# The application icon compiled into a program: the resource MAINICON (16 x 16) with the larger
# renditions MAINICON-<size>, 32 and 48 unless SIZES names others. These are what task bars and
# window switchers read from the window; launchers and docks take the large pictures from the
# icon theme (resources/), so the window does not carry them: every rendition it holds is
# decoded and sent to the display before the window maps.
#   add_application_icon(TARGET [SIZES size...])
function(add_application_icon target)
    cmake_parse_arguments(ARG "" "" "SIZES" ${ARGN})
    if(NOT ARG_SIZES)
        set(ARG_SIZES 32 48)
    endif()
    set(icon_dir ${PROJECT_SOURCE_DIR}/resources)
    set_source_files_properties(${icon_dir}/MAINICON.xpm PROPERTIES QT_RESOURCE_ALIAS MAINICON)
    foreach(size ${ARG_SIZES})
        set_source_files_properties(${icon_dir}/icons/gruebelcheck-${size}.png
            PROPERTIES QT_RESOURCE_ALIAS MAINICON-${size})
        list(APPEND renditions ${icon_dir}/icons/gruebelcheck-${size}.png)
    endforeach()
    qt_add_resources(${target} icon PREFIX / FILES ${icon_dir}/MAINICON.xpm ${renditions})
endfunction()
