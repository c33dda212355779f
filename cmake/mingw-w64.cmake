# Cross-builds staffmerge for 64-bit Windows with Debian's MinGW-w64 compiler (package
# g++-mingw-w64-x86-64-posix). The tests run under Wine through scripts/wine-run.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-compilers.cmake)

# Qt for Windows is built once per machine, outside the clone, by scripts/build-qt-windows
# (scripts/install-deps windows runs it), which also names its folder.
if(NOT STAFFMERGE_QT_WINDOWS)
    execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/build-qt-windows --folder
                    OUTPUT_VARIABLE qt_folder OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    set(STAFFMERGE_QT_WINDOWS ${qt_folder} CACHE PATH
        "Qt for Windows, as scripts/build-qt-windows installs it")
endif()
# So are minizip and expat, static, by scripts/build-workbook-libs-windows.
if(NOT STAFFMERGE_WORKBOOK_LIBS_WINDOWS)
    execute_process(COMMAND
                    ${CMAKE_CURRENT_LIST_DIR}/../scripts/build-workbook-libs-windows --folder
                    OUTPUT_VARIABLE libs_folder OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    set(STAFFMERGE_WORKBOOK_LIBS_WINDOWS ${libs_folder} CACHE PATH
        "minizip and expat for Windows, as scripts/build-workbook-libs-windows installs them")
endif()
# moc, rcc and uic are the Linux Qt's, of the same version.
set(QT_HOST_PATH /usr CACHE PATH "The Qt whose tools build for the Windows Qt")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Its CMake files")

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix} ${STAFFMERGE_QT_WINDOWS}
    ${STAFFMERGE_WORKBOOK_LIBS_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The DLLs of the C++ runtime, libgcc and winpthread, which Qt's DLLs and the programs that use
# them share; the programs without Qt link them in instead (staffmerge_static_runtime).
set(STAFFMERGE_MINGW_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(found ${found} REALPATH)
    list(APPEND STAFFMERGE_MINGW_RUNTIME_DLLS ${found})
endforeach()

# ctest and test discovery run the programs through Wine, which finds the DLLs of Qt and of the
# runtime in their folders.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run
    --dll-folder ${STAFFMERGE_QT_WINDOWS}/bin)
foreach(dll IN LISTS STAFFMERGE_MINGW_RUNTIME_DLLS)
    get_filename_component(folder ${dll} DIRECTORY)
    if(NOT folder IN_LIST CMAKE_CROSSCOMPILING_EMULATOR)
        list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --dll-folder ${folder})
    endif()
endforeach()

# The programs carry zlib, minizip and expat, so that the installer ships no DLL of theirs:
# FindZLIB would take Debian's import library libz.dll.a before libz.a. A static expat's users
# must say so (XML_STATIC), or a compiler that imports DLL symbols by default would import its
# functions; expat's own CMake package says it, the FindEXPAT module that find_package(EXPAT)
# reads does not.
set(ZLIB_USE_STATIC_LIBS ON)
add_compile_definitions(XML_STATIC)
