# Cross-building the Windows programs with Debian's mingw-w64 (posix thread model, for
# std::thread and std::mutex). ZW_WINDOWS_PREFIX names the folder the cross-built
# libraries (FreeType, libpng) are installed in, ZW_WINDOWS_QT the Qt built for Windows
# (scripts/windows_qt.sh keeps it in a cache folder of its own).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(DEFINED ZW_WINDOWS_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH "${ZW_WINDOWS_PREFIX}")
elseif(DEFINED ENV{ZW_WINDOWS_PREFIX})
    list(APPEND CMAKE_FIND_ROOT_PATH "$ENV{ZW_WINDOWS_PREFIX}")
endif()
if(DEFINED ZW_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH "${ZW_WINDOWS_QT}")
elseif(DEFINED ENV{ZW_WINDOWS_QT})
    list(APPEND CMAKE_FIND_ROOT_PATH "$ENV{ZW_WINDOWS_QT}")
endif()
# mingw's zlib comes as a DLL and as a static library; the programs take it in, so that
# no zlib1.dll has to lie beside them.
set(ZLIB_USE_STATIC_LIBS ON)
# Programs run on the build machine; libraries and headers come only from the roots.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
