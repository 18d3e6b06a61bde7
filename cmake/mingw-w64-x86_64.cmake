# Cross-builds the Windows program on Debian with MinGW-w64 (preset "windows"): 64-bit, the
# POSIX thread model (std::thread and friends), and libgcc, libstdc++ and winpthread linked in
# statically, so that the program is one .exe that needs only Windows' own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GRUEBELCHECK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GRUEBELCHECK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GRUEBELCHECK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${GRUEBELCHECK_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GRUEBELCHECK_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Windows executables that CTest runs go through Wine, in the prefix that tests/wine/run makes.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/run)
