#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, zlib, libpng,
# freetype, SQLite) with emscripten, from Debian's source packages, into a cache folder outside
# the source tree: ${XDG_CACHE_HOME:-~/.cache}/quilvane-web/ (QUILVANE_WEB_CACHE overrides it).
# One stamp per library: a library whose stamp is there is not fetched or built again.
#
# What it may change on the machine, each said before it is done:
#   - installs the packages in tools/deps/web/ (through tools/bootstrap.sh web);
#   - adds a deb-src entry for bookworm (/etc/apt/sources.list.d/quilvane-web-src.sources) and runs
#     apt-get update, if apt has no source entries yet.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache=${QUILVANE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quilvane-web}
src=$cache/src
work=$cache/build
prefix=$cache/prefix
stamps=$cache/stamps
logs=$cache/logs
jobs=$(nproc)
# Bump a library's number when its recipe below changes, so stamps of the old recipe no longer count.
declare -A recipe=(
  [zlib]=3 [libpng]=3 [freetype]=5 [sqlite]=4 [SDL2]=6 [SDL2_image]=4 [SDL2_ttf]=3 [SDL2_mixer]=3)

export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EMCC_SKIP_SANITY_CHECK=1

say() { echo "web deps: $*" >&2; }

libraries=(zlib libpng freetype sqlite SDL2 SDL2_image SDL2_ttf SDL2_mixer)
declare -A source_package=(
  [zlib]=zlib [libpng]=libpng1.6 [freetype]=freetype [sqlite]=sqlite3
  [SDL2]=libsdl2 [SDL2_image]=libsdl2-image [SDL2_ttf]=libsdl2-ttf [SDL2_mixer]=libsdl2-mixer)

mkdir -p "$src" "$work" "$prefix" "$stamps" "$logs"
# Built for size: a phone downloads and compiles every byte of them before the title shows. As
# LLVM bitcode (-flto), so that the page's link optimises them together with the game's code.
size_flags="-Oz -DNDEBUG -flto"
cmake_cross=(-DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_C_FLAGS_MINSIZEREL="$size_flags"
  -DCMAKE_CXX_FLAGS_MINSIZEREL="$size_flags" -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -G Ninja)

# The unpacked source tree of a library, fetched with apt-get source on first use. Security
# updates of some packages are missing from the mirror: the release version is used then.
source_tree() {
  local lib=$1 pkg=${source_package[$1]} dir=$src/$1
  if [[ ! -f $dir/.unpacked ]]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && { apt-get source -q "$pkg" || apt-get source -q "$pkg/bookworm"; }) >&2
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

build_zlib() {
  local tree=$1
  rm -rf "$work/zlib" && cp -a "$tree" "$work/zlib" && cd "$work/zlib"
  CFLAGS=$size_flags emconfigure ./configure --static --prefix="$prefix"
  emmake make -j"$jobs" libz.a
  emmake make install
}

build_libpng() {
  emcmake cmake -S "$1" -B "$work/libpng" "${cmake_cross[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
  cmake --build "$work/libpng" -j"$jobs"
  cmake --install "$work/libpng"
}

build_freetype() {
  local tree=$1
  # The Debian source holds the demos and docs beside the library. Its gzip support uses the zlib
  # built here: the copy it carries would clash with it at link time.
  [[ -f $tree/CMakeLists.txt ]] || tree=$(dirname "$(find "$tree" -maxdepth 2 -name CMakeLists.txt -path '*freetype-2*' | head -n 1)")
  emcmake cmake -S "$tree" -B "$work/freetype" "${cmake_cross[@]}" -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
  # Only the modules that draw TrueType outlines: the game's fonts are all TrueType, and the other
  # drivers would be linked through the module table. No PostScript glyph names either (62 KB of
  # tables): the fonts map characters through their own cmaps, and nothing asks a glyph's name.
  # The build tree's config folder comes first on the include path.
  cat >"$work/freetype/include/freetype/config/ftmodule.h" <<'END'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
END
  cmake --build "$work/freetype" -j"$jobs"
  cmake --install "$work/freetype"
}

build_sqlite() {
  local tree=$1 dir=$work/sqlite
  # The amalgamation is generated natively (it needs tclsh), then compiled once with emcc.
  rm -rf "$dir" && mkdir -p "$dir" && cd "$dir"
  "$tree/configure" --disable-shared --disable-tcl >/dev/null
  make -j"$jobs" sqlite3.c
  # Exclusive locking lets the log run without shared memory, which the browser's file system lacks.
  # The settings table needs none of the JSON functions, shared cache, progress callbacks,
  # tracing, authorizers, incremental blobs, in-memory images of a file, the pragmas that list
  # functions and modules or compile options, or deprecated calls (options the amalgamation takes
  # as it is; none of them touches the file format). The date and time functions stay: without
  # them CURRENT_TIMESTAMP would link the C library's strftime, which is more JavaScript.
  # shellcheck disable=SC2086
  emcc $size_flags -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED \
    -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_JSON \
    -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_TRACE \
    -DSQLITE_OMIT_AUTHORIZATION -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_DESERIALIZE \
    -DSQLITE_OMIT_INTROSPECTION_PRAGMAS -DSQLITE_OMIT_COMPILEOPTION_DIAGS -DSQLITE_OMIT_COMPLETE
  emar rcs libsqlite3.a sqlite3.o
  mkdir -p "$prefix/lib" "$prefix/include"
  cp libsqlite3.a "$prefix/lib/" && cp sqlite3.h sqlite3ext.h "$prefix/include/"
}

