#!/usr/bin/env bash
# Builds the C/C++ libraries the game links for the browser, once, from
# Debian's own source packages at the versions the native build uses, into a
# cache folder: SDL2, SDL2_mixer, Bullet, Recast/Detour, SQLite and Dear ImGui.
# The header-only libraries (nlohmann-json, spdlog with fmt, stb) are taken
# from the installed -dev packages. Nothing is fetched beyond the package
# archive. Prints the prefix it built into.
set -euo pipefail

CACHE=${SHOPFRONT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/shopfront-web}
EMVER=$(dpkg-query -W -f='${Version}' emscripten)
PREFIX="$CACHE/emscripten-$EMVER"
SRC="$CACHE/src"
JOBS=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Source packages of what the native build links (their binary package, then the source name).
PACKAGES="libsdl2-dev:libsdl2 libsdl2-mixer-dev:libsdl2-mixer libbullet-dev:bullet librecast-dev:recastnavigation
  libsqlite3-dev:sqlite3 libimgui-dev:imgui"

log() { echo "web deps: $*" >&2; }

# The source of one package at the version installed natively.
source_of() {
  local bin=$1 src=$2 version dir
  version=$(dpkg-query -W -f='${source:Version}' "$bin")
  dir=$(ls -d "$SRC/$src-"*/ 2>/dev/null | head -1 || true)
  if [ -n "$dir" ] && [ -f "$dir/.version" ] && [ "$(cat "$dir/.version")" = "$version" ]; then
    echo "${dir%/}"; return
  fi
  rm -rf "$SRC/$src-"* "$SRC/$src"_*
  mkdir -p "$SRC"
  (cd "$SRC" && apt-get source -qq --download-only "$src=$version" \
     && dpkg-source -q -x "$src"_*.dsc) >"$SRC/$src.log" 2>&1 || {
    log "cannot get the source of $src $version (is there a deb-src entry? run 'make web' as root once)"; exit 1; }
  dir=$(ls -d "$SRC/$src-"*/ | head -1)
  echo "$version" > "$dir/.version"
  echo "${dir%/}"
}

# Builds a CMake project for the web unless its stamp says it is built.
cmake_lib() {
  local name=$1 dir=$2; shift 2
  [ -f "$PREFIX/.built-$name" ] && [ "$(cat "$PREFIX/.built-$name")" = "$(cat "$dir/.version")" ] && return
  log "building $name"
  rm -rf "$CACHE/build/$name"
  emcmake cmake -S "$dir" -B "$CACHE/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$CACHE/build-$name.log" 2>&1 \
    && cmake --build "$CACHE/build/$name" -j "$JOBS" >>"$CACHE/build-$name.log" 2>&1 \
    && cmake --install "$CACHE/build/$name" >>"$CACHE/build-$name.log" 2>&1 \
    || { tail -30 "$CACHE/build-$name.log" >&2; log "$name failed; the log is $CACHE/build-$name.log"; exit 1; }
  cat "$dir/.version" > "$PREFIX/.built-$name"
}

mkdir -p "$PREFIX/include" "$PREFIX/lib/pkgconfig"
declare -A DIR
for pair in $PACKAGES; do DIR[${pair#*:}]=$(source_of "${pair%%:*}" "${pair#*:}"); done

cmake_lib sdl2 "${DIR[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_THREADS=OFF
cmake_lib sdl2-mixer "${DIR[libsdl2-mixer]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_WAVPACK=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
cmake_lib bullet "${DIR[bullet]}" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
cmake_lib recast "${DIR[recastnavigation]}" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF

# SQLite: the amalgamation is generated natively (it is only text), then compiled for the web.
sqlite=${DIR[sqlite3]}
if [ ! -f "$PREFIX/.built-sqlite" ] || [ "$(cat "$PREFIX/.built-sqlite")" != "$(cat "$sqlite/.version")" ]; then
  log "building sqlite"
  rm -rf "$CACHE/build/sqlite" && mkdir -p "$CACHE/build/sqlite"
  (cd "$CACHE/build/sqlite" && "$sqlite/configure" --disable-tcl >/dev/null && make -j "$JOBS" sqlite3.c >/dev/null \
    && emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
         -DSQLITE_DEFAULT_FOREIGN_KEYS=1 -DSQLITE_DQS=0 \
    && emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$PREFIX/include/") \
    >"$CACHE/build-sqlite.log" 2>&1 || { tail -30 "$CACHE/build-sqlite.log" >&2; log "sqlite failed"; exit 1; }
  cat "$sqlite/.version" > "$PREFIX/.built-sqlite"
fi

# Dear ImGui with its SDL2 and OpenGL ES 3 back ends, as the native package ships them.
imgui=${DIR[imgui]}
if [ ! -f "$PREFIX/.built-imgui" ] || [ "$(cat "$PREFIX/.built-imgui")" != "$(cat "$imgui/.version")" ]; then
  log "building imgui"
  rm -rf "$CACHE/build/imgui" && mkdir -p "$CACHE/build/imgui" "$PREFIX/include/imgui/backends"
  (cd "$CACHE/build/imgui" \
    && for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
         em++ -O2 -std=c++17 -c "$imgui/$f.cpp" -o "${f##*/}.o" -I"$imgui" -I"$PREFIX/include/SDL2" \
           -I/usr/include/stb -DIMGUI_IMPL_OPENGL_ES3 || exit 1; done \
    && emar rcs "$PREFIX/lib/libimgui.a" ./*.o \
    && cp "$imgui"/*.h "$PREFIX/include/imgui/" && cp "$imgui"/backends/imgui_impl_{sdl,opengl3}*.h \
         "$PREFIX/include/imgui/backends/") >"$CACHE/build-imgui.log" 2>&1 \
    || { tail -30 "$CACHE/build-imgui.log" >&2; log "imgui failed"; exit 1; }
  cat "$imgui/.version" > "$PREFIX/.built-imgui"
fi

# Header-only libraries straight from the installed packages (a folder of links, so
# no other system header is seen by the web compiler).
mkdir -p "$PREFIX/include/headers"
for h in nlohmann spdlog fmt; do ln -sfn "/usr/include/$h" "$PREFIX/include/headers/$h"; done
ln -sfn /usr/include/stb "$PREFIX/include/stb"
echo "$PREFIX"
