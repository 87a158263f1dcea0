# The web build's toolchain: Debian's emscripten, and the libraries tools/web/build-deps.sh built
# into the cache folder (QUILVANE_WEB_PREFIX, else its default place).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT QUILVANE_WEB_PREFIX)
  if(DEFINED ENV{QUILVANE_WEB_CACHE})
    set(QUILVANE_WEB_PREFIX "$ENV{QUILVANE_WEB_CACHE}/prefix")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(QUILVANE_WEB_PREFIX "$ENV{XDG_CACHE_HOME}/quilvane-web/prefix")
  else()
    set(QUILVANE_WEB_PREFIX "$ENV{HOME}/.cache/quilvane-web/prefix")
  endif()
endif()
set(QUILVANE_WEB_PREFIX "${QUILVANE_WEB_PREFIX}" CACHE PATH "Where the web build's libraries are installed")
# Ahead of emscripten's own sysroot, whose SDL2 package names the ports that cannot be fetched here.
list(PREPEND CMAKE_FIND_ROOT_PATH "${QUILVANE_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${QUILVANE_WEB_PREFIX}")
set(SDL2_DIR "${QUILVANE_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
# Generated JavaScript runs under the machine's node, which needs these flags for emscripten 3.1.6.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING "" FORCE)
# No exception catching: no code of the game relies on it, and catching costs size and a call
# through JavaScript around every call that may throw. What main() would catch on the desktop
# (out of memory, a refused resource) stops the page, which says so (page_start.js, onAbort).
# The page is built for size (MinSizeRel, as `make web` asks): a phone downloads and compiles all
# of it before the title shows, and -Oz at the link also shrinks the generated JavaScript.
# Link-time optimisation over the game and the libraries (built as bitcode by build-deps.sh)
# takes out what no call reaches across them: 25 KB, for a link about 20 s longer.
set(CMAKE_C_FLAGS_MINSIZEREL "-Oz -DNDEBUG -flto" CACHE STRING "")
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG -flto" CACHE STRING "")
set(CMAKE_PROJECT_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/libraries.cmake)
# emcc runs node, which must find the acorn module where Debian puts it; checking the toolchain
# at every call only costs time.
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1)