build_SDL2() {
  # No joysticks, haptics, sensors or battery: the game takes touches, the mouse and keys. No
  # dummy, disk or offscreen drivers: a browser has its own video and audio, and those drivers
  # start only when asked for by name.
  # SDL's own UTF-8/16/32 and Latin-1 conversions instead of the C library's iconv, whose tables
  # of Asian character sets would fill 139 KB of the program for nothing.
  # Of the software blitters only the 8-bit palette ones (a palette PNG becomes an 8-bit surface)
  # and the generated table for 32-bit formats stay; every other pair of formats takes SDL's
  # generic blit. No RLE and no YUV: nothing makes RLE surfaces or YUV textures. The software
  # renderer stays, for a browser that refuses WebGL.
  local lean="-DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_A=0 -DSDL_HAVE_BLIT_N=0"
  lean+=" -DSDL_HAVE_BLIT_N_RGB565=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_YUV=0"
  # Patched in a copy of its own: the unpacked source stays as Debian ships it.
  local tree="$work/SDL2-source" patch
  rm -rf "$tree" "$work/SDL2" && cp -a "$1" "$tree"
  for patch in "$here"/patches/SDL2-*.patch; do patch -d "$tree" -p1 --quiet <"$patch"; done
  emcmake cmake -S "$tree" -B "$work/SDL2" "${cmake_cross[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
    -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF \
    -DSDL_DUMMYAUDIO=OFF -DSDL_DISKAUDIO=OFF -DSDL_SYSTEM_ICONV=OFF -DCMAKE_C_FLAGS="$lean"
  cmake --build "$work/SDL2" -j"$jobs"
  cmake --install "$work/SDL2"
}

build_SDL2_image() {
  # Loading only: the page never writes a PNG, and writing one would link libpng's writer and
  # zlib's compressor.
  emcmake cmake -S "$1" -B "$work/SDL2_image" "${cmake_cross[@]}" -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF \
    -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
  cmake --build "$work/SDL2_image" -j"$jobs"
  cmake --install "$work/SDL2_image"
}

build_SDL2_ttf() {
  emcmake cmake -S "$1" -B "$work/SDL2_ttf" "${cmake_cross[@]}" -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
  cmake --build "$work/SDL2_ttf" -j"$jobs"
  cmake --install "$work/SDL2_ttf"
}

build_SDL2_mixer() {
  # MP3 through the built-in decoder: the game's sounds are MP3 only.
  emcmake cmake -S "$1" -B "$work/SDL2_mixer" "${cmake_cross[@]}" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON \
    -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_VORBIS= -DSDL2MIXER_CMD=OFF
  cmake --build "$work/SDL2_mixer" -j"$jobs"
  cmake --install "$work/SDL2_mixer"
}

# One library: fetch, build, install, stamp. Output goes to its log; a failure names both.
one() {
  local lib=$1 n=$2 log=$logs/$1.log t0
  if [[ -f $stamps/$lib.${recipe[$lib]} ]]; then
    say "[$n/${#libraries[@]}] $lib: already built"
    return 0
  fi
  t0=$(date +%s)
  say "[$n/${#libraries[@]}] $lib: fetching and building (log: $log)"
  # A process of its own, so that its first failing command stops it.
  if ! "${BASH_SOURCE[0]}" --build "$lib" >"$log" 2>&1; then
    say "FAILED: $lib; its log is $log"
    tail -n 15 "$log" | sed 's/^/    /' >&2
    return 1
  fi
  touch "$stamps/$lib.${recipe[$lib]}"
  say "[$n/${#libraries[@]}] $lib: done in $(($(date +%s) - t0)) s"
}

# Branches that run in parallel; a branch stops at its first failure.
branch() {
  local lib
  for lib in "$@"; do
    local n=0 i
    for i in "${!libraries[@]}"; do [[ ${libraries[$i]} == "$lib" ]] && n=$((i + 1)); done
    one "$lib" "$n" || return 1
  done
}

run_branches() {
  local pids=() failed=0 pid
  for spec in "$@"; do
    # shellcheck disable=SC2086
    branch $spec &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  return $failed
}

if [[ ${1:-} == --build ]]; then
  tree=$(source_tree "$2")
  "build_$2" "$tree"
  exit 0
fi

all_stamped() {
  local lib
  for lib in "${libraries[@]}"; do [[ -f $stamps/$lib.${recipe[$lib]} ]] || return 1; done
}

# The compiler and the test browser, also when the libraries are all built already.
"$here/../bootstrap.sh" web

if all_stamped; then
  say "all ${#libraries[@]} libraries are built in $prefix"
  exit 0
fi

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
if ! apt-get source --print-uris -qq zlib >/dev/null 2>&1; then
  list=/etc/apt/sources.list.d/quilvane-web-src.sources
  say "apt has no source entries: adding $list (deb-src for bookworm, bookworm-updates, bookworm-security) and running apt-get update"
  "${sudo[@]}" tee "$list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 -q update >/dev/null
fi

# Two builds of the same cache at once (two worktrees on one machine) would write the same files:
# the second waits for the first, then finds its stamps.
exec 9>"$cache/.lock"
flock 9
if all_stamped; then
  say "all ${#libraries[@]} libraries are built in $prefix"
  exit 0
fi
started=$(date +%s)
# SDL2's configure checks take most of the time: the rest runs beside it.
run_branches "SDL2" "zlib libpng freetype" "sqlite" || exit 1
run_branches "SDL2_image" "SDL2_ttf" "SDL2_mixer" || exit 1
say "all ${#libraries[@]} libraries built in $(($(date +%s) - started)) s into $prefix"
