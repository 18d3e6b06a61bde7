# The application icon compiled into a program: the resource MAINICON (16 x 16) with the larger
# renditions MAINICON-<size> for desktops that ask for them.
function(add_application_icon target)
    set(icon_dir ${PROJECT_SOURCE_DIR}/resources)
    set_source_files_properties(${icon_dir}/MAINICON.xpm PROPERTIES QT_RESOURCE_ALIAS MAINICON)
    foreach(size 32 48 256)
        set_source_files_properties(${icon_dir}/icons/gruebelcheck-${size}.png
            PROPERTIES QT_RESOURCE_ALIAS MAINICON-${size})
        list(APPEND renditions ${icon_dir}/icons/gruebelcheck-${size}.png)
    endforeach()
    qt_add_resources(${target} icon PREFIX / FILES ${icon_dir}/MAINICON.xpm ${renditions})
endfunction()
