# The Windows build (preset "windows", toolchain cmake/mingw-w64-x86_64.cmake), in place of the
# Qt build. The executables are GUI programs (WIN32_EXECUTABLE) that import only Windows' own
# DLLs: the toolchain links the compiler's libraries in statically.
enable_language(RC)
add_link_options($<$<CONFIG:Release,MinSizeRel>:-s>)

# Beside a Windows executable NAME.exe, a script NAME that runs it under Wine through
# tests/wine/run: the stand-in for the Linux program that the end-to-end scripts start. A shell
# that starts it in the background has it ignore INT, which a script cannot then catch: the
# launcher gives INT its default back, so that it can reach the program as the session's end.
function(add_wine_launcher target)
    file(GENERATE OUTPUT $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>
        CONTENT "#!/bin/sh\nexec env --default-signal=INT '${PROJECT_SOURCE_DIR}/tests/wine/run' '$<TARGET_FILE:${target}>' \"$@\"\n"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()

include(GNUInstallDirs)

# The application icon and the other resources in a Windows program, which is a GUI program
# with a launcher beside it for the tests (app/ calls this as it calls the Linux build's).
function(add_application_icon target)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    target_link_libraries(${target} PRIVATE gruebelcheck_resources)
    add_wine_launcher(${target})
endfunction()

# The program over the Win32 realisation of the layer (platform/win32), before the installer,
# which packs it.
add_subdirectory(platform)
add_subdirectory(windows)
add_subdirectory(app)
add_subdirectory(bench/twin/win32)
add_subdirectory(resources/windows)

include(CTest)
if(BUILD_TESTING)
    # The layer's rules over the fake realisation, as Windows executables run through Wine, in
    # the prefix that the tests share.
    # Their cases are listed when they are built, through Wine: without it they are left out.
    find_program(GRUEBELCHECK_WINE wine DOC "Wine, which runs the Windows test executables")
    if(GRUEBELCHECK_WINE)
        set(GRUEBELCHECK_EMULATOR_FIXTURE wine_prefix)
        add_subdirectory(tests/neutral)
        add_subdirectory(tests/win32)
    else()
        message(STATUS "No Wine: the neutral and Win32 suites are not built as Windows executables")
    endif()
    add_subdirectory(tests/wine)
endif()
