# Cross-building QuoteShow for 64-bit Windows on Debian: mingw-w64 with posix
# threads (the thread model the Qt build uses), against the Qt that
# scripts/build-windows-qt.sh leaves in its cache folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_STRIP /usr/bin/x86_64-w64-mingw32-strip)

if(NOT QUOTESHOW_WINDOWS_QT)
  if(DEFINED ENV{QUOTESHOW_WINDOWS_QT})
    set(QUOTESHOW_WINDOWS_QT "$ENV{QUOTESHOW_WINDOWS_QT}")
  else()
    execute_process(COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/../scripts/windows-qt-dir.sh"
      OUTPUT_VARIABLE QUOTESHOW_WINDOWS_QT OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
set(QUOTESHOW_WINDOWS_QT "${QUOTESHOW_WINDOWS_QT}" CACHE PATH "Qt built by scripts/build-windows-qt.sh")
# try_compile projects see the toolchain file again, not the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUOTESHOW_WINDOWS_QT)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${QUOTESHOW_WINDOWS_QT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_PREFIX_PATH "${QUOTESHOW_WINDOWS_QT}")

# Qt's build-time tools (moc, rcc, uic) are the host's, from Debian's Qt of
# the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
